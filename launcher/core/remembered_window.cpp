#include "remembered_window.h"

#include "ascii_text.h"

namespace larkspan {
namespace {

bool InList(const std::vector<std::string>& list, const std::string& name) {
  for (const std::string& entry : list)
    if (AsciiEqualNoCase(name, entry)) return true;
  return false;
}

bool IsShellWindow(const WindowFacts& w) {
  return IsShellForegroundClass(w.className) || InList(ShellHostPrograms(), w.exe);
}

bool IsWorkWindow(const WindowFacts& w) {
  return w.visible && !w.cloaked && !w.minimized && !w.hasOwner && !w.toolWindow && !w.own &&
         !IsShellWindow(w);
}

}  // namespace

const std::vector<std::string>& ShellWindowClasses() {
  static const std::vector<std::string> classes = {
      "Shell_TrayWnd", "Shell_SecondaryTrayWnd",  // the taskbars
      "Progman", "WorkerW",                        // the desktop
      // The hidden-icons flyouts of Windows 10 and of Windows 11.
      "NotifyIconOverflowWindow", "TopLevelWindowForOverflowXamlIsland",
  };
  return classes;
}

const std::vector<std::string>& ShellHostPrograms() {
  // Their windows are of a class that apps use too: the program tells them.
  static const std::vector<std::string> programs = {
      "StartMenuExperienceHost.exe",  // Start, from Windows 10 1903
      "SearchHost.exe",               // Search on Windows 11
      "SearchApp.exe",                // Search from Windows 10 2004
      "SearchUI.exe",                 // Search and Start before that
      "ShellExperienceHost.exe",      // the shell's other flyouts (clock, action centre)
  };
  return programs;
}

bool IsShellForegroundClass(const std::string& className) {
  return InList(ShellWindowClasses(), className);
}

size_t RememberedWindow(const WindowFacts& foreground, const std::vector<WindowFacts>& zOrder) {
  if (!foreground.own && !IsShellWindow(foreground)) return kRememberForeground;
  for (size_t i = 0; i < zOrder.size(); ++i)
    if (IsWorkWindow(zOrder[i])) return i;
  return kRememberForeground;
}

}  // namespace larkspan
