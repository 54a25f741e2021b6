#include "app.h"

#include "app_text.h"
#include "wide_text.h"

namespace larkspan::win {

void ShowErrorReport(const std::string& message) {
  // Owned by the window the user is working in, so that it gets the focus back afterwards.
  HWND owner = GetActiveWindow();
  if (owner && !IsWindowVisible(owner)) owner = nullptr;
  MessageBoxW(owner, Wide(ErrorReportText(message)).c_str(), Wide(kAppTitle).c_str(),
              MB_OK | MB_ICONERROR | (owner ? 0 : MB_TASKMODAL));
}

bool MoveFileReplacing(const std::string& from, const std::string& to) {
  const std::wstring source = Wide(from), target = Wide(to);
  // A virus scanner, an indexer or a sync client opens a file for a moment, and the replace
  // fails while it holds it: tried again for about a second before the save gives up.
  const ULONGLONG deadline = GetTickCount64() + 1000;
  for (;;) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
        error != ERROR_LOCK_VIOLATION)
      return false;
    if (GetTickCount64() >= deadline) return false;
    Sleep(50);
  }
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

}  // namespace larkspan::win
