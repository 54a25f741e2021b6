#include "remembered_window.h"

#include "ascii_text.h"

namespace larkspan {
namespace {

bool SameLetters(const std::string& a, const char* b) {
  return AsciiEqualNoCase(a, b);
}

bool IsWorkWindow(const WindowFacts& w) {
  return w.visible && !w.cloaked && !w.minimized && !w.hasOwner && !w.toolWindow && !w.own &&
         !IsShellForegroundClass(w.className);
}

}  // namespace

const std::vector<std::string>& ShellWindowClasses() {
  static const std::vector<std::string> classes = {
      "Shell_TrayWnd", "Shell_SecondaryTrayWnd",  // the taskbars
      "Progman", "WorkerW",                        // the desktop
      // The hidden-icons flyouts of Windows 10 and of Windows 11.
      "NotifyIconOverflowWindow", "TopLevelWindowForOverflowXamlIsland",
      // Start and Search: a top-level window of this class is one of the shell's hosts (an
      // app's own window of it sits inside its frame window).
      "Windows.UI.Core.CoreWindow",
  };
  return classes;
}

bool IsShellForegroundClass(const std::string& className) {
  for (const std::string& shell : ShellWindowClasses())
    if (SameLetters(className, shell.c_str())) return true;
  return false;
}

size_t RememberedWindow(const WindowFacts& foreground, const std::vector<WindowFacts>& zOrder) {
  if (!foreground.own && !IsShellForegroundClass(foreground.className)) return kRememberForeground;
  for (size_t i = 0; i < zOrder.size(); ++i)
    if (IsWorkWindow(zOrder[i])) return i;
  return kRememberForeground;
}

}  // namespace larkspan
