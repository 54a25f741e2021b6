#include "layout_desktop.h"

#include <map>
#include <string>

#include "desktop_facts.h"
#include "process_table.h"
#include "wide_text.h"
#include "window_query.h"
#include "window_rules.h"

namespace fenstra {
namespace {

using MonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// The monitor's scale (Windows 8.1 on); 96 where the system cannot say.
uint32_t DpiOfMonitor(HMONITOR monitor) {
  static const auto get = LoadSystemFunction<MonitorDpi>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (get && SUCCEEDED(get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x > 0) return x;
  return 96;
}

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* list = reinterpret_cast<std::vector<LiveMonitor>*>(data);
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    LiveMonitor m;
    m.handle = monitor;
    m.facts.device = Narrow(info.szDevice);
    m.facts.monitor = BoxOf(info.rcMonitor);
    m.facts.work = BoxOf(info.rcWork);
    m.facts.dpi = DpiOfMonitor(monitor);
    m.facts.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    list->push_back(m);
  }
  return TRUE;
}

// WINDOWPLACEMENT keeps the normal place in workspace coordinates, which differ from the
// screen's by where the taskbars lie. A hidden top-level window of our own, placed in one and
// read in the other, converts as the system does, on whichever monitor the place lies.
class PlacementProbe {
 public:
  PlacementProbe()
      : window_(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)) {}
  ~PlacementProbe() {
    if (window_) DestroyWindow(window_);
  }
  PlacementProbe(const PlacementProbe&) = delete;
  PlacementProbe& operator=(const PlacementProbe&) = delete;

  // How far workspace coordinates lie from screen ones at a screen point.
  POINT OffsetAtScreen(int32_t left, int32_t top) {
    if (!window_ || !SetWindowPos(window_, nullptr, left, top, 100, 100, SWP_NOACTIVATE | SWP_NOZORDER))
      return {0, 0};
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window_, &wp)) return {0, 0};
    return {wp.rcNormalPosition.left - left, wp.rcNormalPosition.top - top};
  }
  // The same, at a point in workspace coordinates.
  POINT OffsetAtWorkspace(int32_t left, int32_t top) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.showCmd = SW_HIDE;
    wp.rcNormalPosition = {left, top, left + 100, top + 100};
    RECT r{};
    if (!window_ || !SetWindowPlacement(window_, &wp) || !GetWindowRect(window_, &r)) return {0, 0};
    return {left - r.left, top - r.top};
  }

 private:
  HWND window_;
};

// One probe for the run: made when first needed, gone with the process.
PlacementProbe& Probe() {
  static PlacementProbe probe;
  return probe;
}

}  // namespace

std::vector<LiveMonitor> ReadMonitors() {
  std::vector<LiveMonitor> list;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

std::vector<MonitorFacts> MonitorFactsOf(const std::vector<LiveMonitor>& monitors) {
  std::vector<MonitorFacts> out;
  for (const LiveMonitor& m : monitors) out.push_back({m.facts.monitor, m.facts.work, m.facts.primary});
  return out;
}

std::vector<LiveWindow> PlaceableWindows() {
  const ProcessTable processes;
  std::vector<LiveWindow> out;
  for (HWND h : TopLevelWindows()) {
    WindowFacts f = FactsOf(h, processes);
    if (!IsPlaceable(f)) continue;
    LiveWindow w;
    w.handle = h;
    w.facts = f;
    w.key = {w.facts.exe, f.className, OneLineText(f.title)};
    out.push_back(std::move(w));
  }
  return out;
}

WindowState StateNow(HWND window) {
  if (IsIconic(window)) return WindowState::minimized;
  if (IsZoomed(window)) return WindowState::maximized;
  return WindowState::normal;
}

Box NormalFrame(HWND window) {
  Box box;
  Edges insets;
  ReadWindow(window, box, insets);
  const WindowState state = StateNow(window);
  if (state == WindowState::normal) return FrameOf(box, insets);
  // Maximized or minimized: the place it has once restored, with the borders it has then; a
  // minimized one shows none to measure, so none are taken off.
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(window, &wp)) return FrameOf(box, insets);
  const RECT& n = wp.rcNormalPosition;
  const POINT off = Probe().OffsetAtWorkspace(n.left, n.top);
  const Box normal{n.left - off.x, n.top - off.y, n.right - n.left, n.bottom - n.top};
  return FrameOf(normal, state == WindowState::maximized ? NormalInsets(window, insets) : Edges{});
}

bool PutWindow(HWND window, WindowState state, const Box& frame) {
  // A window already in its state at its place is left as it is: no flicker, no cost.
  if (StateNow(window) == state && NormalFrame(window) == frame) return true;
  if (state == WindowState::minimized) {
    // Minimized at once, its restored place set, without being shown in between.
    Edges insets{};
    Box box;
    // The borders it has when normal, as NormalFrame takes them.
    if (StateNow(window) != WindowState::minimized) {
      ReadWindow(window, box, insets);
      insets = NormalInsets(window, insets);
    }
    const Box around = WindowAround(frame, insets);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp)) return false;
    const POINT off = Probe().OffsetAtScreen(around.left, around.top);
    wp.flags = 0;
    wp.showCmd = SW_SHOWMINNOACTIVE;
    wp.rcNormalPosition = {around.left + off.x, around.top + off.y, around.left + off.x + around.width,
                           around.top + off.y + around.height};
    if (SetWindowPlacement(window, &wp)) return true;
    // Some systems (Wine) set the placement of their own process's windows only: the window
    // is then put at its frame in the normal state and minimized from there.
    if (!PutWindow(window, WindowState::normal, frame)) return false;
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    return true;
  }
  // Normal at the frame first, so that a maximized window opens on the frame's monitor and
  // comes back there when restored; a snapped one too, or it would keep its older size for the
  // next drag. A window minimized from maximized comes back maximized first, hence the second
  // round.
  for (int i = 0; i < 2 && NeedsNormalState(StateOf(window)); ++i) ShowWindow(window, SW_SHOWNOACTIVATE);
  Box box;
  Edges insets;
  ReadWindow(window, box, insets);
  const Box around = WindowAround(frame, insets);
  if (!MoveWindow(window, around.left, around.top, around.width, around.height, TRUE)) return false;
  // On a monitor of another scale the borders change with the move, and a window that follows
  // the scale sizes itself anew: once more, with the borders it has there.
  Edges now;
  ReadWindow(window, box, now);
  if (!(FrameOf(box, now) == frame)) {
    const Box again = WindowAround(frame, now);
    MoveWindow(window, again.left, again.top, again.width, again.height, TRUE);
  }
  if (state == WindowState::maximized) {
    // The window takes the move in its own time (Wine hears of it from the X server later and
    // would take a late report of the old size for a restore): it answers once it has.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
    ShowWindow(window, SW_SHOWMAXIMIZED);
  }
  return true;
}

}  // namespace fenstra
