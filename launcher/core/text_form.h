// The byte forms a settings or branch file may come in, and the text inside the program,
// which is always UTF-8. A file is read by its form and written back in it; an ANSI file
// that gains a character its code page cannot hold, or whose bytes would read as another
// form, becomes UTF-8 with a byte-order mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace larkspan {

// The system's ANSI code page, supplied by the platform layer.
struct AnsiCodePage {
  // The bytes in the code page as UTF-8.
  std::function<std::string(std::string_view ansi)> toUtf8;
  // UTF-8 text as bytes in the code page, or nothing when a character has no exact form
  // there (no best-fit substitutes).
  std::function<std::optional<std::string>(std::string_view utf8)> fromUtf8;
};

// ISO 8859-1, where each byte is the code point of the same number: the code page of
// native tools and tests that have no system to ask.
const AnsiCodePage& Latin1CodePage();

enum class TextForm : uint8_t {
  Ansi,           // no mark, not UTF-8 with a multi-byte sequence (plain ASCII is here)
  Utf8,           // no mark, valid UTF-8 holding at least one multi-byte sequence
  Utf8WithMark,   // EF BB BF
  Utf16WithMark,  // FF FE, little-endian
  Utf16BeWithMark,  // FE FF, big-endian
};

struct DecodedText {
  // UTF-8, without the mark (repeated marks included) and the line end that follows it.
  std::string text;
  TextForm form = TextForm::Ansi;
  // False when the text holds a NUL character: no form we read (UTF-16 without a mark,
  // UTF-32, a binary file), so nothing read from it may be written over it.
  bool isText = true;
};

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view bytes);
// The code point at s[i], advancing i; nothing (and i past the bad byte) when the bytes
// there are no valid UTF-8 sequence: overlong forms, surrogates and values above
// U+10FFFF included.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i);
void AppendUtf8(std::string& out, char32_t cp);
// UTF-16 code units (each two bytes, little-endian) as UTF-8; an unpaired surrogate
// becomes U+FFFD. An odd last byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes);
// The same for big-endian code units.
std::string Utf16BeToUtf8(std::string_view bytes);
// UTF-8 as UTF-16 code units, little-endian bytes. Bytes that are not valid UTF-8 become
// U+FFFD each.
std::string Utf8ToUtf16Le(std::string_view utf8);
std::string Utf8ToUtf16Be(std::string_view utf8);
// UTF-7 (as the system writes values outside the code page into an internet shortcut) as
// UTF-8: "+" opens base64 of UTF-16 units up to the first other character, "-" closing it
// is dropped, "+-" is "+". An unpaired surrogate becomes U+FFFD.
std::string Utf7ToUtf8(std::string_view utf7);
// The text as the system's calls take it and back: UTF-8 as UTF-16 code units (bytes that
// are not valid UTF-8 become U+FFFD each), and code units as UTF-8 (an unpaired surrogate
// becomes U+FFFD), as the system's own conversion makes them.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view units);
// How many bytes of `utf8` make its first `maxUnits` UTF-16 code units, never cutting a
// character in two (a byte that is no valid UTF-8 counts as one unit, as U+FFFD).
std::size_t Utf8PrefixOfUnits(std::string_view utf8, std::size_t maxUnits);

// Which form the bytes of a file are in.
TextForm DetectTextForm(std::string_view bytes);
// A file's bytes as UTF-8 text, with the form they were in.
DecodedText DecodeText(std::string bytes, const AnsiCodePage& ansi);

// The bytes to write for `utf8` in the given form. An ANSI text whose characters the code
// page cannot all hold exactly, or whose bytes DetectTextForm would take for another form
// (valid UTF-8, a mark at the start), is written as UTF-8 with the mark on a line of its
// own, so that it reads back as written and readers that do not know the mark still find
// the first section. `written`, when given, tells the form the bytes are in.
std::string EncodeText(std::string_view utf8, TextForm form, const AnsiCodePage& ansi,
                       TextForm* written = nullptr);

}  // namespace larkspan
