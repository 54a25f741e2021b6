#include <gtest/gtest.h>

#include "layout_file.h"
#include "layout_match.h"
#include "size_cycle.h"
#include "version.h"

using fenstra::Box;
using fenstra::Layout;
using fenstra::LayoutError;
using fenstra::MonitorFacts;
using fenstra::ReadLayout;
using fenstra::SavedWindow;
using fenstra::WindowKey;
using fenstra::WindowState;
using fenstra::kNotFound;

namespace {

Layout TwoMonitorLayout() {
  Layout l;
  l.monitors = {{"\\\\.\\DISPLAY1", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
                {"\\\\.\\DISPLAY2", {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, 144, false}};
  l.windows = {{"notepad.exe", "Notepad", "readme.txt - Notepad", WindowState::maximized, {2000, 50, 800, 600}, 1},
               {"app.exe", "AppWnd", "  spaced title, = and # kept  ", WindowState::minimized, {-5, 10, 300, 200}, 0},
               {"\xD0\xBF.exe", "Cls", "\xE6\x97\xA5\xE6\x9C\xAC", WindowState::normal, {10, 20, 30, 40}, 0}};
  return l;
}

std::string Words(const Box& b) {
  return std::to_string(b.left) + " " + std::to_string(b.top) + " " + std::to_string(b.width) + " " +
         std::to_string(b.height);
}

}  // namespace

TEST(LayoutFile, WrittenTextReadsBackTheSameLayout) {
  const Layout saved = TwoMonitorLayout();
  const std::string text = fenstra::LayoutText(saved);
  Layout back;
  LayoutError error;
  ASSERT_TRUE(ReadLayout(text, back, error)) << error.line << ": " << error.message;
  ASSERT_EQ(back.monitors.size(), 2u);
  ASSERT_EQ(back.windows.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.monitors[i].device, saved.monitors[i].device);
    EXPECT_EQ(back.monitors[i].monitor, saved.monitors[i].monitor);
    EXPECT_EQ(back.monitors[i].work, saved.monitors[i].work);
    EXPECT_EQ(back.monitors[i].dpi, saved.monitors[i].dpi);
    EXPECT_EQ(back.monitors[i].primary, saved.monitors[i].primary);
  }
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.windows[i].program, saved.windows[i].program);
    EXPECT_EQ(back.windows[i].className, saved.windows[i].className);
    EXPECT_EQ(back.windows[i].title, saved.windows[i].title);
    EXPECT_EQ(back.windows[i].state, saved.windows[i].state);
    EXPECT_EQ(back.windows[i].frame, saved.windows[i].frame);
    EXPECT_EQ(back.windows[i].monitor, saved.windows[i].monitor);
  }
  // A person reads it: one "name = value" per line, CR LF.
  EXPECT_NE(text.find("\r\n[window]\r\nprogram = notepad.exe\r\nclass = Notepad\r\n"
                      "title = readme.txt - Notepad\r\nstate = maximized\r\nframe = 2000 50 800 600\r\n"
                      "monitor = 2\r\n"),
            std::string::npos)
      << text;
}

TEST(LayoutFile, HandEditedFormsAreRead) {
  // Notepad's byte order mark, LF only, comments, blank lines, another letter case, monitors
  // after the windows, optional names left out.
  const std::string text =
      "\xEF\xBB\xBF; my desk\n\n[Window]\n  Program=code.exe\nCLASS = Chrome_WidgetWin_1\ntitle = a\tb.txt\t\n"
      "frame =  -1920   0 960 1040 \nmonitor = 2\n# state left out: normal\n"
      "[MONITOR]\nrectangle = 0 0 1920 1080\nworking area = 0 0 1920 1040\n"
      "[monitor]\nrectangle = -1920 0 1920 1080\nworking area = -1920 0 1920 1040\nprimary = YES\n";
  Layout l;
  LayoutError e;
  ASSERT_TRUE(ReadLayout(text, l, e)) << e.line << ": " << e.message;
  ASSERT_EQ(l.windows.size(), 1u);
  EXPECT_EQ(l.windows[0].program, "code.exe");
  // A tab typed into a title is a blank, as in the live titles it is compared with.
  EXPECT_EQ(l.windows[0].title, "a b.txt");
  EXPECT_EQ(l.windows[0].state, WindowState::normal);
  EXPECT_EQ(Words(l.windows[0].frame), "-1920 0 960 1040");
  EXPECT_EQ(l.windows[0].monitor, 1u);
  EXPECT_EQ(l.monitors[0].dpi, 96u);
  EXPECT_FALSE(l.monitors[0].primary);
  EXPECT_TRUE(l.monitors[1].primary);
  // Line breaks in a title cannot break the file: they are written as spaces.
  Layout one;
  one.monitors = {{"", {0, 0, 10, 10}, {0, 0, 10, 10}, 96, true}};
  one.windows = {{"a.exe", "C", "two\r\nlines\tand tab", WindowState::normal, {0, 0, 1, 1}, 0},
                 {"a.exe", "C", "\"quoted\"", WindowState::normal, {0, 0, 1, 1}, 0},
                 {"a.exe", "C", "\"half", WindowState::normal, {0, 0, 1, 1}, 0}};
  ASSERT_TRUE(ReadLayout(fenstra::LayoutText(one), l, e));
  EXPECT_EQ(l.windows[0].title, "two  lines and tab");
  EXPECT_EQ(l.windows[1].title, "\"quoted\"");
  EXPECT_EQ(l.windows[2].title, "\"half");
}

TEST(LayoutFile, ErrorsNameTheLine) {
  const std::string monitor = "[monitor]\nrectangle = 0 0 1920 1080\nworking area = 0 0 1920 1040\n";
  const std::string window = "[window]\nprogram = a.exe\nclass = A\nframe = 0 0 10 10\n";
  struct Row {
    const char* name;
    std::string text;
    size_t line;
    const char* says;
  } rows[] = {
      {"text before any section", "program = a.exe\n", 1, "before the first"},
      {"unknown section", monitor + "[windows]\n", 4, "unknown section [windows]"},
      {"unknown name", monitor + window + "colour = red\n", 8, "unknown name \"colour\""},
      {"no equals sign", monitor + "dpi 96\n", 4, "name = value"},
      {"a name twice", monitor + "dpi = 96\ndpi = 120\n", 5, "a second time"},
      {"three numbers for a rectangle", "[monitor]\nrectangle = 0 0 1920\n", 2, "\"rectangle\" cannot be"},
      {"five numbers", "[monitor]\nrectangle = 0 0 1920 1080 5\n", 2, "cannot be"},
      {"a negative width", monitor + "[window]\nframe = 0 0 -1 10\n", 5, "\"frame\" cannot be"},
      {"a number past 32 bits", "[monitor]\nrectangle = 0 0 4294967296 1\n", 2, "cannot be"},
      {"a word for a number", monitor + "dpi = lots\n", 4, "\"dpi\" cannot be \"lots\""},
      {"an unknown state", monitor + window + "state = snapped\n", 8, "\"state\" cannot be \"snapped\""},
      {"a monitor that is not there", monitor + window + "monitor = 2\n", 8, "there is no monitor 2"},
      {"monitor 0", monitor + window + "monitor = 0\n", 8, "cannot be \"0\""},
      {"a window without its monitor", monitor + window, 4, "no \"monitor\""},
      {"a window without its class", monitor + "[window]\nprogram = a.exe\nframe = 0 0 1 1\nmonitor = 1\n", 4,
       "no \"class\""},
      {"a monitor without its working area", "[monitor]\nrectangle = 0 0 1 1\n" + window, 1, "no \"working area\""},
      {"bytes that are not UTF-8", monitor + window + "title = caf\xE9\n", 8, "not UTF-8"},
      {"an overlong UTF-8 form", monitor + window + "title = \xC0\xAF\n", 8, "not UTF-8"},
      {"a cut UTF-8 character at the end", monitor + window + "title = \xE6\x97", 8, "not UTF-8"},
  };
  for (const Row& r : rows) {
    Layout l;
    LayoutError e;
    EXPECT_FALSE(ReadLayout(r.text, l, e)) << r.name;
    EXPECT_EQ(e.line, r.line) << r.name << ": " << e.message;
    EXPECT_NE(e.message.find(r.says), std::string::npos) << r.name << ": " << e.message;
  }
  Layout empty;
  LayoutError e;
  EXPECT_TRUE(ReadLayout("", empty, e)) << "an empty layout restores nothing";
}

TEST(LayoutMatch, SavedWindowsTakeLiveOnes) {
  auto keys = [](std::vector<std::string> titles, const char* program = "ed.exe", const char* cls = "Ed") {
    std::vector<WindowKey> k;
    for (auto& t : titles) k.push_back({program, cls, t});
    return k;
  };
  const auto N = kNotFound;
  struct Row {
    const char* name;
    std::vector<WindowKey> saved, live;
    std::vector<size_t> want;
  } rows[] = {
      {"same titles in another Z-order", keys({"a", "b", "c"}), keys({"c", "a", "b"}), {1, 2, 0}},
      {"a changed title takes what is left, not a window another names",
       keys({"old", "b"}), keys({"b", "new"}), {1, 0}},
      {"changed titles take the rest in Z-order", keys({"x", "y"}), keys({"p", "q"}), {0, 1}},
      {"two windows of one program with one title", keys({"t", "t"}), keys({"t", "t"}), {0, 1}},
      {"a window saved twice takes one live window", keys({"t", "t"}), keys({"t"}), {0, N}},
      {"a closed window is not found", keys({"a", "b"}), keys({"b"}), {N, 0}},
      {"no live windows", keys({"a"}), {}, {N}},
      {"the same title in another program is no match", keys({"a"}), keys({"a"}, "other.exe"), {N}},
      {"the same title in another class is no match", keys({"a"}), keys({"a"}, "ed.exe", "Other"), {N}},
      {"program and class in any letter case", keys({"a"}), keys({"a"}, "ED.EXE", "ed"), {0}},
      {"a title differing in letter case is a changed title, still taken",
       keys({"Doc"}), keys({"x", "doc"}, "ed.exe"), {0}},
  };
  for (const Row& r : rows) EXPECT_EQ(fenstra::MatchWindows(r.saved, r.live), r.want) << r.name;
  // Mixed programs: each keeps to its own.
  std::vector<WindowKey> saved{{"a.exe", "A", "1"}, {"b.exe", "B", "2"}, {"a.exe", "A", "3"}};
  std::vector<WindowKey> live{{"b.exe", "B", "9"}, {"a.exe", "A", "3"}, {"a.exe", "A", "7"}};
  EXPECT_EQ(fenstra::MatchWindows(saved, live), (std::vector<size_t>{2, 0, 1}));
}

TEST(LayoutMatch, AWindowOfAMonitorThatIsGone) {
  const Layout l = TwoMonitorLayout();  // monitor 2: (1920, 0, 1280, 1024), whole working area
  const std::vector<MonitorFacts> both{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                       {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, false}};
  const std::vector<MonitorFacts> one{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};
  // The primary listed second, as the system may report it.
  const std::vector<MonitorFacts> otherOrder{{{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}, false},
                                             {{0, 0, 1600, 900}, {0, 40, 1600, 860}, true}};
  auto on = [&](Box frame, size_t monitor, const std::vector<MonitorFacts>& live) {
    SavedWindow w;
    w.frame = frame;
    w.monitor = monitor;
    return Words(fenstra::RestoredFrame(l, w, live));
  };
  struct Row {
    const char* name;
    std::string got, want;
  } rows[] = {
      {"monitor still there: the frame as saved", on({2000, 50, 800, 600}, 1, both), "2000 50 800 600"},
      {"still there, off every monitor: as saved", on({5000, 50, 800, 600}, 1, both), "5000 50 800 600"},
      {"gone, at the left and top edges", on({1920, 0, 640, 512}, 1, one), "0 0 640 512"},
      {"gone, at the right and bottom edges", on({2560, 512, 640, 512}, 1, one), "1280 528 640 512"},
      {"gone, centred stays centred", on({2240, 256, 640, 512}, 1, one), "640 264 640 512"},
      {"gone, taller than the working area: shrunk into it", on({1920, 0, 1280, 1024}, 1, otherOrder),
       "0 40 1280 860"},
      {"gone, partly off its monitor: kept inside", on({3000, -100, 400, 300}, 1, one), "1520 0 400 300"},
      {"main monitor now elsewhere: onto the primary",
       on({100, 100, 800, 600}, 0, otherOrder), "71 99 800 600"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(LayoutMatch, PrintSaysWhatWouldHappen) {
  const Layout l = TwoMonitorLayout();
  std::vector<fenstra::RestorePlan> plans{{&l.windows[0], true, 0x1A2B, {2000, 50, 800, 600}},
                                          {&l.windows[1], false, 0, {}}};
  EXPECT_EQ(fenstra::RestoreReportText("desk.layout", plans),
            "Fenstra " FENSTRA_VERSION_TEXT " layout desk.layout: nothing was moved\r\n"
            "1. notepad.exe Notepad \"readme.txt - Notepad\"\r\n"
            "  window: 0x1A2B\r\n"
            "  would be: maximized, visible frame 2000 50 800 600\r\n"
            "2. app.exe AppWnd \"  spaced title, = and # kept  \"\r\n"
            "  window: none\r\n");
}

TEST(SizeCycle, RepeatedCommandStepsTheSize) {
  // Working area (0, 0, 1920, 1040) under a bottom taskbar; no invisible borders.
  auto next = [](std::array<std::string, 5> args, Box window) {
    fenstra::PlacementInput in;
    in.args = args;
    in.window = window;
    in.monitors = {{0, 0, 1920, 1080}};
    in.screenWidth = 1920;
    in.screenHeight = 1080;
    in.taskbar = {0, 1040, 1920, 1080};
    const auto a = fenstra::CycleArguments(in);
    return a[0] + " " + a[1] + " " + a[2] + " " + a[3];
  };
  struct Row {
    const char* name;
    std::string got, want;
  } rows[] = {
      {"from elsewhere: the command's own size", next({"l", "t", "s2"}, {100, 100, 800, 600}), "l t s2 "},
      {"at a half: two thirds", next({"l", "t", "s2"}, {0, 0, 960, 1040}), "l t s5 "},
      {"at two thirds: a third", next({"l", "t", "s2"}, {0, 0, 1280, 1040}), "l t s3 "},
      {"at a third: a half again", next({"l", "t", "s2"}, {0, 0, 640, 1040}), "l t s2 "},
      {"a third, nudged 10 pixels: the command's size", next({"l", "t", "s2"}, {10, 0, 640, 1040}), "l t s2 "},
      {"on the right edge the position holds", next({"r", "t", "s2"}, {640, 0, 1280, 1040}), "r t s3 "},
      {"a command of two thirds starts there", next({"l", "t", "s5"}, {0, 0, 960, 1040}), "l t s5 "},
      {"both sizes step together", next({"c", "c", "s2", "s2"}, {480, 260, 960, 520}), "c c s5 s5"},
      {"s4 does not cycle", next({"l", "t", "s4"}, {0, 0, 480, 1040}), "l t s4 "},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
  // The frame is what counts, not the rectangle with its invisible borders.
  fenstra::PlacementInput in;
  in.args = {"l", "t", "s2", "", ""};
  in.window = {-7, 0, 974, 1047};
  in.frameInsets = {7, 0, 7, 7};
  in.monitors = {{0, 0, 1920, 1080}};
  in.screenWidth = 1920;
  in.screenHeight = 1080;
  in.taskbar = {0, 1040, 1920, 1080};
  EXPECT_EQ(fenstra::CycleArguments(in)[2], "s5");
  EXPECT_FALSE(fenstra::HasCyclingSize({"l", "t", "s4", "x", ""}));
  EXPECT_TRUE(fenstra::HasCyclingSize({"l", "t", "", "S3", ""}));
}
