// The desktop as a layout sees it: the monitors with their names and scales, and the windows
// a user can place, top of the Z-order first.
#pragma once

#include <windows.h>

#include <vector>

#include "layout_file.h"
#include "layout_match.h"
#include "placement.h"
#include "window_rules.h"

namespace fenstra {

struct LiveMonitor {
  HMONITOR handle = nullptr;
  SavedMonitor facts;
};

std::vector<LiveMonitor> ReadMonitors();
std::vector<MonitorFacts> MonitorFactsOf(const std::vector<LiveMonitor>& monitors);

struct LiveWindow {
  HWND handle = nullptr;
  WindowFacts facts;  // with the program's image name
  WindowKey key;  // the title in its one-line form, as the file keeps it
};

// The top-level windows a user can place (neither the shell's nor hidden, cloaked, hung,
// owned or a tool window), top of the Z-order first.
std::vector<LiveWindow> PlaceableWindows();

// The window's state, and its visible frame in the normal state in screen pixels, also while
// it is maximized or minimized.
WindowState StateNow(HWND window);
Box NormalFrame(HWND window);

// Puts the window in `state` with its normal frame at `frame`, without activating it where
// the system allows. False when the system refused (a program run as administrator).
bool PutWindow(HWND window, WindowState state, const Box& frame);

}  // namespace fenstra
