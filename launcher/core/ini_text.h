// Our own reader and writer of INI text. They read and write the same files as the
// system's profile functions, but the reader parses once and then answers each lookup
// from a hash table, instead of scanning the file for every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "larkspan_error.h"

namespace larkspan {

// A value read back is never longer than this many UTF-16 units (the profile functions'
// 2048-character buffer; for a single-byte code page that is as many bytes as the ANSI
// functions give); a character that would be cut in two is left out whole.
inline constexpr std::size_t kIniMaxValueLength = 2047;

// A text whose lookup tables would take more than this is refused with IniTooLarge: no
// menu comes near it (a million full items take about a third), and a shape such as
// millions of one-letter keys would otherwise exhaust the 32-bit program's memory.
inline constexpr std::size_t kMaxIniTableBytes = std::size_t{512} << 20;

class IniTooLarge : public LarkspanError {
 public:
  IniTooLarge() : LarkspanError("The file is too large to be read") {}
};

// The message that names the file refused.
inline std::string TooLargeMessage(const std::string& path) {
  return path + " is too large to be read";
}

// Runs `read`, the reading of a file: false when its text was refused as too large or
// memory ran out on the way (a 32-bit program has 2 GiB), which counts as too large too.
template <class Read>
bool ReadWithinMemory(Read&& read) {
  try {
    read();
    return true;
  } catch (const IniTooLarge&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

// Blanks trimmed around lines, names and values: space, tab and VT, as on Windows.
// Form feed and ^Z are ordinary characters here.
bool IsIniBlank(char c);
std::string_view TrimIniBlanks(std::string_view s);

// Lines as the reader takes them: a line ends at CR LF, LF CR, a lone CR or a lone LF.
// Gives the line without its end and moves `pos` behind the end.
std::string_view NextLine(std::string_view text, std::size_t& pos);

// Names match without regard to case; only A-Z/a-z fold, other bytes compare exactly.
bool IniNamesEqual(std::string_view a, std::string_view b);
// The name as it matches: A-Z lowered.
std::string FoldedIniName(std::string_view name);
// A hash of the folded name, so names that match hash alike; `seed` makes another hash
// of the same name (a key's, by its section).
uint64_t HashIniName(std::string_view name, uint64_t seed = 0);
// The size of an open-addressing table for `count` names: a power of two, at most two
// thirds full, so probes stay short and no name takes more than 12 bytes of table.
std::size_t IniTableSizeFor(std::size_t count);

// The program's integer rule: the whole text is one optional sign, then decimal digits,
// or hex digits after "$", "x", "X", "0x" or "0X". Decimal must lie in the signed 32-bit
// range; hex may use all 32 bits (so "$FFFFFFFF" is -1) and a sign negates that pattern.
// No blanks are allowed: the reader has trimmed the value already, so blanks left over
// come from inside quotes. Anything else gives `fallback`.
int32_t ParseIniInt(std::string_view text, int32_t fallback);

// A parsed INI text. Reading rules:
// - lines end at CR LF, LF CR, a lone CR or a lone LF; blank lines are skipped;
// - a line whose first non-blank is ';' is a comment;
// - "[name]..." opens a section; the name runs to the first ']' and is trimmed;
//   "[name" without ']' is an ordinary line;
// - otherwise the first '=' splits key and value, both trimmed; a line without '='
//   is a key without a value, which reads as missing but still hides later keys of
//   the same name;
// - the first section of a name is the only one searched, and in it the first key
//   of a name wins; lines before the first section and sections with an empty name
//   can never be found;
// - one pair of equal quotes (" or ') enclosing a value of 2 or more characters is
//   dropped, then at most kIniMaxValueLength characters (UTF-16 units) are kept.
class IniText {
 public:
  // Raises IniTooLarge (see kMaxIniTableBytes).
  // A section found once, for several lookups in it; false when the section is missing.
  struct Section {
    int64_t index = -1;
    explicit operator bool() const { return index >= 0; }
  };

  IniText() = default;
  explicit IniText(std::string text) : IniText(std::move(text), kIniMaxValueLength) {}
  // With values cut at `maxValueLength` UTF-16 units instead (files that are not ours).
  IniText(std::string text, std::size_t maxValueLength);
  // Views handed out point into this object's copy of the text.
  IniText(const IniText&) = delete;
  IniText& operator=(const IniText&) = delete;

  Section FindSection(std::string_view name) const;
  bool HasSection(std::string_view name) const { return static_cast<bool>(FindSection(name)); }

  // The value, or nothing when the section, the key or its '=' is missing.
  std::optional<std::string_view> Find(Section section, std::string_view key) const;
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
    return Find(FindSection(section), key);
  }

  // As the profile functions: a missing value gives the fallback without its trailing spaces.
  std::string ReadString(Section section, std::string_view key, std::string_view fallback) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const {
    return ReadString(FindSection(section), key, fallback);
  }
  int32_t ReadInt(Section section, std::string_view key, int32_t fallback) const;
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t fallback) const {
    return ReadInt(FindSection(section), key, fallback);
  }

 private:
  // Offsets into text_; 32 bits keep the tables small (texts are cut at 4 GiB).
  struct Span {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct SectionEntry {
    Span name;
    uint32_t firstKey = 0;
    uint32_t keyCount = 0;
  };
  // 16 bytes a key: a file of short keys must not take many times its size.
  struct Key {
    Span name;
    Span value;  // offset kNoValue: a line without '='
  };
  static constexpr uint32_t kNoValue = UINT32_MAX;
  // Sections with more keys than this get their keys hashed; smaller ones are scanned.
  static constexpr uint32_t kScanLimit = 16;

  std::string_view View(Span s) const { return std::string_view(text_).substr(s.offset, s.length); }
  Span SpanOf(std::string_view piece) const;
  void Parse();
  void BuildIndex();

  std::string text_;
  std::size_t maxValueLength_ = kIniMaxValueLength;
  std::vector<SectionEntry> sections_;
  std::vector<Key> keys_;  // in file order, so each section's keys are one run
  // Open-addressing tables holding index + 1; 0 marks a free slot.
  std::vector<uint32_t> sectionSlots_;
  std::vector<uint32_t> keySlots_;
};

// Writes INI text byte for byte as the profile functions write it into an empty file:
// "[name]" and "key=value" lines, each ended by CR LF, no blank lines, in call order.
// CR, LF and NUL are removed from names and values, so a value can never open a section
// or a key of its own, nor make the file unreadable. A value that a reader would change
// (blanks at either end, or one pair of equal quotes enclosing it) is written inside one
// more pair of double quotes, which this reader and the profile functions both drop: it
// reads back as written.
class IniWriter {
 public:
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  void BeginSection(std::string_view name);
  void WriteString(std::string_view key, std::string_view value);
  void WriteInt(std::string_view key, int64_t value);

  const std::string& Text() const { return text_; }
  std::string TakeText() { return std::move(text_); }

 private:
  void AppendClean(std::string_view s);
  static bool ReaderWouldChange(std::string_view value);
  std::string text_;
};

}  // namespace larkspan
