// e2e_ini_crosscheck.exe DIR: reads a corpus of tricky INI files with
// GetPrivateProfileStringA and with our reader and compares every value; then writes a
// settings file key by key with WritePrivateProfileStringA, in the order our writer uses,
// and compares the bytes. Then files in UTF-16 and in UTF-8 with the mark on its own line:
// read through GetPrivateProfileStringW and through our reader by the file's form, and the
// ASCII values of the UTF-8 file through GetPrivateProfileStringA. Prints "PASS name" or
// "FAIL name: ..." per check.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "file_io.h"
#include "ini_text.h"
#include "settings_file.h"
#include "text_form.h"
#include "wide_text.h"

using namespace larkspan;

namespace {

int failures = 0;

void Report(const std::string& name, const std::string& problem) {
  if (problem.empty()) {
    std::printf("PASS %s\n", name.c_str());
  } else {
    ++failures;
    std::printf("FAIL %s: %s\n", name.c_str(), problem.c_str());
  }
}

std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out.size() > 120 ? out.substr(0, 120) + "...(" + std::to_string(s.size()) + ")" : out;
}

void WriteRaw(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
}

std::string ReadRaw(const std::string& path) {
  std::string s;
  ReadWholeFile(path, s);
  return s;
}

// Names to ask for: every bracketed or key-like piece of the text, as written and in
// other letter cases, trimmed and not, plus names that are not there.
std::set<std::string> Candidates(const std::string& text, bool sections) {
  std::set<std::string> names = {"missing", "", "a b"};
  size_t i = 0;
  while (i <= text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(i, end - i);
    i = end + 1;
    std::string name;
    if (sections) {
      size_t open = line.find('['), close = line.find(']');
      if (open == std::string::npos || close == std::string::npos || close < open) continue;
      name = line.substr(open + 1, close - open - 1);
    } else {
      size_t eq = line.find('=');
      name = eq == std::string::npos ? line : line.substr(0, eq);
    }
    std::string trimmed(TrimIniBlanks(name));
    if (trimmed.empty() || trimmed.size() > 64 || trimmed[0] == ';') continue;
    names.insert(trimmed);
    std::string upper = trimmed;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    names.insert(upper);
  }
  return names;
}

void CompareFile(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "\\" + name + ".ini";
  WriteRaw(path, text);
  IniText ours(text);
  std::string problem;
  int compared = 0;
  std::vector<char> buf(2048);  // the buffer the program reads with
  for (const std::string& section : Candidates(text, true)) {
    for (const std::string& key : Candidates(text, false)) {
      if (section.empty() || key.empty()) continue;  // those ask for lists of names
      const char* fallback = "dflt  ";
      DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buf.data(),
                                         static_cast<DWORD>(buf.size()), path.c_str());
      std::string system(buf.data(), n);
      std::string mine = ours.ReadString(section, key, fallback);
      ++compared;
      if (system != mine && problem.size() < 400)
        problem += "[" + Escape(section) + "]" + Escape(key) + ": system '" + Escape(system) +
                   "', ours '" + Escape(mine) + "'; ";
    }
  }
  Report("read " + name + " (" + std::to_string(compared) + " lookups)", problem);
}

void CompareWrites(const std::string& dir) {
  MenuModel model;
  model.hotKey = 0xC070;
  const char* titles[] = {"Editor", "\tNotes & more", "\t-", "\t\tDeep", "Games", "Odd"};
  const int kinds[] = {2, 0, 1, 0, 0, 7};
  model.items.Reset(6);
  NodeId parents[8] = {kNoNode};
  for (int i = 0; i < 6; ++i) {
    std::string t = titles[i];
    int depth = 0;
    while (t[static_cast<size_t>(depth)] == '\t') ++depth;
    NodeId n = model.tree.AppendChild(depth ? parents[depth - 1] : kNoNode, t.substr(depth), i);
    parents[depth] = n;
    model.items.Kind(i) = static_cast<ItemKind>(kinds[i]);
    model.items.Command(i) = i == 1 ? "|%usb%\\Apps\\ed it.exe|" : (i == 4 ? "C:\\g.exe" : "");
    model.items.Parameters(i) = i == 1 ? "-f |%usb%\\a b.txt| x=1" : "";
    model.items.Directory(i) = i == 3 ? "%usb%\\Data" : "";
    model.items.IconFile(i) = i == 0 ? "%usb%\\icons\\e.ico" : "";
    model.items.IconIndex(i) = static_cast<uint8_t>(i * 51);
    model.items.Window(i) = static_cast<WindowMode>(i % 3);
  }
  const std::string ours = SaveSettingsText(model);

  // The same content written key by key through the system, in the order of our file.
  const std::string path = dir + "\\written.ini";
  DeleteFileA(path.c_str());
  IniText parsed(ours);
  std::string section;
  size_t i = 0;
  std::string problem;
  while (i < ours.size()) {
    size_t end = ours.find("\r\n", i);
    std::string line = ours.substr(i, end - i);
    i = end + 2;
    if (!line.empty() && line[0] == '[') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    size_t eq = line.find('=');
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()))
      problem = "WritePrivateProfileStringA failed";
  }
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // flush the cache
  std::string system = ReadRaw(path);
  if (problem.empty() && system != ours)
    problem = "system wrote '" + Escape(system) + "', ours '" + Escape(ours) + "'";
  Report("settings file written key by key is byte for byte ours (" + std::to_string(ours.size()) +
             " bytes)",
         problem);

  // And the default file of a first start.
  const std::string defaults = dir + "\\default.ini";
  DeleteFileA(defaults.c_str());
  const char* keys[][2] = {{"Key", "57382"}, {"Cnt", "1"}};
  for (auto& kv : keys) WritePrivateProfileStringA("Dat", kv[0], kv[1], defaults.c_str());
  const char* item[][2] = {{"Tit", "New Item"}, {"Art", "0"}, {"Prg", ""}, {"Par", ""},
                           {"Dir", ""},         {"Win", "0"}, {"Ico", ""}, {"Idx", "0"}};
  for (auto& kv : item) WritePrivateProfileStringA("0", kv[0], kv[1], defaults.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, defaults.c_str());
  std::string sys = ReadRaw(defaults), mine = DefaultSettingsText(57382);
  Report("default settings file", sys == mine ? "" : "system '" + Escape(sys) + "', ours '" + Escape(mine) + "'");
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// A file in another form than ANSI: every lookup through the W profile function and through
// our reader of the decoded text gives the same; with `ansiToo`, every lookup whose answer
// is ASCII also through the A function, as an older reader that knows no mark would ask.
void CompareFormFile(const std::string& dir, const std::string& name, const std::string& bytes,
                     bool ansiToo) {
  const std::string path = dir + "\\" + name + ".ini";
  WriteRaw(path, bytes);
  const DecodedText decoded = DecodeText(bytes, win::SystemAnsiCodePage());
  IniText ours(decoded.text);
  std::string problem, ansiProblem;
  int compared = 0, comparedAnsi = 0;
  std::vector<wchar_t> wbuf(2048);
  std::vector<char> buf(2048);
  const std::wstring widePath = win::Wide(path);
  for (const std::string& section : Candidates(decoded.text, true)) {
    for (const std::string& key : Candidates(decoded.text, false)) {
      if (section.empty() || key.empty()) continue;
      DWORD n = GetPrivateProfileStringW(win::Wide(section).c_str(), win::Wide(key).c_str(), L"dflt",
                                         wbuf.data(), static_cast<DWORD>(wbuf.size()),
                                         widePath.c_str());
      const std::string system = win::Utf8(wbuf.data(), static_cast<int>(n));
      const std::string mine = ours.ReadString(section, key, "dflt");
      ++compared;
      if (system != mine && problem.size() < 400)
        problem += "[" + Escape(section) + "]" + Escape(key) + ": system '" + Escape(system) +
                   "', ours '" + Escape(mine) + "'; ";
      if (!ansiToo || !IsAscii(section) || !IsAscii(key) || !IsAscii(mine)) continue;
      n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "dflt", buf.data(),
                                   static_cast<DWORD>(buf.size()), path.c_str());
      ++comparedAnsi;
      if (std::string(buf.data(), n) != mine && ansiProblem.size() < 400)
        ansiProblem += "[" + Escape(section) + "]" + Escape(key) + ": A gives '" +
                       Escape(std::string(buf.data(), n)) + "', ours '" + Escape(mine) + "'; ";
    }
  }
  Report("read " + name + " through the W function (" + std::to_string(compared) + " lookups)",
         problem);
  if (ansiToo)
    Report("read the ASCII values of " + name + " through the A function (" +
               std::to_string(comparedAnsi) + " lookups)",
           ansiProblem);
}

void CompareForms(const std::string& dir) {
  // U+041B U+0443 (Cyrillic), U+6771 U+4EAC (CJK), U+03B1 (Greek), U+1F600 (outside the BMP).
  std::string longCjk;  // 3000 characters, 9000 bytes: cut at 2047 characters
  for (int i = 0; i < 3000; ++i) longCjk += "\xE6\x9D\xB1";
  const std::string text =
      "[Dat]\r\nKey=57382\r\nCnt=2\r\n[0]\r\nTit=\xD0\x9B\xD1\x83 \xE6\x9D\xB1\xE4\xBA\xAC\r\n"
      "Art=0\r\nPrg=C:\\\xE6\x9D\xB1\\a.exe\r\nPar=\xCE\xB1 |x|\r\nDir=C:\\Tools\r\nWin=1\r\n"
      "Ico=\r\nIdx=3\r\n[1]\r\nTit=#|\xF0\x9F\x98\x80 smile\r\nArt=0\r\nPrg=plain.exe\r\n"
      "Par=  \"quoted\"  \r\n[\xE6\x9D\xB1]\r\nk=section named in CJK\r\nlong=" + longCjk + "\r\n";
  CompareFormFile(dir, "utf16", EncodeText(text, TextForm::Utf16WithMark, win::SystemAnsiCodePage()),
                  false);
  TextForm form = TextForm::Ansi;
  const std::string upgraded = EncodeText(text, TextForm::Ansi, win::SystemAnsiCodePage(), &form);
  Report("a text with CJK is upgraded from ANSI to UTF-8 with the mark",
         form == TextForm::Utf8WithMark ? "" : "it stayed in another form");
  CompareFormFile(dir, "utf8-mark-own-line", upgraded, true);
}

// Values a reader would change (enclosing quotes of either kind, outer blanks) as our
// writer stores them: the system's own reader, as older versions read the file, gives
// each back as it was given.
void CompareQuotedValues(const std::string& dir) {
  const char* values[] = {"\"#|Sub\"", "'#|Sub'", " \"#|Sub\"", "'foo bar' 'my file.txt'",
                          "'C:\\a b'", " lead", "trail\t", "\"\"", "''", " \"x\" ", "plain"};
  MenuModel model;
  const int n = static_cast<int>(sizeof values / sizeof values[0]);
  model.items.Reset(n);
  for (int i = 0; i < n; ++i) {
    model.tree.AppendChild(kNoNode, values[i], i);
    model.items.Parameters(i) = values[i];
    model.items.IconFile(i) = values[i];
  }
  const std::string path = dir + "\\quoted.ini";
  WriteRaw(path, SaveSettingsText(model));
  std::string problem;
  std::vector<char> buf(2048);
  for (int i = 0; i < n; ++i) {
    const std::string section = std::to_string(i);
    for (const char* key : {"Tit", "Par", "Ico"}) {
      const DWORD got = GetPrivateProfileStringA(section.c_str(), key, "?", buf.data(),
                                                 static_cast<DWORD>(buf.size()), path.c_str());
      const std::string system(buf.data(), got);
      // Launch fields hold '|' for '"', as they always have.
      const std::string want = std::string(key) == "Par" ? BarsForQuotes(values[i]) : values[i];
      if (system != want && problem.size() < 400)
        problem += "[" + section + "]" + key + ": system '" + Escape(system) + "', written '" +
                   Escape(want) + "'; ";
    }
  }
  Report("values in quotes and with outer blanks read back as written through the system", problem);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string dir = argv[1];
  CreateDirectoryA(dir.c_str(), nullptr);

  const std::string longValue(3000, 'v');
  struct Case {
    const char* name;
    std::string text;
  } corpus[] = {
      {"line-ends", "[a]\r\nk1=crlf\r\nk2=lf\nk3=cr\rk4=lfcr\n\rk5=last"},
      {"blanks", "  [ sec ]  \r\n  key  =  value with  inner  \r\n\tk2\t=\tv2\t\r\nk3=\x0Bv3\x0B\r\n"},
      {"case", "[Dat]\r\nKEY=1\r\nCnt=2\r\n[dAT]\r\nkey=hidden\r\n"},
      {"equals", "[s]\r\nk=a=b=c\r\nk2=[not a section]\r\n=nokey\r\nk3==x\r\n"},
      {"quotes", "[q]\r\nd=\"v\"\r\ns='v'\r\nin=\" v \"\r\nmix=\"v'\r\nhalf=\"v\r\nlone=\"\r\n"
                 "empty=\"\"\r\ninner=\"a\" b \"c\"\r\nbar=|C:\\x y\\z.exe|\r\nsq=''\r\n"},
      {"long", "[l]\r\nlong=" + longValue + "\r\nq=\"" + longValue + "\"\r\n"},
      {"duplicates", "[d]\r\nk=first\r\nk=second\r\n[e]\r\nx=1\r\n[d]\r\nk=third\r\nonly2=yes\r\n"},
      {"no-equals", "[n]\r\nbare line\r\nk=\r\nk2\r\nk2=after\r\n"},
      {"comments", "[c]\r\n;k=commented\r\n  ;k2=also\r\n#k3=hash is no comment\r\nk4=v ; not inline\r\n"},
      {"headers", "[open\r\nk=in open\r\n[]\r\nk=in empty\r\n[ok]\r\nk=fine\r\n"},
      {"before-any-section", "k=orphan\r\n[s]\r\nk=owned\r\n"},
      {"settings", "[Dat]\r\nKey=57382\r\nCnt=3\r\n[0]\r\nTit=Tools\r\nArt=2\r\nIco=%usb%\\i.ico\r\n"
                   "Idx=300\r\n[1]\r\nTit=#|Ed\r\nArt=0x0\r\nPrg=\"C:\\e.exe\"\r\nPar=-x |a|\r\n"
                   "Dir=\r\nWin=-1\r\n[2]\r\nTit=#|-\r\nArt=$1\r\n"},
  };
  for (const auto& c : corpus) CompareFile(dir, c.name, c.text);
  CompareWrites(dir);
  CompareQuotedValues(dir);
  CompareForms(dir);
  return failures == 0 ? 0 : 1;
}
