#include "desktop_facts.h"

#include <vector>

#include "process_table.h"
#include "wide_text.h"

namespace fenstra {
namespace {

using DwmGetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
using WindowTest = BOOL(WINAPI*)(HWND);
using WindowDpi = UINT(WINAPI*)(HWND);

DwmGetAttribute DwmAttribute() {
  static const auto get = LoadSystemFunction<DwmGetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return get;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* list = reinterpret_cast<std::vector<MonitorFacts>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    const RECT& w = info.rcWork;
    list->push_back({{r.left, r.top, r.right - r.left, r.bottom - r.top},
                     {w.left, w.top, w.right - w.left, w.bottom - w.top},
                     (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

Edges EdgesOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The visible frame through the desktop window manager: where it is missing or refuses, the
// frame is taken to be the window rectangle.
bool VisibleFrame(HWND window, RECT& frame) {
  constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
  const auto get = DwmAttribute();
  return get && SUCCEEDED(get(window, kExtendedFrameBounds, &frame, sizeof frame));
}

bool IsCloaked(HWND window) {
  constexpr DWORD kCloaked = 14;  // DWMWA_CLOAKED
  DWORD cloaked = 0;
  const auto get = DwmAttribute();
  return get && SUCCEEDED(get(window, kCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// Snapped: Windows 10 1903 on. Treated as a state like maximized.
bool IsArranged(HWND window) {
  static const auto test = LoadSystemFunction<WindowTest>(L"user32.dll", "IsWindowArranged");
  return test && test(window);
}

std::string ClassOf(HWND window) {
  wchar_t cls[256];
  const int n = GetClassNameW(window, cls, 256);
  std::string ascii;
  for (int i = 0; i < n; ++i) ascii += cls[i] < 128 ? static_cast<char>(cls[i]) : '?';
  return ascii;
}

// Reads the text the system keeps for a window of another process: no message is sent (the
// length call would send one, so the buffer takes the longest text a window can have).
std::string TitleOf(HWND window) {
  constexpr int kLongest = 32767;
  static std::wstring text(kLongest + 1, L'\0');  // one buffer for the many windows of a look
  const int n = GetWindowTextW(window, &text[0], kLongest + 1);
  return Narrow(text.substr(0, n > 0 ? static_cast<size_t>(n) : 0));
}

}  // namespace

// A function that older systems lack, from a DLL of the system folder only: never from the
// folder Fenstra runs in, where anyone may have put a DLL of that name.
FARPROC SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
    // Windows 7 without the update that brought the search flags: the full path instead.
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, n) + L"\\" + dll;
    module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  return module ? GetProcAddress(module, name) : nullptr;
}

void ReadWindow(HWND window, Box& box, Edges& insets) {
  RECT wr{};
  GetWindowRect(window, &wr);
  box = {wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top};
  RECT fr{};
  insets = VisibleFrame(window, fr) ? FrameInsets(EdgesOf(wr), EdgesOf(fr)) : Edges{};
}

Edges NormalInsets(HWND window, const Edges& now) {
  if (!IsZoomed(window)) return now;
  // The outline the compositor draws (Windows 11); Windows 10 draws one pixel at every scale.
  constexpr DWORD kVisibleFrameBorderThickness = 37;  // DWMWA_VISIBLE_FRAME_BORDER_THICKNESS
  UINT border = 1;
  const auto get = DwmAttribute();
  if (get) {
    UINT reported = 0;
    if (SUCCEEDED(get(window, kVisibleFrameBorderThickness, &reported, sizeof reported))) border = reported;
  }
  const bool caption = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  return RestoredInsets(now, static_cast<int32_t>(border > 64 ? 64 : border), caption);
}

uint32_t DpiOf(HWND window) {
  static const auto get = LoadSystemFunction<WindowDpi>(L"user32.dll", "GetDpiForWindow");
  return get ? get(window) : 0;
}

WindowFacts NamesOf(HWND window, const ProcessTable& processes) {
  WindowFacts f;
  f.className = ClassOf(window);
  f.title = TitleOf(window);
  f.exe = processes.NameOf(ProcessOf(window));
  return f;
}

void AddStates(HWND window, WindowFacts& f) {
  f.desktop = window == GetDesktopWindow() || window == GetShellWindow();
  f.visible = IsWindowVisible(window) != 0;
  f.cloaked = IsCloaked(window);
  f.hung = IsHungAppWindow(window) != 0;
  f.hasOwner = GetWindow(window, GW_OWNER) != nullptr;
  f.toolWindow = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

WindowFacts FactsOf(HWND window, const ProcessTable& processes) {
  WindowFacts f = NamesOf(window, processes);
  AddStates(window, f);
  return f;
}

ShowState StateOf(HWND window) {
  return {IsIconic(window) != 0, IsZoomed(window) != 0, IsArranged(window)};
}

PlacementInput Gather(HWND window, HWND taskbar, const std::array<std::string, 5>& args) {
  PlacementInput in;
  in.args = args;
  ReadWindow(window, in.window, in.frameInsets);
  std::vector<MonitorFacts> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  SetMonitors(in, monitors);
  in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT tr{};
  if (taskbar) GetWindowRect(taskbar, &tr);
  in.taskbar = EdgesOf(tr);
  return in;
}

}  // namespace fenstra
