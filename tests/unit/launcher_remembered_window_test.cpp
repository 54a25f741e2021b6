#include <gtest/gtest.h>

#include "remembered_window.h"

using larkspan::kRememberForeground;
using larkspan::RememberedWindow;
using larkspan::WindowFacts;

namespace {

// A window a user works in; each case spoils one fact.
WindowFacts Work(const char* cls = "Notepad") {
  WindowFacts w;
  w.className = cls;
  w.visible = true;
  return w;
}

template <typename F>
WindowFacts With(F change, const char* cls = "Notepad") {
  WindowFacts w = Work(cls);
  change(w);
  return w;
}

WindowFacts Own() {
  return With([](WindowFacts& w) { w.own = true; w.visible = false; }, "TForm1");
}

}  // namespace

TEST(RememberedWindow, Table) {
  const WindowFacts taskbar = Work("Shell_TrayWnd");
  struct Case {
    const char* name;
    WindowFacts foreground;
    std::vector<WindowFacts> zOrder;
    size_t want;
  } cases[] = {
      {"an application in front is kept", Work(), {Work("Other")}, kRememberForeground},
      {"a dialog in front is kept (the hotkey's rule)",
       With([](WindowFacts& w) { w.hasOwner = true; }), {Work()}, kRememberForeground},
      {"taskbar: the first work window below it", taskbar, {taskbar, Work("A"), Work("B")}, 1},
      {"second taskbar", Work("Shell_SecondaryTrayWnd"), {Work("A")}, 0},
      {"hidden-icons flyout", Work("NotifyIconOverflowWindow"), {Work("A")}, 0},
      {"Windows 11's hidden-icons flyout", Work("TopLevelWindowForOverflowXamlIsland"),
       {Work("TopLevelWindowForOverflowXamlIsland"), Work("A")}, 1},
      {"Start in front: the shell's by its program",
       With([](WindowFacts& w) { w.exe = "StartMenuExperienceHost.exe"; }, "Windows.UI.Core.CoreWindow"),
       {Work("A")}, 0},
      {"an app's window of the same class is the user's", Work("Windows.UI.Core.CoreWindow"),
       {Work("A")}, kRememberForeground},
      {"desktop Progman", Work("Progman"), {Work("A")}, 0},
      {"desktop WorkerW, any letter case", Work("workerw"), {Work("A")}, 0},
      {"one of the launcher's own windows", Own(), {Own(), Work("A")}, 1},
      {"skipped: hidden, cloaked, minimized, owned, tool window, own, shell",
       taskbar,
       {With([](WindowFacts& w) { w.visible = false; }),
        With([](WindowFacts& w) { w.cloaked = true; }),
        With([](WindowFacts& w) { w.minimized = true; }),
        With([](WindowFacts& w) { w.hasOwner = true; }),
        With([](WindowFacts& w) { w.toolWindow = true; }),
        With([](WindowFacts& w) { w.own = true; }),
        Work("Progman"), Work("WorkerW"), Work("NotifyIconOverflowWindow"), Work("Shell_TrayWnd"),
        Work("TopLevelWindowForOverflowXamlIsland"),
        With([](WindowFacts& w) { w.exe = "searchhost.exe"; }, "Windows.UI.Core.CoreWindow"),
        Work("Target")},
       12},
      {"nothing qualifies: the foreground as today", taskbar,
       {taskbar, With([](WindowFacts& w) { w.minimized = true; }), Work("Progman")}, kRememberForeground},
      {"empty list", taskbar, {}, kRememberForeground},
      {"a class that only starts like the taskbar's is an application", Work("Shell_TrayWndX"),
       {Work("A")}, kRememberForeground},
  };
  for (const auto& c : cases) EXPECT_EQ(RememberedWindow(c.foreground, c.zOrder), c.want) << c.name;
}
