// Which windows Fenstra leaves alone and in which state it finds them: decisions on facts
// the platform layer gathers.
#pragma once

#include <string>

namespace fenstra {

struct WindowFacts {
  std::string className;
  bool desktop = false;  // the desktop window or the shell's window
  bool visible = false;
  bool cloaked = false;  // DWMWA_CLOAKED not 0: Start, Search, another virtual desktop, a suspended app
  bool hung = false;     // IsHungAppWindow: a move would wait until it answers
};

// The shell's windows, and windows a user cannot see or reach: hidden (an application
// minimized to its tray icon), cloaked or not answering. Nothing is done to them.
bool LeaveAlone(const WindowFacts& w);

// How the window is shown when Fenstra finds it.
struct ShowState {
  bool minimized = false;
  bool maximized = false;
  bool arranged = false;  // snapped (IsWindowArranged)
};

// A maximized, minimized or snapped window is made normal before the move, so that the moved
// rectangle is its normal one and a later drag or restore does not bring back an older one.
inline bool NeedsNormalState(const ShowState& s) { return s.minimized || s.maximized || s.arranged; }

}  // namespace fenstra
