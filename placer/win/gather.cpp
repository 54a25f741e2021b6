#include "gather.h"

#include <windows.h>
#include <tlhelp32.h>

#include <map>
#include <string>
#include <vector>

#include "placement.h"
#include "report.h"
#include "usage_text.h"
#include "wide_text.h"
#include "window_rules.h"

namespace fenstra {
namespace {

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

template <typename F>
F LoadSystemFunction(const wchar_t* dll, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(SystemFunction(dll, name)));
}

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

// The window's scale (Windows 10 1607 on); 0 where the system cannot say.
uint32_t DpiOf(HWND window) {
  static const auto get = LoadSystemFunction<WindowDpi>(L"user32.dll", "GetDpiForWindow");
  return get ? get(window) : 0;
}

// The window's rectangle and the insets of its visible frame, as it is shown now.
void ReadWindow(HWND window, Box& box, Edges& insets) {
  RECT wr{};
  GetWindowRect(window, &wr);
  box = {wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top};
  RECT fr{};
  insets = VisibleFrame(window, fr) ? FrameInsets(EdgesOf(wr), EdgesOf(fr)) : Edges{};
}

std::string ClassOf(HWND window) {
  wchar_t cls[256];
  const int n = GetClassNameW(window, cls, 256);
  std::string ascii;
  for (int i = 0; i < n; ++i) ascii += cls[i] < 128 ? static_cast<char>(cls[i]) : '?';
  return ascii;
}

// The system's letter case rules, for matching titles in any script.
std::string FoldCase(const std::string& s) {
  std::wstring w = Widen(s);
  if (!w.empty()) CharLowerBuffW(&w[0], static_cast<DWORD>(w.size()));
  return Narrow(w);
}

// Reads the text the system keeps for a window of another process: no message is sent.
std::string TitleOf(HWND window) {
  wchar_t text[512];
  const int n = GetWindowTextW(window, text, 512);
  return Narrow(std::wstring(text, n > 0 ? static_cast<size_t>(n) : 0));
}

// None of these calls sends the window a message, so a window that does not answer cannot
// hold Fenstra here.
WindowFacts FactsOf(HWND window) {
  WindowFacts f;
  f.className = ClassOf(window);
  f.desktop = window == GetDesktopWindow() || window == GetShellWindow();
  f.visible = IsWindowVisible(window) != 0;
  f.cloaked = IsCloaked(window);
  f.hung = IsHungAppWindow(window) != 0;
  f.hasOwner = GetWindow(window, GW_OWNER) != nullptr;
  f.title = TitleOf(window);
  return f;
}

// The image names of the running processes by id, from one snapshot.
std::map<DWORD, std::string> ProcessNames() {
  std::map<DWORD, std::string> names;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return names;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry))
    names[entry.th32ProcessID] = Narrow(entry.szExeFile);
  CloseHandle(snap);
  return names;
}

BOOL CALLBACK AddTopLevel(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// The window the query names, looked for once. EnumWindows goes through the top-level windows
// from the top of the Z-order down.
HWND FindQueried(const WindowQuery& query) {
  std::vector<HWND> windows;
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
  std::map<DWORD, std::string> names;
  if (!query.exe.empty()) names = ProcessNames();
  std::vector<WindowFacts> facts;
  facts.reserve(windows.size());
  for (HWND h : windows) {
    WindowFacts f = FactsOf(h);
    if (!query.exe.empty()) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      f.exe = names[pid];
    }
    facts.push_back(std::move(f));
  }
  const auto chosen = ChooseWindow(query, facts, FoldCase);
  return chosen ? windows[*chosen] : nullptr;
}

// Looks again every 100 ms until the window appears or the seconds are up.
HWND WaitForQueried(const WindowQuery& query, uint32_t seconds) {
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG{seconds} * 1000;
  for (;;) {
    if (HWND found = FindQueried(query)) return found;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(100);
  }
}

ShowState StateOf(HWND window) {
  return {IsIconic(window) != 0, IsZoomed(window) != 0, IsArranged(window)};
}

// Brings a maximized, minimized or snapped window to the normal state. A window minimized
// from the maximized or snapped state comes back in that state first, hence the second round.
void Restore(HWND window) {
  for (int i = 0; i < 2 && NeedsNormalState(StateOf(window)); ++i) ShowWindow(window, SW_RESTORE);
}

bool Move(HWND window, const Box& w) {
  return MoveWindow(window, w.left, w.top, w.width, w.height, TRUE) != 0;
}

// Everything the computation needs, read without changing the window.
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

int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args) {
  // A minimized window is placed from the rectangle it has once restored.
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  const PlacementInput in = Gather(window, taskbar, args);
  const Box frame = FrameTarget(in);

  // A maximized window moved as it is stays flagged maximized, a snapped one keeps its
  // pre-snap size for the next drag; in the normal state the invisible borders may differ,
  // so they are read again.
  Edges insets = in.frameInsets;
  if (NeedsNormalState(StateOf(window))) {
    Restore(window);
    Box restored;
    ReadWindow(window, restored, insets);
  }
  const uint32_t dpi = DpiOf(window);
  bool moved = Move(window, WindowAround(frame, insets));
  if (moved) {
    AfterMove after;
    ReadWindow(window, after.window, after.insets);
    after.dpi = DpiOf(window);
    if (auto again = SecondMove(in, frame, insets, dpi, after)) moved = Move(window, *again);
  }
  // A window of an elevated program refuses the move: say so.
  if (!moved) {
    MessageBeep(MB_ICONWARNING);
    return kExitRefused;
  }
  return kExitPlaced;
}

// The report goes where the caller reads: a redirected output, else the console Fenstra was
// started from, else a message box.
void Emit(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD type = out && out != INVALID_HANDLE_VALUE ? GetFileType(out) : FILE_TYPE_UNKNOWN;
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  const std::wstring wide = Widen(text);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      const BOOL done = WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      CloseHandle(console);
      FreeConsole();
      if (done) return;
    } else {
      FreeConsole();
    }
  }
  MessageBoxW(nullptr, wide.c_str(), Widen(kUsageCaption).c_str(), MB_OK);
}

int Report(HWND window, HWND taskbar, const std::array<std::string, 5>& args, const std::string& nothing) {
  ReportFacts r;
  r.nothing = nothing;
  if (window) {
    r.hasWindow = true;
    r.handle = reinterpret_cast<uintptr_t>(window);
    r.window = FactsOf(window);
    r.state = StateOf(window);
  }
  r.in = Gather(window, taskbar, args);
  Emit(ReportText(r));
  return kExitPlaced;
}

}  // namespace

int Run(const Options& options) {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  HWND window = nullptr;
  if (options.query.empty()) {
    window = GetForegroundWindow();
  } else {
    window = WaitForQueried(options.query, options.waitSeconds);
    if (!window) {
      if (options.print) Report(nullptr, taskbar, options.args, "no window matched");
      return kExitNoWindow;
    }
  }
  // Why nothing would move, in the words of the report; empty when the window is placed.
  const std::string nothing = [&]() -> std::string {
    if (!taskbar) return "no taskbar (the shell is not running)";
    if (!window) return "no window in the foreground";
    if (window == taskbar && options.query.empty()) return "the taskbar is in the foreground";
    return LeaveAloneReason(FactsOf(window));
  }();
  if (options.print) return Report(IsWindow(window) ? window : nullptr, taskbar, options.args, nothing);
  if (!nothing.empty()) return kExitPlaced;
  return Place(window, taskbar, options.args);
}

}  // namespace fenstra
