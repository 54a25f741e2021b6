#include "gather.h"

#include <windows.h>

#include <vector>

#include "placement.h"

namespace fenstra {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* list = reinterpret_cast<std::vector<Box>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    list->push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

Edges EdgesOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The visible frame through the desktop window manager, loaded at run time: where it is
// missing or refuses, the frame is taken to be the window rectangle.
bool VisibleFrame(HWND window, RECT& frame) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
  static const GetAttribute get = [] {
    HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dwm) dwm = LoadLibraryW(L"dwmapi.dll");  // systems without the search flags
    return dwm ? reinterpret_cast<GetAttribute>(
                     reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
               : nullptr;
  }();
  return get && SUCCEEDED(get(window, kExtendedFrameBounds, &frame, sizeof frame));
}

// The window's rectangle and the insets of its visible frame, as it is shown now.
void ReadWindow(HWND window, Box& box, Edges& insets) {
  RECT wr{};
  GetWindowRect(window, &wr);
  box = {wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top};
  RECT fr{};
  insets = VisibleFrame(window, fr) ? FrameInsets(EdgesOf(wr), EdgesOf(fr)) : Edges{};
}

bool IsShellWindow(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  wchar_t cls[64];
  int n = GetClassNameW(window, cls, 64);
  std::string ascii;
  for (int i = 0; i < n; ++i) ascii += cls[i] < 128 ? static_cast<char>(cls[i]) : '?';
  return IsShellWindowClass(ascii);
}

// Brings a maximized or minimized window to the normal state. A window minimized from the
// maximized state comes back maximized first, hence the second round.
void Restore(HWND window) {
  for (int i = 0; i < 2 && (IsIconic(window) || IsZoomed(window)); ++i)
    ShowWindow(window, SW_RESTORE);
}

}  // namespace

void PlaceForegroundWindow(const std::array<std::string, 5>& args) {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) return;
  HWND window = GetForegroundWindow();
  if (!window || window == taskbar || IsShellWindow(window)) return;

  // A minimized window is placed from the rectangle it has once restored.
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);

  PlacementInput in;
  in.args = args;
  ReadWindow(window, in.window, in.frameInsets);
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&in.monitors));
  in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT tr{};
  GetWindowRect(taskbar, &tr);
  in.taskbar = EdgesOf(tr);
  const Box frame = FrameTarget(in);

  // A maximized window moved as it is stays flagged maximized; in the normal state its
  // invisible borders may differ from the maximized ones, so they are read again.
  Edges insets = in.frameInsets;
  if (IsZoomed(window) || IsIconic(window)) {
    Restore(window);
    Box restored;
    ReadWindow(window, restored, insets);
  }
  const Box w = WindowAround(frame, insets);
  MoveWindow(window, w.left, w.top, w.width, w.height, TRUE);

  // A window that lands on a monitor of another scale resizes itself to that scale, and its
  // invisible borders change with it: a second move puts the frame where it belongs.
  Box moved;
  ReadWindow(window, moved, insets);
  const Box again = WindowAround(frame, insets);
  if (!(moved == again)) MoveWindow(window, again.left, again.top, again.width, again.height, TRUE);
}

}  // namespace fenstra
