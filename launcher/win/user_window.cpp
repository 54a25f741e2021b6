#include "user_window.h"

#include <tlhelp32.h>

#include <map>
#include <vector>

#include "owners.h"
#include "remembered_window.h"
#include "system_library.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

// Start, Search, a window on another virtual desktop and a suspended app are cloaked:
// there for the system, not on the screen.
bool IsCloaked(HWND window) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);  // Windows Vista
  static const auto get = SystemFunction<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  constexpr DWORD kCloaked = 14;  // DWMWA_CLOAKED, Windows 8
  DWORD cloaked = 0;
  return get && SUCCEEDED(get(window, kCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// The image names of the running processes, from one snapshot; empty where it is refused.
std::map<DWORD, std::string> ProgramNames() {
  std::map<DWORD, std::string> names;
  HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (taken == INVALID_HANDLE_VALUE) return names;
  UniqueKernelHandle snapshot(taken);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(taken, &entry); more; more = Process32NextW(taken, &entry))
    names[entry.th32ProcessID] = Utf8(entry.szExeFile);
  return names;
}

WindowFacts FactsOf(HWND window, const std::map<DWORD, std::string>& programs) {
  WindowFacts f;
  if (!window) return f;
  wchar_t cls[256];
  const int n = GetClassNameW(window, cls, 256);
  f.className = n > 0 ? Utf8(cls, n) : std::string();
  f.visible = IsWindowVisible(window) != FALSE;
  f.cloaked = IsCloaked(window);
  f.hasOwner = GetWindow(window, GW_OWNER) != nullptr;
  f.toolWindow = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  f.minimized = IsIconic(window) != FALSE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  f.own = process == GetCurrentProcessId();
  const auto program = programs.find(process);
  if (program != programs.end()) f.exe = program->second;
  return f;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

HWND WindowUserWorksIn() {
  HWND foreground = GetForegroundWindow();
  // The top-level windows, topmost first, as EnumWindows lists them.
  std::vector<HWND> zOrder;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&zOrder));
  const std::map<DWORD, std::string> programs = ProgramNames();
  std::vector<WindowFacts> windows;
  windows.reserve(zOrder.size());
  for (HWND window : zOrder) windows.push_back(FactsOf(window, programs));
  const size_t chosen = RememberedWindow(FactsOf(foreground, programs), windows);
  return chosen == kRememberForeground ? foreground : zOrder[chosen];
}

}  // namespace larkspan::win
