// Loading the same settings file through the system's profile functions (eight
// GetPrivateProfileString calls per item, as a key-by-key reader does) and through our
// one-pass reader: an ANSI file through the A functions, and the same menu with Cyrillic
// and CJK names as UTF-8 with the mark through the W functions. Prints figures and the
// ratio; asserts nothing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_clock.h"
#include "file_io.h"
#include "settings_file.h"
#include "text_form.h"
#include "wide_text.h"

using namespace larkspan;

namespace {

// As UTF-8 text; `word` goes into every title and path.
std::string MakeFile(int items, const std::string& word) {
  std::string f = "[Dat]\r\nKey=57382\r\nCnt=" + std::to_string(items) + "\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    f += "[" + n + "]\r\nTit=" + (i % 10 ? "#|Program " : "Group ") + word + n + "\r\nArt=" +
         (i % 10 ? "0" : "2") + "\r\nPrg=|%usb%\\Apps\\Tool " + word + n +
         "\\tool.exe|\r\nPar=--open " + n + "\r\nDir=%usb%\\Apps\\Tool " + word + n +
         "\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
  }
  return f;
}

double ProfileLoad(const std::string& path, int items, bool wide) {
  char buf[2048];
  wchar_t wbuf[2048];
  const std::wstring widePath = win::Wide(path);
  auto read = [&](const std::string& section, const char* key) {
    if (wide)
      GetPrivateProfileStringW(win::Wide(section).c_str(), win::Wide(key).c_str(), L"", wbuf, 2048,
                               widePath.c_str());
    else
      GetPrivateProfileStringA(section.c_str(), key, "", buf, sizeof buf, path.c_str());
  };
  double t0 = bench::NowSeconds();
  read("Dat", "Cnt");
  read("Dat", "Key");
  static const char* const keys[] = {"Tit", "Art", "Prg", "Par", "Dir", "Win", "Ico", "Idx"};
  for (int i = 0; i < items; ++i) {
    std::string section = std::to_string(i);
    for (const char* key : keys) read(section, key);
  }
  return bench::NowSeconds() - t0;
}

double OurLoad(const std::string& path) {
  MenuModel model;
  double t0 = bench::NowSeconds();
  LoadSettings(path, model, nullptr, win::SystemAnsiCodePage());
  return bench::NowSeconds() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "larkspan_ini_bench.ini";
  for (int i = 1; i < argc || i == 1; ++i) {
    int items = argc > 1 ? atoi(argv[i]) : 1000;
    for (bool utf8 : {false, true}) {
      // U+041F U+0440 U+043E U+0433 (Cyrillic), U+6771 U+4EAC (CJK): beyond code page 1252.
      const std::string text =
          MakeFile(items, utf8 ? "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3 \xE6\x9D\xB1\xE4\xBA\xAC " : "");
      WriteFileAtomically(path, EncodeText(text, TextForm::Ansi, win::SystemAnsiCodePage()),
                          [](const std::string& from, const std::string& to) {
                            return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
                          });
      // The system re-reads a file on every call while it is young; measure both cases.
      double fresh = ProfileLoad(path, items, utf8);
      Sleep(2500);
      double aged = ProfileLoad(path, items, utf8);
      double ours = 1e9;
      for (int r = 0; r < 5; ++r) ours = std::min(ours, OurLoad(path));
      std::printf("%6d items, %-19s profile functions (%s) %.0f ms (file just written %.0f ms), "
                  "one-pass %.2f ms, ratio %.0fx (%.0fx fresh)\n",
                  items, utf8 ? "UTF-8 with mark:" : "ANSI:", utf8 ? "W" : "A", aged * 1000,
                  fresh * 1000, ours * 1000, aged / ours, fresh / ours);
    }
  }
  DeleteFileA(path.c_str());
  return 0;
}
