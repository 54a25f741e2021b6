// The INI reader must take any bytes without crashing, never return more than 2047
// characters (UTF-16 units of the UTF-8 text), and read back what the writer wrote for any
// value as it was given, with the structure of the written text intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini_text.h"
#include "text_form.h"

namespace {

// What the writer keeps of a value is what reads back: blanks and quotes at its ends
// included.
std::string Expected(std::string_view value) {
  std::string v;
  for (char c : value)
    if (c != '\r' && c != '\n' && c != '\0') v += c;
  return v;
}

bool TooLong(std::string_view v) {
  return larkspan::Utf8ToUtf16(v).size() > larkspan::kIniMaxValueLength;
}

// The value read is the longest prefix of the full one that holds at most 2047 units and
// ends between two characters.
bool CutRight(std::string_view read, std::string_view full) {
  if (full.substr(0, read.size()) != read || TooLong(read)) return false;
  if (read.size() == full.size()) return true;
  return larkspan::Utf8ToUtf16(read).size() + 2 > larkspan::kIniMaxValueLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const larkspan::IniText ini(text);
  const char* sections[] = {"Dat", "0", "1", "S", ""};
  const char* keys[] = {"Cnt", "Key", "Tit", "k", ""};
  for (const char* s : sections)
    for (const char* k : keys) {
      auto v = ini.Find(s, k);
      if (v && TooLong(*v)) abort();
      (void)ini.ReadInt(s, k, -1);
    }
  // Names taken from the input itself reach the hash lookups with odd bytes.
  const std::string_view all(text);
  const std::string_view half = all.substr(0, size / 2);
  if (auto v = ini.Find(half, all.substr(size / 2)); v && TooLong(*v)) abort();
  (void)larkspan::ParseIniInt(all, 0);

  // Whatever a value holds, it stays one value under one key.
  larkspan::IniWriter w;
  w.BeginSection("S");
  w.WriteString("k", all);
  w.WriteString("z", "end");
  const larkspan::IniText back(w.Text());
  auto v = back.Find("S", "k");
  if (!v || !CutRight(*v, Expected(all))) abort();
  auto z = back.Find("S", "z");
  if (!z || *z != "end") abort();
  return 0;
}
