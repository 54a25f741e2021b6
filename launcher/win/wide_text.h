// Text at the Win32 boundary: inside it is UTF-8 in std::string, every system call takes
// and gives UTF-16, converted by the core's one pair of conversions. Beside them, the
// system's ANSI code page for files written the old way.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "text_form.h"

namespace larkspan::win {

// The core's conversions, in the system's wide strings (wchar_t is a UTF-16 unit there).
inline std::wstring Wide(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

inline std::string Utf8(const wchar_t* text, int length = -1) {
  if (!text || length == 0) return {};
  const std::size_t count = length < 0 ? wcslen(text) : static_cast<std::size_t>(length);
  return Utf16ToUtf8(std::u16string(text, text + count));
}

inline std::string Utf8(const std::wstring& text) {
  return Utf8(text.c_str(), static_cast<int>(text.size()));
}

// Bytes in the system's ANSI code page as UTF-8.
inline std::string AnsiToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  return Utf8(wide);
}

// UTF-8 in the system's ANSI code page, or nothing when a character has no exact form
// there: no best-fit look-alikes, no default character.
inline std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  if (!IsValidUtf8(utf8)) return std::nullopt;
  const std::wstring wide = Wide(utf8);
  const int length = static_cast<int>(wide.size());
  // A UTF-8 system code page holds everything; it takes no default-character flag.
  const bool utf8System = GetACP() == CP_UTF8;
  BOOL usedDefault = FALSE;
  DWORD flags = utf8System ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* used = utf8System ? nullptr : &usedDefault;
  int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, used);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, flags, wide.data(), length, out.data(), n, nullptr, used);
  if (usedDefault) return std::nullopt;
  return out;
}

inline const AnsiCodePage& SystemAnsiCodePage() {
  static const AnsiCodePage page{AnsiToUtf8, Utf8ToAnsi};
  return page;
}

}  // namespace larkspan::win
