// Which window the launcher hands the foreground back to after a menu opened from the tray.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace larkspan {

// What the tray gathers about one top-level window.
struct WindowFacts {
  std::string className;
  std::string exe;          // the image name of the window's program ("explorer.exe")
  bool visible = false;
  bool cloaked = false;     // DWMWA_CLOAKED not 0: another virtual desktop, Start, a suspended app
  bool hasOwner = false;    // GW_OWNER: dialogs and palettes of another window
  bool toolWindow = false;  // WS_EX_TOOLWINDOW
  bool minimized = false;
  bool own = false;         // one of Larkspan's windows
};

// Returned when the foreground window itself is the one to remember.
inline constexpr size_t kRememberForeground = static_cast<size_t>(-1);

// A click on the tray makes the taskbar the foreground window before the menu opens. When the
// foreground is a window of the shell (by its class or its program) or one of the launcher's
// own, the window to remember is the first of `zOrder` (top-level windows, topmost first) that
// a user works in: visible, not cloaked, not minimized, without an owner, not a tool window,
// neither the shell's nor the launcher's. Otherwise, and when no window qualifies, the
// foreground itself.
size_t RememberedWindow(const WindowFacts& foreground, const std::vector<WindowFacts>& zOrder);

// The shell's own top-level window classes: the taskbars, the desktop, the hidden-icons
// flyouts; and the shell's programs all of whose windows are the shell's: the Start and
// search hosts. Fenstra keeps lists of its own that say the same.
const std::vector<std::string>& ShellWindowClasses();
const std::vector<std::string>& ShellHostPrograms();

// One of ShellWindowClasses, letter case aside: such windows take the foreground on a click
// on the taskbar, the flyout or the desktop, and are never the user's work.
bool IsShellForegroundClass(const std::string& className);

}  // namespace larkspan
