#include <gtest/gtest.h>

#include "window_rules.h"

using fenstra::LeaveAlone;
using fenstra::WindowFacts;

TEST(WindowRules, WhatIsLeftAlone) {
  auto facts = [](const char* cls, void (*change)(WindowFacts&)) {
    WindowFacts w;
    w.className = cls;
    w.visible = true;
    if (change) change(w);
    return w;
  };
  struct Row {
    const char* name;
    WindowFacts window;
    bool leftAlone;
  } rows[] = {
      {"a visible application window", facts("Notepad", nullptr), false},
      {"hidden: minimized to its tray icon", facts("Notepad", [](WindowFacts& w) { w.visible = false; }), true},
      {"cloaked: Start, another virtual desktop", facts("Notepad", [](WindowFacts& w) { w.cloaked = true; }), true},
      {"not responding", facts("Notepad", [](WindowFacts& w) { w.hung = true; }), true},
      {"the desktop window", facts("#32769", [](WindowFacts& w) { w.desktop = true; }), true},
      {"a taskbar by its class", facts("Shell_SecondaryTrayWnd", nullptr), true},
      {"the desktop by its class", facts("WorkerW", nullptr), true},
  };
  for (const auto& r : rows) EXPECT_EQ(LeaveAlone(r.window), r.leftAlone) << r.name;
  EXPECT_FALSE(fenstra::NeedsNormalState({}));
  EXPECT_TRUE(fenstra::NeedsNormalState({false, false, true}));  // snapped
}
