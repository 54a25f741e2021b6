#include "system_library.h"

#include <string>

namespace larkspan::win {

FARPROC SystemFunctionAddress(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  if (!m) m = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!m && GetLastError() == ERROR_INVALID_PARAMETER) {
    // A Windows 7 without the search flags: the module by its full path in System32.
    std::wstring path(MAX_PATH, L'\0');
    UINT n = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (n >= path.size()) {
      path.resize(n);
      n = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    }
    if (n > 0 && n < path.size()) {
      path.resize(n);
      path += L'\\';
      path += module;
      m = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
  }
  return m ? GetProcAddress(m, name) : nullptr;
}

void AllowMessageFromLowerLevels(HWND wnd, UINT message) {
  using ChangeFilter = BOOL(WINAPI*)(HWND, UINT, DWORD, CHANGEFILTERSTRUCT*);  // Windows 7
  static const auto change = SystemFunction<ChangeFilter>(L"user32.dll", "ChangeWindowMessageFilterEx");
  if (change && wnd) change(wnd, message, MSGFLT_ALLOW, nullptr);
}

}  // namespace larkspan::win
