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
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    list->push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

}  // namespace

void PlaceForegroundWindow(const std::array<std::string, 5>& args) {
  HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
  if (!taskbar) return;
  HWND window = GetForegroundWindow();
  if (!window || window == taskbar) return;

  RECT wr{};
  GetWindowRect(window, &wr);
  PlacementInput in;
  in.args = args;
  in.window = {wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top};
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&in.monitors));
  in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT tr{};
  GetWindowRect(taskbar, &tr);
  in.taskbar = {tr.left, tr.top, tr.right, tr.bottom};

  if (auto p = ComputePlacement(in))
    MoveWindow(window, p->left, p->top, p->width, p->height, TRUE);
  else
    MoveWindow(window, 0, 0, in.window.width, in.window.height, TRUE);
}

}  // namespace fenstra
