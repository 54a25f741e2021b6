// Loading the same settings file through the system's profile functions (eight
// GetPrivateProfileStringA calls per item, as a key-by-key reader does) and through our
// one-pass reader. Prints figures and the ratio; asserts nothing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "file_io.h"
#include "settings_file.h"

using namespace larkspan;

namespace {

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string MakeFile(int items) {
  std::string f = "[Dat]\r\nKey=57382\r\nCnt=" + std::to_string(items) + "\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    f += "[" + n + "]\r\nTit=" + (i % 10 ? "#|Program " : "Group ") + n + "\r\nArt=" +
         (i % 10 ? "0" : "2") + "\r\nPrg=|%usb%\\Apps\\Tool " + n + "\\tool.exe|\r\nPar=--open " +
         n + "\r\nDir=%usb%\\Apps\\Tool " + n + "\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
  }
  return f;
}

double ProfileLoad(const std::string& path, int items) {
  char buf[2048];
  double t0 = Now();
  GetPrivateProfileStringA("Dat", "Cnt", "-1", buf, sizeof buf, path.c_str());
  GetPrivateProfileStringA("Dat", "Key", "0", buf, sizeof buf, path.c_str());
  static const char* const keys[] = {"Tit", "Art", "Prg", "Par", "Dir", "Win", "Ico", "Idx"};
  for (int i = 0; i < items; ++i) {
    std::string section = std::to_string(i);
    for (const char* key : keys)
      GetPrivateProfileStringA(section.c_str(), key, "", buf, sizeof buf, path.c_str());
  }
  return Now() - t0;
}

double OurLoad(const std::string& path) {
  MenuModel model;
  double t0 = Now();
  LoadSettings(path, model, nullptr);
  return Now() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "larkspan_ini_bench.ini";
  for (int i = 1; i < argc || i == 1; ++i) {
    int items = argc > 1 ? atoi(argv[i]) : 1000;
    WriteFileAtomically(path, MakeFile(items), [](const std::string& from, const std::string& to) {
      return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    });
    // The system re-reads a file on every call while it is young; measure both cases.
    double fresh = ProfileLoad(path, items);
    Sleep(2500);
    double aged = ProfileLoad(path, items);
    double ours = 1e9;
    for (int r = 0; r < 5; ++r) ours = std::min(ours, OurLoad(path));
    std::printf("%6d items: profile functions %.0f ms (file just written %.0f ms), one-pass %.2f ms, "
                "ratio %.0fx (%.0fx fresh)\n",
                items, aged * 1000, fresh * 1000, ours * 1000, aged / ours, fresh / ours);
  }
  DeleteFileA(path.c_str());
  return 0;
}
