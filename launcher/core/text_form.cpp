#include "text_form.h"

#include <cstring>

namespace larkspan {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view s) {
  const char* p = s.data();
  std::size_t n = s.size();
  // Eight bytes at a time: settings files are mostly ASCII and can be megabytes long.
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull) return false;
    p += 8;
    n -= 8;
  }
  while (n--) {
    if (static_cast<unsigned char>(*p++) & 0x80) return false;
  }
  return true;
}

}  // namespace

std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

template <class Unit>
void ForEachUtf16Unit(std::string_view utf8, Unit&& unit) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i).value_or(kReplacement);
    if (cp >= 0x10000) {
      unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
}

// Each byte that is no part of a valid sequence becomes U+FFFD, as the system's
// conversion makes it: the text inside stays valid UTF-8 whatever a marked file holds.
std::string ValidUtf8(std::string bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  std::string out;
  out.reserve(bytes.size() + 16);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    if (NextCodePoint(bytes, i)) out.append(bytes, start, i - start);
    else AppendUtf8(out, kReplacement);
  }
  return out;
}

// UTF-16 code units as UTF-8, surrogate pairs joined; an unpaired one becomes U+FFFD.
void AppendUnits(std::string& out, const char16_t* units, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const char16_t u = units[k];
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < count) {
      const char16_t low = units[k + 1];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        ++k;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
}

std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  // In blocks, so that a long file needs no second copy of itself as units.
  char16_t block[4096];
  const std::size_t units = bytes.size() / 2;
  std::size_t k = 0;
  while (k < units) {
    std::size_t n = 0;
    for (; n < 4096 && k < units; ++n, ++k) {
      const auto a = static_cast<unsigned char>(bytes[2 * k]);
      const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
      block[n] = static_cast<char16_t>(bigEndian ? (a << 8) | b : a | (b << 8));
    }
    // A high surrogate at the block's end waits for the next block.
    if (n == 4096 && k < units && block[n - 1] >= 0xD800 && block[n - 1] <= 0xDBFF) {
      --n;
      --k;
    }
    AppendUnits(out, block, n);
  }
  return out;
}

std::string Utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  ForEachUtf16Unit(utf8, [&](char16_t u) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  });
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

std::string Latin1ToUtf8(std::string_view ansi) {
  std::string out(2 * ansi.size(), '\0');
  char* o = out.data();
  for (char c : ansi) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      *o++ = c;
    } else {
      *o++ = static_cast<char>(0xC0 | (b >> 6));
      *o++ = static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  char* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    if (*p < 0x80) {
      *o++ = static_cast<char>(*p++);
    } else if ((*p == 0xC2 || *p == 0xC3) && p + 1 < end && (p[1] & 0xC0) == 0x80) {
      *o++ = static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else {
      return std::nullopt;  // above U+00FF, or not UTF-8
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

}  // namespace

const AnsiCodePage& Latin1CodePage() {
  static const AnsiCodePage page{Latin1ToUtf8, Utf8ToLatin1};
  return page;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!(static_cast<unsigned char>(bytes[i]) & 0x80)) {
      ++i;
      continue;
    }
    if (!NextCodePoint(bytes, i)) return false;
  }
  return true;
}

std::string Utf16LeToUtf8(std::string_view bytes) { return Utf16BytesToUtf8(bytes, false); }
std::string Utf16BeToUtf8(std::string_view bytes) { return Utf16BytesToUtf8(bytes, true); }
std::string Utf8ToUtf16Le(std::string_view utf8) { return Utf8ToUtf16Bytes(utf8, false); }
std::string Utf8ToUtf16Be(std::string_view utf8) { return Utf8ToUtf16Bytes(utf8, true); }

std::string Utf7ToUtf8(std::string_view utf7) {
  std::string out;
  out.reserve(utf7.size());
  std::u16string units;  // one base64 run, decoded
  std::size_t i = 0;
  while (i < utf7.size()) {
    const char c = utf7[i++];
    if (c != '+') {
      out += c;
      continue;
    }
    if (i < utf7.size() && utf7[i] == '-') {
      out += '+';
      ++i;
      continue;
    }
    units.clear();
    uint32_t bits = 0;
    int count = 0;
    for (; i < utf7.size(); ++i) {
      const int v = Base64Value(utf7[i]);
      if (v < 0) break;
      bits = (bits << 6) | static_cast<uint32_t>(v);
      count += 6;
      if (count >= 16) {
        count -= 16;
        units += static_cast<char16_t>((bits >> count) & 0xFFFF);
      }
    }
    if (i < utf7.size() && utf7[i] == '-') ++i;
    AppendUnits(out, units.data(), units.size());
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  ForEachUtf16Unit(utf8, [&](char16_t u) { out += u; });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() + units.size() / 2);
  AppendUnits(out, units.data(), units.size());
  return out;
}

std::size_t Utf8PrefixOfUnits(std::string_view utf8, std::size_t maxUnits) {
  if (utf8.size() <= maxUnits) return utf8.size();  // never more units than bytes
  std::size_t i = 0, units = 0;
  while (i < utf8.size()) {
    std::size_t next = i;
    const std::optional<char32_t> cp = NextCodePoint(utf8, next);
    const std::size_t u = cp && *cp >= 0x10000 ? 2 : 1;
    if (units + u > maxUnits) break;
    units += u;
    i = next;
  }
  return i;
}

TextForm DetectTextForm(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Mark)) return TextForm::Utf8WithMark;
  if (StartsWith(bytes, "\xFF\xFE")) return TextForm::Utf16WithMark;
  if (StartsWith(bytes, "\xFE\xFF")) return TextForm::Utf16BeWithMark;
  if (IsAscii(bytes) || !IsValidUtf8(bytes)) return TextForm::Ansi;
  return TextForm::Utf8;
}

DecodedText DecodeText(std::string bytes, const AnsiCodePage& ansi) {
  DecodedText d;
  d.form = DetectTextForm(bytes);
  switch (d.form) {
    case TextForm::Ansi:
      d.text = IsAscii(bytes) ? std::move(bytes) : ansi.toUtf8(bytes);
      break;
    case TextForm::Utf8:
      d.text = std::move(bytes);
      break;
    case TextForm::Utf8WithMark:
      d.text = ValidUtf8(bytes.substr(kUtf8Mark.size()));
      break;
    case TextForm::Utf16WithMark:
      d.text = Utf16LeToUtf8(std::string_view(bytes).substr(2));
      break;
    case TextForm::Utf16BeWithMark:
      d.text = Utf16BeToUtf8(std::string_view(bytes).substr(2));
      break;
  }
  if (d.form != TextForm::Ansi && d.form != TextForm::Utf8) {
    // A mark saved twice is one mark: one left in the text would hide the first section.
    // The line end that puts a UTF-8 mark on a line of its own belongs to it.
    const std::string_view t(d.text);
    std::size_t skip = 0;
    auto skipMarks = [&] {
      while (StartsWith(t.substr(skip), kUtf8Mark)) skip += kUtf8Mark.size();
    };
    skipMarks();
    if (d.form == TextForm::Utf8WithMark) {
      if (StartsWith(t.substr(skip), "\r\n")) skip += 2;
      else if (skip < t.size() && (t[skip] == '\n' || t[skip] == '\r')) skip += 1;
      skipMarks();
    }
    if (skip) d.text.erase(0, skip);
  }
  d.isText = d.text.find('\0') == std::string::npos;
  return d;
}

std::string EncodeText(std::string_view utf8, TextForm form, const AnsiCodePage& ansi,
                       TextForm* written) {
  if (form == TextForm::Ansi) {
    std::optional<std::string> bytes;
    if (IsAscii(utf8)) bytes = std::string(utf8);
    else bytes = ansi.fromUtf8(utf8);
    // Bytes that would read as another form would come back as other characters.
    if (bytes && DetectTextForm(*bytes) == TextForm::Ansi) {
      if (written) *written = TextForm::Ansi;
      return std::move(*bytes);
    }
    form = TextForm::Utf8WithMark;
  }
  if (written) *written = form;
  switch (form) {
    case TextForm::Utf8:
      return std::string(utf8);
    case TextForm::Utf16WithMark:
      return "\xFF\xFE" + Utf8ToUtf16Le(utf8);
    case TextForm::Utf16BeWithMark:
      return "\xFE\xFF" + Utf8ToUtf16Be(utf8);
    default: {
      std::string out;
      out.reserve(utf8.size() + 5);
      out += kUtf8Mark;
      out += "\r\n";
      out += utf8;
      return out;
    }
  }
}

}  // namespace larkspan
