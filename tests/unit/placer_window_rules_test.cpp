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

TEST(WindowRules, ChooseWindowByQuery) {
  auto window = [](const char* cls, const char* title, const char* exe) {
    WindowFacts w;
    w.className = cls;
    w.title = title;
    w.exe = exe;
    w.visible = true;
    return w;
  };
  std::vector<WindowFacts> z{
      window("ConsoleWindowClass", "C:\\Windows\\system32\\cmd.exe", "conhost.exe"),
      window("Notepad", "notes.txt - Notepad", "notepad.exe"),
      window("Notepad", "Untitled - Notepad", "notepad.exe"),
      window("E2ETargetWnd", "E2E Back", "e2e_testwin.exe"),
  };
  z.insert(z.begin(), window("Notepad", "Untitled - Notepad", "notepad.exe"));
  z[0].visible = false;  // hidden
  z.insert(z.begin(), window("Notepad", "Untitled - Notepad", "notepad.exe"));
  z[0].cloaked = true;   // on another virtual desktop
  z.insert(z.begin(), window("#32770", "Untitled - Notepad", "notepad.exe"));
  z[0].hasOwner = true;  // a dialog of it
  struct Row {
    const char* name;
    fenstra::WindowQuery query;
    std::optional<size_t> want;
  } rows[] = {
      {"title, whole text: the first a user can see", {"untitled - notepad", "", ""}, 5},
      {"title with a wildcard: the topmost", {"*notepad", "", ""}, 4},
      {"class", {"", "notepad", ""}, 4},
      {"program", {"", "", "NOTEPAD.EXE"}, 4},
      {"all must hold", {"Untitled*", "Notepad", "notepad.exe"}, 5},
      {"one part fails", {"Untitled*", "Edit", "notepad.exe"}, std::nullopt},
      {"behind the others", {"E2E Back", "", ""}, 6},
      {"a part of the text only", {"Untitled", "", ""}, std::nullopt},
      {"nothing matches", {"", "", "calc.exe"}, std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(fenstra::ChooseWindow(r.query, z), r.want) << r.name;
  // Letter case beyond A-Z through the system's folding.
  std::vector<WindowFacts> accented{window("A", "\xc3\x89T\xc3\x89", "a.exe")};  // "ÉTÉ"
  auto fold = [](const std::string& s) {
    std::string r = s;
    for (size_t i = 0; i + 1 < r.size(); ++i)
      if (r[i] == '\xc3' && r[i + 1] == '\x89') r[i + 1] = '\xa9';  // É to é
    return r;
  };
  const fenstra::WindowQuery lower{"\xc3\xa9t\xc3\xa9", "", ""};
  EXPECT_EQ(fenstra::ChooseWindow(lower, accented, fold), 0u);
  EXPECT_EQ(fenstra::ChooseWindow(lower, accented), std::nullopt);
}
