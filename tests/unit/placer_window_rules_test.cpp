#include <gtest/gtest.h>

#include <algorithm>

#include "report.h"
#include "version.h"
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

// The rules apply while choosing: a window they pass over never hides a placeable one behind it.
TEST(WindowRules, SkipThenChoose) {
  auto window = [](const char* cls, const char* title, const char* exe, void (*change)(WindowFacts&) = nullptr) {
    WindowFacts w;
    w.className = cls;
    w.title = title;
    w.exe = exe;
    w.visible = true;
    if (change) change(w);
    return w;
  };
  const std::vector<WindowFacts> z{
      window("Shell_TrayWnd", "", "explorer.exe"),
      window("TopLevelWindowForOverflowXamlIsland", "System tray overflow window.", "explorer.exe"),
      window("Windows.UI.Core.CoreWindow", "Start", "StartMenuExperienceHost.exe"),
      window("Windows.UI.Core.CoreWindow", "Search", "SearchHost.exe"),
      window("CabinetWClass", "Documents", "explorer.exe", [](WindowFacts& w) { w.hung = true; }),
      window("CabinetWClass", "Documents", "explorer.exe", [](WindowFacts& w) { w.toolWindow = true; }),
      window("#32770", "Documents", "explorer.exe", [](WindowFacts& w) { w.hasOwner = true; }),
      window("CabinetWClass", "Documents", "explorer.exe", [](WindowFacts& w) { w.cloaked = true; }),
      window("CabinetWClass", "Documents", "explorer.exe", [](WindowFacts& w) { w.visible = false; }),
      window("CabinetWClass", "Documents", "explorer.exe"),                                     // 9
      window("ApplicationFrameWindow", "Calculator", "ApplicationFrameHost.exe",
             [](WindowFacts& w) { w.alsoExes = {"CalculatorApp.exe"}; }),                       // 10
      window("ConsoleWindowClass", "C:\\Windows\\system32\\cmd.exe", "conhost.exe",
             [](WindowFacts& w) { w.alsoExes = {"cmd.exe", "python.exe"}; }),                   // 11
      window("Progman", "Program Manager", "explorer.exe"),
  };
  struct Row {
    const char* name;
    fenstra::WindowQuery query;
    std::optional<size_t> want;
    std::vector<size_t> skipped;
  } rows[] = {
      {"the program of the taskbar: its window behind the shell's", {"", "", "explorer.exe"}, 9,
       {0, 1, 4, 5, 6, 7, 8}},
      {"a title: hung, tool, owned, cloaked and hidden ones passed over", {"Documents", "", ""}, 9, {4, 5, 6, 7, 8}},
      {"the Start and search hosts are the shell's", {"", "Windows.UI.Core.CoreWindow", ""}, std::nullopt, {2, 3}},
      {"the shell's classes only: nothing left", {"", "Shell_TrayWnd", ""}, std::nullopt, {0}},
      {"a Store app by its own program", {"", "", "calculatorapp.exe"}, 10, {}},
      {"a Store app by its frame's program", {"", "", "ApplicationFrameHost.exe"}, 10, {}},
      {"a console program by name", {"", "", "cmd.exe"}, 11, {}},
      {"any program in the console", {"", "", "python.exe"}, 11, {}},
      {"the console host itself", {"", "", "conhost.exe"}, 11, {}},
      {"the program with the class: both must hold", {"", "CabinetWClass", "cmd.exe"}, std::nullopt, {}},
  };
  for (const auto& r : rows) {
    std::vector<fenstra::SkippedWindow> skipped;
    EXPECT_EQ(fenstra::ChooseWindow(r.query, z, nullptr, &skipped), r.want) << r.name;
    std::vector<size_t> indexes;
    for (const auto& s : skipped) indexes.push_back(s.index);
    EXPECT_EQ(indexes, r.skipped) << r.name;
  }
  std::vector<fenstra::SkippedWindow> skipped;
  fenstra::ChooseWindow({"Documents", "", ""}, z, nullptr, &skipped);
  std::vector<std::string> reasons;
  for (const auto& s : skipped) reasons.push_back(s.reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{"the window does not respond", "a tool window", "an owned window",
                                               "the window is cloaked", "the window is hidden"}));
  // In front, an owned window or a tool window is placed as it is today; the shell's never.
  EXPECT_FALSE(LeaveAlone(z[5]));
  EXPECT_FALSE(LeaveAlone(z[6]));
  EXPECT_TRUE(LeaveAlone(z[2]));
}

TEST(WindowRules, WildcardMatch) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"Untitled - Notepad", "untitled - notepad", true},
      {"Untitled", "Untitled - Notepad", false},  // the whole text
      {"*Notepad", "Untitled - Notepad", true},
      {"*notepad*", "notes.txt - Notepad++ [admin]", true},
      {"?otepad", "Notepad", true},
      {"?otepad", "otepad", false},
      {"N*d", "Nd", true},
      {"*a*b*c", "xaybzc", true},
      {"*a*b*c", "xaybz", false},
      {"*", "", true},
      {"", "", true},
      {"", "x", false},
      {"a**b", "ab", true},
      {"?", "\xc3\xa9", true},  // one character of two bytes
      {"??", "\xc3\xa9", false},
      {"*\xc3\xa9", "caf\xc3\xa9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(fenstra::WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(WindowRules, ShellWindowsAreKnownByClass) {
  for (const char* cls : {"Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd", "progman",
                          "SHELL_TRAYWND", "NotifyIconOverflowWindow", "TopLevelWindowForOverflowXamlIsland"})
    EXPECT_TRUE(fenstra::IsShellWindowClass(cls)) << cls;
  for (const char* exe : {"StartMenuExperienceHost.exe", "searchhost.exe", "SearchApp.exe", "SearchUI.exe"})
    EXPECT_TRUE(fenstra::IsShellHostProgram(exe)) << exe;
  for (const char* exe : {"", "explorer.exe", "StartMenuExperienceHost", "notepad.exe"})
    EXPECT_FALSE(fenstra::IsShellHostProgram(exe)) << exe;
  for (const char* cls : {"", "E2ETargetWnd", "Notepad", "Shell_TrayWnd ", "WorkerW2", "#32770"})
    EXPECT_FALSE(fenstra::IsShellWindowClass(cls)) << cls;
}

TEST(Report, SaysWhatWasSeenAndWhereItWouldGo) {
  fenstra::ReportFacts r;
  r.hasWindow = true;
  r.handle = 0x2005c;
  r.window.className = "Notepad";
  r.window.title = "Untitled - Notepad";
  r.window.visible = true;
  r.state.maximized = true;
  r.in.args = {"r", "t", "50%", "s2", ""};
  r.in.window = {93, 50, 814, 607};
  r.in.frameInsets = {7, 0, 7, 7};
  fenstra::SetMonitors(r.in, {{{1920, 0, 1280, 1024}, {1920, 0, 1280, 984}, false},
                              {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
  r.in.screenWidth = 1920;
  r.in.screenHeight = 1080;
  r.in.taskbar = {0, 1040, 1920, 1080};
  EXPECT_EQ(fenstra::ReportText(r),
            "Fenstra " FENSTRA_VERSION_TEXT " report: nothing was moved\r\n"
            "Window: 0x2005C\r\n"
            "  class: Notepad\r\n"
            "  text: Untitled - Notepad\r\n"
            "  rectangle: 93 50 814 607\r\n"
            "  visible frame: 100 50 800 600\r\n"
            "  state: maximized\r\n"
            "Monitors (left top width height):\r\n"
            "  1: 0 0 1920 1080, working area 0 0 1920 1040, main\r\n"
            "  2: 1920 0 1280 1024, working area 1920 0 1280 984\r\n"
            "Target monitor: 1\r\n"
            "Would move to: 953 0 974 527, visible frame 960 0 960 520\r\n");
  // A maximized window is moved with the borders it has once restored; the candidates passed
  // over are listed with their reasons, at most 20 lines of them.
  {
    fenstra::ReportFacts m = r;
    m.in.frameInsets = {8, 8, 8, 8};
    m.restoredInsets = fenstra::Edges{7, 0, 7, 7};
    for (uint64_t h = 1; h <= 2; ++h) {
      fenstra::SkippedReport s;
      s.handle = 0x100 + h;
      s.window.className = "Notepad";
      s.window.title = h == 1 ? "Untitled - Notepad" : std::string(100, 'x');
      s.window.exe = h == 1 ? "notepad.exe" : "";
      s.reason = h == 1 ? "the window does not respond" : "an owned window";
      m.skipped.push_back(s);
    }
    const std::string text = fenstra::ReportText(m);
    EXPECT_NE(text.find("Would move to: 953 0 974 527, visible frame 960 0 960 520\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  state: maximized\r\n"
                        "Skipped (2):\r\n"
                        "  0x101 Notepad \"Untitled - Notepad\" (notepad.exe): the window does not respond\r\n"
                        "  0x102 Notepad \"" + std::string(60, 'x') + "...\": an owned window\r\n"
                        "Monitors"),
              std::string::npos) << text;
    m.skipped.resize(25, m.skipped[0]);
    const std::string many = fenstra::ReportText(m);
    const size_t from = many.find("Skipped (25):"), to = many.find("Monitors");
    const std::string list = many.substr(from, to - from);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 21) << list;  // the heading and 20 lines
    EXPECT_NE(list.find("  and 6 more\r\n"), std::string::npos) << list;
  }
  r.nothing = "the window does not respond";
  r.window.hung = true;
  const std::string text = fenstra::ReportText(r);
  EXPECT_NE(text.find("  state: maximized, not responding\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 41), "Move: none, the window does not respond\r\n");
}
