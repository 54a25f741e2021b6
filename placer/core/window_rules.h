// Which windows Fenstra leaves alone and in which state it finds them: decisions on facts
// the platform layer gathers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace fenstra {

struct WindowFacts {
  std::string className;
  bool desktop = false;  // the desktop window or the shell's window
  bool visible = false;
  bool cloaked = false;  // DWMWA_CLOAKED not 0: Start, Search, another virtual desktop, a suspended app
  bool hung = false;     // IsHungAppWindow: a move would wait until it answers
  bool hasOwner = false;  // GW_OWNER: a dialog or palette of another window
  std::string title;      // the window text
  std::string exe;        // the image name of its process, where the query asks for it
};

// The shell's windows, and windows a user cannot see or reach: hidden (an application
// minimized to its tray icon), cloaked or not answering. Nothing is done to them; the reason
// is said in the words of the report, empty for a window that is placed.
std::string LeaveAloneReason(const WindowFacts& w);
inline bool LeaveAlone(const WindowFacts& w) { return !LeaveAloneReason(w).empty(); }

// A window a user can place: neither left alone nor owned by another (a dialog, a palette).
inline bool IsPlaceable(const WindowFacts& w) { return !LeaveAlone(w) && !w.hasOwner; }

// How the window is shown when Fenstra finds it.
struct ShowState {
  bool minimized = false;
  bool maximized = false;
  bool arranged = false;  // snapped (IsWindowArranged)
};

// A maximized, minimized or snapped window is made normal before the move, so that the moved
// rectangle is its normal one and a later drag or restore does not bring back an older one.
inline bool NeedsNormalState(const ShowState& s) { return s.minimized || s.maximized || s.arranged; }

// Folds letter case beyond A-Z for matching (the system's rules); nothing to fold without it.
using CaseFold = std::function<std::string(const std::string&)>;

bool Matches(const WindowQuery& query, const WindowFacts& w, const CaseFold& fold = nullptr);

// The window the options name: the first of `zOrder` (top-level windows, topmost first) that a
// user can see and work in (visible, not cloaked, without an owner) and that matches every part
// of the query. Nothing when none does.
std::optional<size_t> ChooseWindow(const WindowQuery& query, const std::vector<WindowFacts>& zOrder,
                                   const CaseFold& fold = nullptr);

// Whole-text match of UTF-8 `text` against `pattern` with * (any run) and ? (one character),
// letter case ignored for A-Z; other characters compare as they are, so a caller that folds
// case beyond ASCII hands both in folded.
bool WildcardMatch(const std::string& pattern, const std::string& text);

// The shell's own top-level windows (the desktop and the taskbars), which Fenstra never moves;
// class names compare without regard to letter case, as the system's do.
bool IsShellWindowClass(const std::string& className);

}  // namespace fenstra
