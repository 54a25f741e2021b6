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
  bool toolWindow = false;  // WS_EX_TOOLWINDOW: a floating toolbar, no taskbar button
  std::string title;      // the window text
  std::string exe;        // the image name of its process
  // Programs whose window this is too, though another process owns it: the app inside a
  // Store app's frame, the programs running in a console window.
  std::vector<std::string> alsoExes;
};

// The shell's top-level window classes: the taskbars, the desktop and both hidden-icons
// flyouts. A plain table, so that other lists of the same classes can be held against it.
const std::vector<std::string>& ShellWindowClasses();

// The shell's programs whose every top-level window belongs to the shell: the Start menu's
// and the search box's hosts.
const std::vector<std::string>& ShellHostPrograms();

// Class names and image names compare without regard to letter case, as the system's do.
bool IsShellWindowClass(const std::string& className);
bool IsShellHostProgram(const std::string& exe);

// The shell's windows, and windows a user cannot see or reach: hidden (an application
// minimized to its tray icon), cloaked or not answering. Nothing is done to them; the reason
// is said in the words of the report, empty for a window that is placed.
std::string LeaveAloneReason(const WindowFacts& w);
inline bool LeaveAlone(const WindowFacts& w) { return !LeaveAloneReason(w).empty(); }

// Why a window that matches a query is passed over while choosing: what LeaveAloneReason
// says, and also an owned window (a dialog or palette) or a tool window, which a user does not
// place as a window of its own. Empty for a window that may be chosen.
std::string SkipReason(const WindowFacts& w);

// A window a user can place, the one a query may choose: SkipReason passes it by.
inline bool IsPlaceable(const WindowFacts& w) { return SkipReason(w).empty(); }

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

// Every given part of the query holds; /exe: holds for the window's own program or any of
// alsoExes.
bool Matches(const WindowQuery& query, const WindowFacts& w, const CaseFold& fold = nullptr);

// A window that matched and was passed over, and why.
struct SkippedWindow {
  size_t index = 0;
  std::string reason;
};

// The window the options name: the first of `zOrder` (top-level windows, topmost first) that
// matches every part of the query and that SkipReason does not pass over. Nothing when none
// does. `skipped`, when given, gets the matching windows passed over on the way, in order.
std::optional<size_t> ChooseWindow(const WindowQuery& query, const std::vector<WindowFacts>& zOrder,
                                   const CaseFold& fold = nullptr,
                                   std::vector<SkippedWindow>* skipped = nullptr);

// Whole-text match of UTF-8 `text` against `pattern` with * (any run) and ? (one character),
// letter case ignored for A-Z; other characters compare as they are, so a caller that folds
// case beyond ASCII hands both in folded.
bool WildcardMatch(const std::string& pattern, const std::string& text);

// The console hosts: a console window belongs to one of them, not to the program in it.
bool IsConsoleHostProgram(const std::string& exe);

}  // namespace fenstra
