#include "usable_path.h"

#include <windows.h>

#include "wide_text.h"
#include "wow64_path.h"

namespace larkspan::win {
namespace {

struct Wow64View {
  bool wow64 = false;
  std::string windowsDir;
  Wow64View() {
    BOOL under = FALSE;
    wow64 = IsWow64Process(GetCurrentProcess(), &under) && under;
    if (!wow64) return;
    // The shared Windows folder, not a per-user one of a terminal server session.
    std::wstring dir(MAX_PATH, L'\0');
    UINT n = GetSystemWindowsDirectoryW(dir.data(), static_cast<UINT>(dir.size()));
    if (n >= dir.size()) {
      dir.resize(n);
      n = GetSystemWindowsDirectoryW(dir.data(), static_cast<UINT>(dir.size()));
    }
    if (n > 0 && n < dir.size()) windowsDir = Utf8(dir.data(), static_cast<int>(n));
  }
};

const Wow64View& View() {
  static const Wow64View view;
  return view;
}

}  // namespace

bool RunsUnderWow64() { return View().wow64; }

std::string UsablePath(const std::string& path) {
  const Wow64View& view = View();
  return PathPastWow64Redirection(path, view.windowsDir, view.wow64);
}

}  // namespace larkspan::win
