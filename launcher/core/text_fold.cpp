#include "text_fold.h"

#include <algorithm>

#include "ascii_text.h"
#include "text_fold_table.h"
#include "text_form.h"

namespace larkspan {
namespace {

using namespace unicode;

constexpr char32_t kRawByte = 0x110000;  // + a byte that is not UTF-8, kept as it is
constexpr char32_t kNoBase = 0x110100;   // marks at the start of the text
constexpr uint32_t kFoldCountBits = 10;
constexpr uint32_t kSecondBits = 11;
constexpr int kVirama = 9;  // joins consonants: part of the letters, not an accent

char32_t CaseFold(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(AsciiLower(static_cast<char>(c)));
  const uint32_t* end = kFoldRuns + kFoldRunCount;
  const uint32_t* it =
      std::upper_bound(kFoldRuns, end, (static_cast<uint32_t>(c) << (kFoldCountBits + 1)) |
                                           ((1u << (kFoldCountBits + 1)) - 1));
  if (it == kFoldRuns) return c;
  --it;
  const uint32_t first = *it >> (kFoldCountBits + 1);
  const uint32_t stride = ((*it >> kFoldCountBits) & 1) + 1;
  const uint32_t count = (*it & ((1u << kFoldCountBits) - 1)) + 1;
  const uint32_t offset = c - first;
  if (offset % stride != 0 || offset / stride >= count) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + kFoldDeltas[it - kFoldRuns]);
}

int CombiningClass(char32_t c) {
  if (c < 0x300) return 0;
  const uint32_t* end = kCombiningClasses + kCombiningClassCount;
  const uint32_t* it =
      std::upper_bound(kCombiningClasses, end, (static_cast<uint32_t>(c) << 8) | 0xFF);
  return it == kCombiningClasses ? 0 : static_cast<int>(it[-1] & 0xFF);
}

bool IsDroppableMark(char32_t c) {
  const int ccc = CombiningClass(c);
  return ccc != 0 && ccc != kVirama;
}

// Marks in canonical order (by combining class, kept where equal): a few at a time.
void SortMarks(std::u32string& s, std::size_t from) {
  for (std::size_t i = from + 1; i < s.size(); ++i)
    for (std::size_t j = i; j > from && CombiningClass(s[j - 1]) > CombiningClass(s[j]); --j)
      std::swap(s[j - 1], s[j]);
}

// Hangul syllables decompose by arithmetic.
constexpr char32_t kSyllableBase = 0xAC00, kLeadBase = 0x1100, kVowelBase = 0x1161,
                   kTrailBase = 0x11A7;
constexpr char32_t kVowels = 21, kTrails = 28, kSyllables = 19 * kVowels * kTrails;

// The full canonical decomposition of c, appended.
void Decompose(char32_t c, std::u32string& out) {
  if (c < 0xC0) {
    out += c;
    return;
  }
  if (c >= kSyllableBase && c < kSyllableBase + kSyllables) {
    const char32_t s = c - kSyllableBase;
    out += kLeadBase + s / (kVowels * kTrails);
    out += kVowelBase + (s % (kVowels * kTrails)) / kTrails;
    if (s % kTrails) out += kTrailBase + s % kTrails;
    return;
  }
  const uint32_t* end = kDecomposed + kDecomposedCount;
  const uint32_t key = static_cast<uint32_t>(c) << kSecondBits;
  const uint32_t* it = std::lower_bound(kDecomposed, end, key);
  if (it == end || (*it >> kSecondBits) != c) {
    out += c;
    return;
  }
  Decompose(kDecompositionFirsts[it - kDecomposed], out);
  if (const uint32_t second = *it & ((1u << kSecondBits) - 1))
    Decompose(kDecompositionSeconds[second], out);
}

// Code point by code point: letters decomposed and case folded, marks as they are.
std::u32string Units(std::string_view utf8) {
  std::u32string units, parts;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      units += CaseFold(b);
      ++i;
      continue;
    }
    const std::size_t start = i;
    const std::optional<char32_t> decoded = NextCodePoint(utf8, i);
    if (!decoded) {
      units += kRawByte + static_cast<unsigned char>(utf8[start]);
      continue;
    }
    parts.clear();
    Decompose(*decoded, parts);
    for (char32_t c : parts) units += IsDroppableMark(c) ? c : CaseFold(c);
  }
  return units;
}

}  // namespace

TextFolder::TextFolder(const AccentRule& foldsAccent) {
  if (!foldsAccent) return;
  dropsMarks_ = foldsAccent(0xE9, 'e');
  // Ask the rule about every letter made of a base and marks; keep those it keeps.
  std::u32string parts;
  for (std::size_t n = 0; n < kDecomposedCount; ++n) {
    const char32_t c = kDecomposed[n] >> kSecondBits;
    if (CaseFold(c) != c) continue;  // its folded form is asked
    parts.clear();
    Decompose(c, parts);
    if (parts.size() < 2 || IsDroppableMark(parts[0]) ||
        !std::all_of(parts.begin() + 1, parts.end(), IsDroppableMark))
      continue;
    parts[0] = CaseFold(parts[0]);
    SortMarks(parts, 1);
    if (!foldsAccent(c, parts[0])) kept_.emplace(parts, c);
  }
}

const char* TextFolder::UnicodeVersion() { return kVersion; }

void TextFolder::AppendCluster(std::string& out, char32_t base, std::u32string& marks) const {
  if (base >= kRawByte && base < kRawByte + 0x100) {
    out += static_cast<char>(base - kRawByte);
  } else if (marks.empty()) {
    if (base != kNoBase) AppendUtf8(out, base);
    return;
  } else {
    // Canonical order, so that marks typed in another order meet.
    SortMarks(marks, 0);
    if (!kept_.empty() && base != kNoBase) {
      const auto it = kept_.find(base + marks);
      if (it != kept_.end()) {
        AppendUtf8(out, it->second);
        marks.clear();
        return;
      }
    }
    if (base != kNoBase) AppendUtf8(out, base);
  }
  if (!dropsMarks_)
    for (char32_t m : marks) AppendUtf8(out, m);
  marks.clear();
}

std::string TextFolder::Fold(std::string_view utf8) const {
  if (std::all_of(utf8.begin(), utf8.end(), [](char b) { return (b & 0x80) == 0; })) {
    std::string out(utf8);
    for (char& b : out) b = AsciiLower(b);
    return out;
  }
  const std::u32string units = Units(utf8);
  std::string out;
  out.reserve(utf8.size());
  char32_t base = kNoBase;
  std::u32string marks;
  for (char32_t c : units) {
    if (c < kRawByte && IsDroppableMark(c)) {
      marks += c;
      continue;
    }
    AppendCluster(out, base, marks);
    base = c;
  }
  AppendCluster(out, base, marks);
  return out;
}

}  // namespace larkspan
