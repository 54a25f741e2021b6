#include "text_fold.h"

#include "ascii_text.h"
#include "text_form.h"

namespace larkspan {
namespace {

constexpr char32_t kTableSize = 0x1F00;
constexpr char32_t kDropped = 0;

// The lower-case partner of a capital, or c itself.
char32_t LowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c == 0xB5 ? 0x3BC : c;  // micro sign: Greek mu
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  if (c < 0x100) return c;
  if (c < 0x180) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131 || c == 0x138 || c == 0x149) return c;
    return (c % 2 == (oddCapitals ? 1u : 0u)) ? c + 1 : c;
  }
  if (c < 0x250) {
    if (c >= 0x1CD && c <= 0x1DC) return c % 2 ? c + 1 : c;
    if ((c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F) || (c >= 0x222 && c <= 0x233) ||
        (c >= 0x246 && c <= 0x24F))
      return c % 2 ? c : c + 1;
    return c;
  }
  if (c >= 0x370 && c < 0x400) {
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    return c;
  }
  if (c >= 0x400 && c < 0x530) {
    if (c < 0x410) return c + 80;
    if (c < 0x430) return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
      return c % 2 ? c : c + 1;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return c % 2 ? c + 1 : c;
    return c;
  }
  if (c >= 0x531 && c <= 0x556) return c + 48;
  if (c >= 0x10A0 && c <= 0x10C5) return c + 0x1C60;  // Georgian capitals
  if (c >= 0x1E00 && c <= 0x1EFF) {
    if (c == 0x1E9E) return 0xDF;
    if (c <= 0x1E95 || c >= 0x1EA0) return c % 2 ? c : c + 1;
  }
  return c;
}

// The letters of Latin-1 and Latin Extended-A without their accents (blank: a letter of
// its own, such as æ, ß, ĳ or œ).
constexpr std::string_view kLatin1Bases =
    "AAAAAA CEEEEIIII NOOOOO OUUUUY  "   // C0-DF
    "aaaaaa ceeeeiiii nooooo ouuuuy y";  // E0-FF
constexpr std::string_view kLatinExtendedABases =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi  JjKk LlLlLlLlLlNnNnNn   OoOoOo  "
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz ";

// The base letter of an accented one, or 0.
char32_t AccentBase(char32_t c) {
  if (c >= 0xC0 && c < 0x100) {
    char b = kLatin1Bases[c - 0xC0];
    return b == ' ' ? 0 : static_cast<char32_t>(b);
  }
  if (c >= 0x100 && c < 0x180) {
    char b = kLatinExtendedABases[c - 0x100];
    return b == ' ' ? 0 : static_cast<char32_t>(b);
  }
  switch (c) {
    // Greek vowels with tonos and dialytika.
    case 0x3AC: return 0x3B1;
    case 0x3AD: return 0x3B5;
    case 0x3AE: return 0x3B7;
    case 0x3AF: case 0x3CA: case 0x390: return 0x3B9;
    case 0x3CC: return 0x3BF;
    case 0x3CD: case 0x3CB: case 0x3B0: return 0x3C5;
    case 0x3CE: return 0x3C9;
    // Cyrillic letters that some languages write as a base letter with a mark.
    case 0x450: case 0x451: return 0x435;  // ѐ ё: е
    case 0x439: return 0x438;              // й: и
    case 0x457: return 0x456;              // ї: і
    case 0x45D: return 0x438;              // ѝ: и
    case 0x45E: return 0x443;              // ў: у
  }
  return 0;
}

}  // namespace

TextFolder::TextFolder(const AccentRule& foldsAccent) : table_(kTableSize) {
  bool marksFold = !foldsAccent || foldsAccent(0xE9, 'e');
  for (char32_t c = 0; c < kTableSize; ++c) {
    char32_t lower = LowerCase(c);
    const char32_t base = AccentBase(lower);
    if (base && (!foldsAccent || foldsAccent(lower, base))) lower = LowerCase(base);
    table_[c] = lower;
  }
  // Combining accents (text written decomposed) go with the precomposed ones.
  if (marksFold)
    for (char32_t c = 0x300; c < 0x370; ++c) table_[c] = kDropped;
}

std::string TextFolder::Fold(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += AsciiLower(static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t start = i;
    const std::optional<char32_t> decoded = NextCodePoint(utf8, i);
    if (!decoded) {
      out += utf8[start];
      continue;
    }
    char32_t c = *decoded;
    if (c < kTableSize) {
      c = table_[c];
      if (c == kDropped) continue;
    } else if (c >= 0xFF21 && c <= 0xFF3A) {
      c += 32;  // full-width capitals
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace larkspan
