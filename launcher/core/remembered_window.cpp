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

bool IsShellForegroundClass(const std::string& className) {
  for (const char* shell : {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "NotifyIconOverflowWindow",
                            "Progman", "WorkerW"})
    if (SameLetters(className, shell)) return true;
  return false;
}

size_t RememberedWindow(const WindowFacts& foreground, const std::vector<WindowFacts>& zOrder) {
  if (!foreground.own && !IsShellForegroundClass(foreground.className)) return kRememberForeground;
  for (size_t i = 0; i < zOrder.size(); ++i)
    if (IsWorkWindow(zOrder[i])) return i;
  return kRememberForeground;
}

}  // namespace larkspan
