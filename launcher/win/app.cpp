#include "app.h"

#include "app_text.h"
#include "usable_path.h"
#include "wide_text.h"
#include "wow64_path.h"

namespace larkspan::win {

void ShowErrorReport(const std::string& message) {
  // Owned by the window the user is working in, so that it gets the focus back afterwards.
  HWND owner = GetActiveWindow();
  if (owner && !IsWindowVisible(owner)) owner = nullptr;
  MessageBoxW(owner, Wide(ErrorReportText(message)).c_str(), Wide(kAppTitle).c_str(),
              MB_OK | MB_ICONERROR | (owner ? 0 : MB_TASKMODAL));
}

std::string ExePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

const EnvironmentLookup& ProcessEnvironment() {
  static const EnvironmentLookup lookup = [](std::string_view name) -> std::optional<std::string> {
    // Under WOW64 the program folders as the user's 64-bit programs have them.
    const std::wstring wide = Wide(EnvironmentNameForWow64(name, RunsUnderWow64()));
    std::wstring value(64, L'\0');
    for (;;) {
      SetLastError(ERROR_SUCCESS);
      DWORD n =
          GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
      // 0 with no error is a variable set to nothing.
      if (n == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
      }
      if (n < value.size()) {
        value.resize(n);
        return Utf8(value);
      }
      value.resize(n);
    }
  };
  return lookup;
}

}  // namespace larkspan::win
