// A window's or control's text, as UTF-8.
#pragma once

#include <windows.h>

#include <string>

#include "wide_text.h"

namespace larkspan::win {

inline std::string WindowText(HWND wnd) {
  std::wstring s(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(wnd, s.data(), static_cast<int>(s.size()))));
  return Utf8(s);
}

}  // namespace larkspan::win
