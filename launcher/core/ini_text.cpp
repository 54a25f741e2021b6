#include "ini_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "ascii_text.h"
#include "text_form.h"

namespace larkspan {

uint64_t HashIniName(std::string_view s, uint64_t seed) {
  uint64_t h = 1469598103934665603ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (char c : s) {
    h ^= static_cast<unsigned char>(AsciiLower(c));
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

std::size_t IniTableSizeFor(std::size_t count) {
  std::size_t size = 16;
  while (size < count + count / 2) size *= 2;
  return size;
}

std::string FoldedIniName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

std::string_view TrimIniBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsIniBlank(s[b])) ++b;
  while (e > b && IsIniBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string_view NextLine(std::string_view all, std::size_t& pos) {
  const std::size_t n = all.size(), start = pos;
  std::size_t end = pos;
  while (end < n && all[end] != '\r' && all[end] != '\n') ++end;
  pos = end;
  if (pos < n) {
    const char first = all[pos++];
    if (pos < n && (all[pos] == '\r' || all[pos] == '\n') && all[pos] != first) ++pos;
  }
  return all.substr(start, end - start);
}

bool IniNamesEqual(std::string_view a, std::string_view b) { return AsciiEqualNoCase(a, b); }

int32_t ParseIniInt(std::string_view text, int32_t fallback) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);
  std::size_t hexStart = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
    hexStart = 1;
  else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
    hexStart = 2;

  if (hexStart) {
    std::string_view digits = rest.substr(hexStart);
    if (digits.empty()) return fallback;
    uint64_t v = 0;
    for (char c : digits) {
      int d = HexDigitValue(c);
      if (d < 0) return fallback;
      v = v * 16 + static_cast<uint64_t>(d);
      if (v > 0xFFFFFFFFull) return fallback;
    }
    uint32_t bits = static_cast<uint32_t>(v);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }

  if (rest.empty()) return fallback;
  int64_t v = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return fallback;
    v = v * 10 + (c - '0');
    if (v > 2147483648ll) return fallback;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return fallback;
  return static_cast<int32_t>(v);
}

IniText::IniText(std::string text, std::size_t maxValueLength)
    : text_(std::move(text)), maxValueLength_(maxValueLength) {
  const uint64_t kept = std::min<uint64_t>(text_.size(), UINT32_MAX - 1);  // UINT32_MAX is kNoValue
  if (kept < text_.size()) text_.resize(static_cast<std::size_t>(kept));
  Parse();
  BuildIndex();
}

IniText::Span IniText::SpanOf(std::string_view piece) const {
  return Span{static_cast<uint32_t>(piece.data() - text_.data()),
              static_cast<uint32_t>(piece.size())};
}

void IniText::Parse() {
  const std::string_view all(text_);
  const std::size_t n = all.size();
  // Counted first, so the tables are allocated once and exactly: empty lines, comments
  // and keys no lookup can reach cost nothing.
  std::size_t sectionCount = 0, keyCount = 0;
  for (std::size_t pos = 0; pos < n;) {
    const std::string_view line = TrimIniBlanks(NextLine(all, pos));
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[' && line.find(']') != std::string_view::npos) ++sectionCount;
    else if (sectionCount > 0) ++keyCount;
  }
  // In 64 bits: a 32-bit size_t would wrap for the very texts this refuses.
  const uint64_t tableBytes = uint64_t{sectionCount} * (sizeof(SectionEntry) + 3 * sizeof(uint32_t)) +
                              uint64_t{keyCount} * (sizeof(Key) + 3 * sizeof(uint32_t));
  if (tableBytes > kMaxIniTableBytes) throw IniTooLarge();
  sections_.reserve(sectionCount);
  keys_.reserve(keyCount);

  for (std::size_t pos = 0; pos < n;) {
    const std::string_view line = TrimIniBlanks(NextLine(all, pos));
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']');
      if (close != std::string_view::npos) {
        SectionEntry section;
        section.name = SpanOf(TrimIniBlanks(line.substr(1, close - 1)));
        section.firstKey = static_cast<uint32_t>(keys_.size());
        sections_.push_back(section);
        continue;
      }
    }
    if (sections_.empty()) continue;  // keys before any section can never be asked for

    Key key;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      key.name = SpanOf(line);
      key.value.offset = kNoValue;
    } else {
      key.name = SpanOf(TrimIniBlanks(line.substr(0, eq)));
      std::string_view value = TrimIniBlanks(line.substr(eq + 1));
      if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
          value.back() == value[0])
        value = value.substr(1, value.size() - 2);
      value = value.substr(0, Utf8PrefixOfUnits(value, maxValueLength_));
      key.value = SpanOf(value);
    }
    keys_.push_back(key);
    ++sections_.back().keyCount;
  }
}

void IniText::BuildIndex() {
  sectionSlots_.assign(IniTableSizeFor(sections_.size()), 0);
  const std::size_t sectionMask = sectionSlots_.size() - 1;
  std::size_t hashedKeys = 0;
  std::vector<uint32_t> bigSections;
  for (uint32_t i = 0; i < sections_.size(); ++i) {
    std::string_view name = View(sections_[i].name);
    if (name.empty()) continue;
    std::size_t slot = HashIniName(name, 0) & sectionMask;
    bool taken = false;
    while (sectionSlots_[slot] != 0) {
      if (IniNamesEqual(View(sections_[sectionSlots_[slot] - 1].name), name)) {
        taken = true;
        break;
      }
      slot = (slot + 1) & sectionMask;
    }
    if (taken) continue;  // only the first section of a name is searched
    sectionSlots_[slot] = i + 1;
    if (sections_[i].keyCount > kScanLimit) {
      bigSections.push_back(i);
      hashedKeys += sections_[i].keyCount;
    }
  }

  if (bigSections.empty()) return;
  keySlots_.assign(IniTableSizeFor(hashedKeys), 0);
  const std::size_t keyMask = keySlots_.size() - 1;
  for (uint32_t s : bigSections) {
    const uint32_t first = sections_[s].firstKey, last = first + sections_[s].keyCount;
    for (uint32_t i = first; i < last; ++i) {
      std::string_view name = View(keys_[i].name);
      std::size_t slot = HashIniName(name, s + 1) & keyMask;
      bool taken = false;
      while (keySlots_[slot] != 0) {
        const uint32_t other = keySlots_[slot] - 1;
        if (other >= first && other < last && IniNamesEqual(View(keys_[other].name), name)) {
          taken = true;
          break;
        }
        slot = (slot + 1) & keyMask;
      }
      if (!taken) keySlots_[slot] = i + 1;  // the first key of a name wins
    }
  }
}

IniText::Section IniText::FindSection(std::string_view name) const {
  name = TrimIniBlanks(name);
  if (name.empty() || sectionSlots_.empty()) return Section{};
  const std::size_t mask = sectionSlots_.size() - 1;
  for (std::size_t slot = HashIniName(name, 0) & mask; sectionSlots_[slot] != 0;
       slot = (slot + 1) & mask) {
    uint32_t index = sectionSlots_[slot] - 1;
    if (IniNamesEqual(View(sections_[index].name), name)) return Section{index};
  }
  return Section{};
}

std::optional<std::string_view> IniText::Find(Section section, std::string_view key) const {
  if (!section) return std::nullopt;
  key = TrimIniBlanks(key);
  const auto s = static_cast<uint32_t>(section.index);
  const SectionEntry& entry = sections_[s];
  const Key* found = nullptr;
  if (entry.keyCount <= kScanLimit) {
    for (uint32_t i = entry.firstKey; i < entry.firstKey + entry.keyCount; ++i)
      if (IniNamesEqual(View(keys_[i].name), key)) {
        found = &keys_[i];
        break;
      }
  } else {
    const std::size_t mask = keySlots_.size() - 1;
    const uint32_t first = entry.firstKey, last = first + entry.keyCount;
    for (std::size_t slot = HashIniName(key, s + 1) & mask; keySlots_[slot] != 0;
         slot = (slot + 1) & mask) {
      const uint32_t i = keySlots_[slot] - 1;
      if (i >= first && i < last && IniNamesEqual(View(keys_[i].name), key)) {
        found = &keys_[i];
        break;
      }
    }
  }
  if (!found || found->value.offset == kNoValue) return std::nullopt;
  return View(found->value);
}

std::string IniText::ReadString(Section section, std::string_view key,
                                std::string_view fallback) const {
  if (auto v = Find(section, key)) return std::string(*v);
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return std::string(fallback);
}

int32_t IniText::ReadInt(Section section, std::string_view key, int32_t fallback) const {
  auto v = Find(section, key);
  return v ? ParseIniInt(*v, fallback) : fallback;
}

namespace {

bool IsRemoved(char c) { return c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

void IniWriter::AppendClean(std::string_view s) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsRemoved(s[i])) {
      text_.append(s.data() + run, i - run);
      run = i + 1;
    }
  }
  text_.append(s.data() + run, s.size() - run);
}

// Judged on what AppendClean keeps of the value.
bool IniWriter::ReaderWouldChange(std::string_view value) {
  std::size_t first = 0, last = value.size();
  while (first < last && IsRemoved(value[first])) ++first;
  while (last > first && IsRemoved(value[last - 1])) --last;
  if (first == last) return false;
  const char a = value[first], z = value[last - 1];
  if (IsIniBlank(a) || IsIniBlank(z)) return true;
  return last - first >= 2 && a == z && (a == '"' || a == '\'');
}

void IniWriter::BeginSection(std::string_view name) {
  text_ += '[';
  AppendClean(name);
  text_ += "]\r\n";
}

void IniWriter::WriteString(std::string_view key, std::string_view value) {
  AppendClean(key);
  text_ += '=';
  const bool quoted = ReaderWouldChange(value);
  if (quoted) text_ += '"';
  AppendClean(value);
  if (quoted) text_ += '"';
  text_ += "\r\n";
}

void IniWriter::WriteInt(std::string_view key, int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  AppendClean(key);
  text_ += '=';
  text_.append(buf, static_cast<std::size_t>(res.ptr - buf));
  text_ += "\r\n";
}

}  // namespace larkspan
