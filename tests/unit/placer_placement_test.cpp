#include <gtest/gtest.h>

#include "percent.h"
#include "placement.h"

using fenstra::Box;
using fenstra::ComputePlacement;
using fenstra::CurrentMonitor;
using fenstra::Edges;
using fenstra::PlacementInput;

namespace {

const Box kMain{0, 0, 1920, 1080};
const Box kRight{1920, 0, 1280, 1024};
const Edges kBottomBar{0, 1040, 1920, 1080};

PlacementInput Input(std::array<std::string, 5> args, Box window = {100, 50, 800, 600},
                     std::vector<Box> monitors = {kMain}, Edges taskbar = kBottomBar) {
  PlacementInput in;
  in.args = std::move(args);
  in.window = window;
  in.monitors = std::move(monitors);
  in.screenWidth = 1920;
  in.screenHeight = 1080;
  in.taskbar = taskbar;
  return in;
}

std::string Show(const std::optional<Box>& b) {
  if (!b) return "failure";
  return std::to_string(b->left) + "," + std::to_string(b->top) + "," + std::to_string(b->width) +
         "," + std::to_string(b->height);
}

struct Case {
  const char* name;
  PlacementInput in;
  const char* want;  // "left,top,width,height" or "failure"
};

void RunTable(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(Show(ComputePlacement(c.in)), c.want) << c.name;
}

}  // namespace

TEST(Placement, KeywordsNumbersAndRounding) {
  RunTable({
      {"centre halves", Input({"c", "c", "s2", "s2"}), "480,260,960,520"},
      {"right bottom quarters", Input({"r", "b", "s4", "s4"}), "1440,780,480,260"},
      {"centre top pixels", Input({"c", "t", "1024", "768"}), "448,0,1024,768"},
      {"left top alone fills work area", Input({"l", "t"}), "0,0,1920,1040"},
      {"nothing but one word", Input({"zz"}), "0,0,1920,1040"},
      {"thirds", Input({"l", "t", "s3", "s3"}), "0,0,640,346"},
      {"two thirds is a third doubled", Input({"l", "t", "s5", "s5"}), "0,0,1280,692"},
      {"s1 and words mean full size", Input({"0", "0", "s1", "full"}), "0,0,1920,1040"},
      {"keep size and position", Input({"x", "x", "x", "x"}), "100,50,800,600"},
      {"upper case keywords", Input({"R", "B", "S2", "X"}), "960,440,960,600"},
      {"numbers are offsets into the work area", Input({"-40", "$10", "0x20", "x30"}),
       "-40,16,32,48"},
      {"centre subtracts halves separately", Input({"c", "t", "101", "1"}), "910,0,101,1"},
      {"negative sizes go through unchanged", Input({"c", "c", "-100", "-50"}), "1010,545,-100,-50"},
      {"position words other than keywords are 0", Input({"t", "l", "10", "10"}), "0,0,10,10"},
      {"s5 on an odd width", [] {
         auto in = Input({"l", "t", "s5", "s2"}, {0, 0, 10, 10}, {{0, 0, 1001, 1000}}, {});
         in.screenWidth = 1001;
         in.screenHeight = 1000;
         return in;
       }(), "0,0,666,500"},
  });
}

TEST(Placement, TaskbarRows) {
  RunTable({
      {"top bar", Input({"0", "10", "800", "600"}, {}, {kMain}, {0, 0, 1920, 40}), "0,50,800,600"},
      {"left bar right bottom", Input({"r", "b", "800", "600"}, {}, {kMain}, {0, 0, 60, 1080}),
       "1120,480,800,600"},
      {"left bar centred", Input({"c", "c", "800", "600"}, {}, {kMain}, {0, 0, 60, 1080}),
       "590,240,800,600"},
      {"right bar", Input({"r", "t", "800", "600"}, {}, {kMain}, {1860, 0, 1920, 1080}),
       "1060,0,800,600"},
      {"hidden bottom bar takes its strip", Input({"l", "b", "10", "10"}, {}, {kMain},
                                                  {0, 1078, 1920, 1118}), "0,1068,10,10"},
      {"bar overhanging both ends still spans", Input({"l", "b", "10", "10"}, {}, {kMain},
                                                      {-2, 1040, 1922, 1082}), "0,1030,10,10"},
      {"top edge exactly at half the height matches nothing",
       Input({"l", "b", "10", "10"}, {}, {kMain}, {0, 540, 1920, 600}), "0,1070,10,10"},
      {"bar on another monitor matches nothing",
       Input({"l", "b", "10", "10"}, {}, {kMain, kRight}, {1920, 984, 3200, 1024}), "0,1070,10,10"},
      {"no correction away from entry 0",
       Input({"l", "b", "s2", "s2", "2"}, {}, {kMain, kRight}), "1920,512,640,512"},
  });
}

TEST(Placement, MonitorChoice) {
  const std::vector<Box> two{kMain, kRight};
  const std::vector<Box> above{kMain, {0, -1080, 1920, 1080}};
  RunTable({
      {"x carried to next monitor", Input({"x", "x", "x", "x", "n"}, {100, 50, 800, 600}, two),
       "2020,50,800,600"},
      {"monitor 2 without correction", Input({"l", "t", "s2", "s2", "2"}, {}, two),
       "1920,0,640,512"},
      {"past the last gives the last", Input({"l", "t", "10", "10", "9"}, {}, two), "1920,0,10,10"},
      {"0 gives the last", Input({"l", "t", "10", "10", "0"}, {}, two), "1920,0,10,10"},
      {"-254 gives the last", Input({"l", "t", "10", "10", "-254"}, {}, two), "1920,0,10,10"},
      {"257 wraps to entry 0", Input({"l", "t", "10", "10", "257"}, {}, two), "0,0,10,10"},
      {"next wraps to entry 0", Input({"x", "x", "x", "x", "n"}, {2000, 100, 800, 600}, two),
       "80,100,800,600"},
      {"monitor word keeps current", Input({"l", "t", "10", "10", "zz"}, {2000, 100, 8, 8}, two),
       "1920,0,10,10"},
      {"monitor above: numbered", Input({"0", "100", "800", "600", "2"}, {100, 100, 8, 8}, above),
       "0,-980,800,600"},
      {"monitor above: next", Input({"x", "x", "x", "x", "n"}, {100, 100, 800, 600}, above),
       "100,-980,800,600"},
      {"corner on both: the higher entry wins",
       Input({"x", "x", "x", "x"}, {10, 10, 5, 5}, {kMain, {0, 0, 100, 100}}), "10,10,5,5"},
      {"empty monitor list fails", Input({"c", "c"}, {}, {}), "failure"},
  });
}

// A maximized window starts a few pixels outside its monitor; it still belongs to the
// monitor it covers most rather than to no monitor at all.
TEST(Placement, MaximizedWindowKeepsItsMonitor) {
  const std::vector<Box> two{kMain, kRight};
  const Box maxMain{-8, -8, 1936, 1056};
  const Box maxRight{1912, -8, 1296, 1040};
  RunTable({
      {"single monitor centred", Input({"c", "c", "s2", "s2"}, maxMain), "480,260,960,520"},
      {"single monitor keep position", Input({"x", "x", "s2", "s2"}, maxMain), "-8,-8,960,520"},
      {"two monitors stays on main", Input({"c", "c", "s2", "s2"}, maxMain, two),
       "480,260,960,520"},
      {"two monitors keep position", Input({"x", "x", "s2", "s2"}, maxMain, two),
       "-8,-8,960,520"},
      {"two monitors next", Input({"x", "x", "x", "x", "n"}, maxMain, two), "1912,-8,1936,1056"},
      {"on the right monitor stays there", Input({"c", "c", "s2", "s2"}, maxRight, two),
       "2240,256,640,512"},
  });
}

TEST(CurrentMonitor, RectangleRuleWhenNoMonitorHoldsTheCorner) {
  const std::vector<Box> two{kMain, kRight};
  EXPECT_EQ(CurrentMonitor({-8, -8, 1936, 1056}, two), 0);
  EXPECT_EQ(CurrentMonitor({1912, -8, 1296, 1040}, two), 1);
  // Corner above the right monitor but most of the window on the main one.
  EXPECT_EQ(CurrentMonitor({1500, -100, 600, 300}, two), 0);
  // Touching nothing: the nearest, the lower index on a tie.
  EXPECT_EQ(CurrentMonitor({5000, 100, 10, 10}, two), 1);
  EXPECT_EQ(CurrentMonitor({1900, 2000, 40, 10}, two), 0);
  EXPECT_EQ(CurrentMonitor({-500, -500, 10, 10}, two), 0);
  EXPECT_EQ(CurrentMonitor({0, 0, 1, 1}, {}), fenstra::kNoMonitor);
}

TEST(Placement, ExtremeValuesWrapWithoutFailing) {
  RunTable({
      {"offset past int range", Input({"2147483647", "0", "10", "10"}, {}, {{5, 0, 100, 100}}, {}),
       "-2147483644,0,10,10"},
      {"smallest monitor number", Input({"l", "t", "1", "1", "-2147483648"}), "0,0,1,1"},
  });
}

// Windows 10 and 11 draw a window's frame inside invisible resize borders; the rules place the
// visible frame and the move adds the borders back.
namespace {
const fenstra::Edges kWin10{7, 0, 7, 7};

PlacementInput Framed(std::array<std::string, 5> args, Box window, std::vector<Box> monitors = {kMain},
                      fenstra::Edges insets = kWin10) {
  PlacementInput in = Input(std::move(args), window, std::move(monitors));
  in.frameInsets = insets;
  return in;
}
}  // namespace

TEST(Placement, VisibleFrameLandsOnTheComputedRectangle) {
  const std::vector<Box> two{kMain, kRight};
  const Box normal{93, 50, 814, 607};  // frame 100, 50, 800, 600
  RunTable({
      {"left half: frame flush with the work area", Framed({"l", "t", "s2"}, normal), "-7,0,974,1047"},
      {"right half: frame meets the left half at 960", Framed({"r", "t", "s2"}, normal),
       "953,0,974,1047"},
      {"bottom: frame touches the taskbar", Framed({"l", "b", "s2", "s2"}, normal), "-7,520,974,527"},
      {"centre uses the frame's size", Framed({"c", "c", "800", "600"}, normal), "553,220,814,607"},
      {"x keeps the frame's position and size", Framed({"x", "x", "x", "x"}, normal), "93,50,814,607"},
      {"x keeps the frame's position with a new size", Framed({"x", "x", "s2", "s2"}, normal),
       "93,50,974,527"},
      {"x carries the frame's distance to the next monitor",
       Framed({"x", "x", "x", "x", "n"}, normal, two), "2013,50,814,607"},
      // Snapped to the left edge of the second monitor: the window's corner lies on the first,
      // its visible corner on the second.
      {"visible corner picks the second monitor", Framed({"c", "c", "s2", "s2"}, {1913, 0, 654, 519}, two),
       "2233,256,654,519"},
      {"same window without insets stays on the first", Framed({"c", "c", "s2", "s2"}, {1913, 0, 654, 519},
                                                              two, {}), "480,260,960,520"},
      {"second monitor right half meets its edge", Framed({"r", "t", "s2", "s2", "2"}, normal, two),
       "2553,0,654,519"},
  });
}

TEST(Placement, FrameTargetAndFallback) {
  // A maximized window on Windows 10: the rectangle overhangs by 8, the frame is the work area.
  PlacementInput max = Framed({"l", "t", "s2"}, {-8, -8, 1936, 1056}, {kMain}, {8, 8, 8, 8});
  EXPECT_EQ(Show(fenstra::FrameTarget(max)), "0,0,960,1040");
  max.args = {"x", "x", "x", "x"};
  EXPECT_EQ(Show(fenstra::FrameTarget(max)), "0,0,1920,1040");
  // No monitor: the frame goes to the primary display's corner; the borders stay outside it.
  PlacementInput none = Framed({"c", "c"}, {93, 50, 814, 607}, {});
  EXPECT_EQ(Show(fenstra::FrameTarget(none)), "0,0,800,600");
  EXPECT_EQ(Show(fenstra::WindowAround(fenstra::FrameTarget(none), kWin10)), "-7,0,814,607");
  EXPECT_EQ(Show(fenstra::FrameTarget(Input({"c", "c"}, {100, 50, 800, 600}, {}))), "0,0,800,600");
}

// Halves and thirds of any work area meet without a seam and fill it, whatever the borders.
TEST(Placement, FramesTileEveryWorkArea) {
  const std::vector<Box> areas{{0, 0, 1920, 1080}, {-1280, -24, 1280, 1024}, {2560, 0, 1441, 901},
                               {-3, 7, 1001, 777}};
  const std::vector<fenstra::Edges> borders{{}, kWin10, {11, 1, 11, 11}, {8, 8, 8, 8}};
  for (const Box& area : areas)
    for (const auto& b : borders) {
      auto frame = [&](const char* x, const char* y, const char* w, const char* h) {
        PlacementInput in = Framed({x, y, w, h, "2"}, {0, 0, 300, 200}, {kMain, area}, b);
        auto p = ComputePlacement(in);
        return p ? fenstra::FrameOf(*p, b) : Box{};
      };
      const std::string at = Show(area) + " borders " + std::to_string(b.left);
      Box left = frame("l", "t", "s2", "s2"), right = frame("r", "t", "s2", "s2");
      Box bottom = frame("l", "b", "s3", "s3");
      EXPECT_EQ(left.left, area.left) << at;
      EXPECT_EQ(left.top, area.top) << at;
      EXPECT_EQ(right.left + right.width, area.left + area.width) << at;
      EXPECT_LE(left.left + left.width, right.left) << at;
      EXPECT_LE(right.left - (left.left + left.width), 1) << at;  // odd widths leave one pixel
      EXPECT_EQ(bottom.top + bottom.height, area.top + area.height) << at;
    }
}

TEST(Placement, FrameInsetsFromTheReportedFrame) {
  struct Row {
    const char* name;
    fenstra::Edges window, frame;
    const char* want;
  } rows[] = {
      {"Windows 10 borders", {93, 50, 907, 657}, {100, 50, 900, 650}, "7,0,7,7"},
      {"frame equals the window", {0, 0, 10, 10}, {0, 0, 10, 10}, "0,0,0,0"},
      {"frame not reported", {93, 50, 907, 657}, {0, 0, 0, 0}, "0,0,0,0"},
      {"frame outside the window", {93, 50, 907, 657}, {90, 50, 900, 650}, "0,0,0,0"},
      {"frame past the far edge", {93, 50, 907, 657}, {100, 50, 910, 650}, "0,0,0,0"},
      {"empty frame", {93, 50, 907, 657}, {100, 60, 100, 650}, "0,0,0,0"},
      {"huge window", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1, 1}, "0,0,0,0"},
  };
  for (const auto& r : rows) {
    auto e = fenstra::FrameInsets(r.window, r.frame);
    EXPECT_EQ(std::to_string(e.left) + "," + std::to_string(e.top) + "," + std::to_string(e.right) +
                  "," + std::to_string(e.bottom),
              r.want)
        << r.name;
  }
}

// A maximized window's borders (the whole sizing frame) against those it has once restored.
TEST(Placement, RestoredInsetsOfAMaximizedWindow) {
  struct Row {
    const char* name;
    fenstra::Edges maximized;
    int32_t visibleBorder;
    bool caption;
    const char* want;
  } rows[] = {
      {"96 DPI, captioned", {8, 8, 8, 8}, 1, true, "7,0,7,7"},
      {"144 DPI", {12, 12, 12, 12}, 1, true, "11,0,11,11"},
      {"192 DPI, a wider outline", {16, 16, 16, 16}, 2, true, "14,0,14,14"},
      {"no caption: the frame goes round", {8, 8, 8, 8}, 1, false, "7,7,7,7"},
      {"no borders shown (no compositor)", {0, 0, 0, 0}, 1, true, "0,0,0,0"},
      {"borders thinner than the outline", {1, 1, 0, 1}, 2, false, "0,0,0,0"},
      {"outline not reported", {8, 8, 8, 8}, 0, true, "8,0,8,8"},
      {"a negative outline counts as none", {8, 8, 8, 8}, -3, true, "8,0,8,8"},
  };
  for (const auto& r : rows) {
    auto e = fenstra::RestoredInsets(r.maximized, r.visibleBorder, r.caption);
    EXPECT_EQ(std::to_string(e.left) + "," + std::to_string(e.top) + "," + std::to_string(e.right) +
                  "," + std::to_string(e.bottom),
              r.want)
        << r.name;
  }
}

// Monitors and windows 2^31 pixels apart on both axes: the squared distances pass 2^64.
TEST(CurrentMonitor, NearestWithoutOverflow) {
  const Box farCorner{INT32_MIN, INT32_MIN, 1, 1};
  const Box farOneAxis{INT32_MIN, 2147483000, 1, 1};
  const Box window{2147483000, 2147483000, 10, 10};
  EXPECT_EQ(CurrentMonitor(window, {farCorner, farOneAxis}), 1);
  EXPECT_EQ(CurrentMonitor(window, {farOneAxis, farCorner}), 0);
  // Negative monitor sizes stretch the gap further still.
  EXPECT_EQ(CurrentMonitor(window, {{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, farCorner}), 1);
  EXPECT_EQ(Show(ComputePlacement(Input({"x", "x", "x", "x"}, window, {farCorner, farOneAxis}))),
            "2147483000,2147483000,10,10");
}

namespace {
// The main monitor with its taskbar at the bottom, a second one to its right with a secondary
// taskbar of 40 pixels at its bottom, and a third one above the main one with an application
// bar of 100 pixels docked at its left.
const fenstra::MonitorFacts kMainFacts{kMain, {0, 0, 1920, 1040}, true};
const fenstra::MonitorFacts kSecondTaskbar{kRight, {1920, 0, 1280, 984}, false};
const fenstra::MonitorFacts kAppBarLeft{{0, -1200, 1600, 1200}, {100, -1200, 1500, 1200}, false};

PlacementInput OnMonitors(std::array<std::string, 5> args, const std::vector<fenstra::MonitorFacts>& reported,
                          Box window = {100, 50, 800, 600}) {
  PlacementInput in = Input(std::move(args), window, {});
  fenstra::SetMonitors(in, reported);
  return in;
}
}  // namespace

TEST(Placement, PrimaryFirstAndEveryWorkArea) {
  // Reported with the primary in the middle: it becomes monitor 1, the others keep their order.
  const std::vector<fenstra::MonitorFacts> reported{kSecondTaskbar, kMainFacts, kAppBarLeft};
  PlacementInput order = OnMonitors({}, reported);
  ASSERT_EQ(order.monitors.size(), 3u);
  EXPECT_EQ(order.monitors[0], kMain);
  EXPECT_EQ(order.monitors[1], kRight);
  EXPECT_EQ(order.workAreas[2], kAppBarLeft.work);
  RunTable({
      {"main monitor keeps the taskbar rule", OnMonitors({"l", "b", "s2", "s2", "1"}, reported), "0,520,960,520"},
      // The main monitor's rcWork is not used: the taskbar rule decides there, as it always did.
      {"main monitor ignores its rcWork",
       OnMonitors({"l", "b", "10", "10", "1"}, {{kMain, {0, 0, 1000, 1000}, true}}), "0,1030,10,10"},
      {"secondary taskbar: b ends above it", OnMonitors({"l", "b", "s2", "s2", "2"}, reported),
       "1920,492,640,492"},
      {"secondary taskbar: full height stops at it", OnMonitors({"l", "t", "s1", "s1", "2"}, reported),
       "1920,0,1280,984"},
      {"application bar at the left: l starts right of it", OnMonitors({"l", "t", "s2", "s1", "3"}, reported),
       "100,-1200,750,1200"},
      {"application bar: r ends at the monitor's edge", OnMonitors({"r", "c", "500", "200", "3"}, reported),
       "1100,-700,500,200"},
      {"next monitor from the main one reaches the second", OnMonitors({"l", "t", "s2", "s2", "n"}, reported),
       "1920,0,640,492"},
      // Entry 0 takes the taskbar rule whichever monitor it is.
      {"no primary flag: the system's order", OnMonitors({"l", "t", "s2", "s2", "1"},
                                                        {{kRight, kRight, false}, {kMain, kMain, false}}),
       "1920,0,640,492"},
  });
}

TEST(Placement, SecondMoveOnlyWhenItHelps) {
  using fenstra::AfterMove;
  const fenstra::Edges none{};
  const fenstra::Edges borders{7, 0, 7, 7};
  struct Row {
    const char* name;
    std::array<std::string, 5> args;
    fenstra::Edges insetsBefore;
    uint32_t dpiBefore;
    AfterMove after;
    const char* want;  // the second move, or "failure" for none
  } rows[] = {
      {"landed where asked", {"r", "t", "s4", "s4"}, none, 96, {{1440, 0, 480, 260}, none, 96}, "failure"},
      {"a smaller size kept (a maximum size) is left", {"r", "t", "s4", "s4"}, none, 96,
       {{1440, 0, 300, 200}, none, 96}, "failure"},
      {"minimum size at the right: moved left by what it kept more", {"r", "t", "s4", "s4"}, none, 96,
       {{1440, 0, 600, 400}, none, 96}, "1320,0,600,400"},
      {"minimum size at the bottom", {"l", "b", "s4", "s4"}, none, 96, {{0, 780, 600, 400}, none, 96},
       "0,640,600,400"},
      {"minimum size centred", {"c", "c", "s4", "s4"}, none, 96, {{720, 390, 600, 400}, none, 96},
       "660,320,600,400"},
      {"minimum size at the left and top: already in place", {"l", "t", "s4", "s4"}, none, 96,
       {{0, 0, 600, 400}, none, 96}, "failure"},
      {"minimum width only", {"r", "b", "100", "300"}, none, 96, {{1820, 740, 150, 300}, none, 96},
       "1770,740,150,300"},
      {"negative size: once", {"c", "c", "-100", "-50"}, none, 96, {{1010, 545, 0, 0}, none, 96}, "failure"},
      {"zero size: once", {"r", "b", "0", "0"}, none, 96, {{1920, 1040, 120, 30}, none, 96}, "failure"},
      {"huge size refused: once", {"l", "t", "100000", "100000"}, none, 96, {{0, 0, 3000, 2000}, none, 96},
       "failure"},
      {"another scale on the way: always again", {"l", "t", "s2", "s2"}, borders, 96,
       {{-7, 0, 974, 527}, borders, 144}, "-7,0,974,527"},
      {"other borders on the way: the frame again", {"l", "t", "s2", "s2"}, borders, 96,
       {{-7, 0, 974, 527}, {11, 0, 11, 11}, 96}, "-11,0,982,531"},
      {"with borders, minimum size at the right", {"r", "t", "s4", "s4"}, borders, 96,
       {{1433, 0, 614, 407}, borders, 96}, "1313,0,614,407"},
  };
  for (const auto& r : rows) {
    PlacementInput in = Framed(r.args, {93, 50, 814, 607}, {kMain}, r.insetsBefore);
    const Box frame = fenstra::FrameTarget(in);
    EXPECT_EQ(Show(fenstra::SecondMove(in, frame, r.insetsBefore, r.dpiBefore, r.after)), r.want) << r.name;
  }
}

// Percent of the working area: (0, 0, 1920, 1040) on the main monitor, (1920, 0, 1280, 1024)
// on the second.
TEST(Placement, Percent) {
  const std::vector<Box> two{kMain, kRight};
  RunTable({
      {"left half", Input({"0%", "0%", "50%", "100%"}), "0,0,960,1040"},
      {"right half", Input({"50%", "0%", "50%", "100%"}), "960,0,960,1040"},
      {"quarter at a quarter", Input({"25%", "25%", "25%", "25%"}), "480,260,480,260"},
      {"one decimal", Input({"12.5%", "0%", "12.5%", "10%"}), "240,0,240,104"},
      {"percent size with a keyword position", Input({"r", "b", "25%", "50%"}), "1440,520,480,520"},
      {"percent position with a pixel size", Input({"10%", "10%", "300", "200"}), "192,104,300,200"},
      {"percent on the second monitor", Input({"50%", "50%", "50%", "50%", "2"}, {}, two), "2560,512,640,512"},
      {"100% and 0%", Input({"0%", "0%", "100%", "0%"}), "0,0,1920,0"},
      {"100.0% is 100", Input({"0%", "0%", "100.0%", "100%"}), "0,0,1920,1040"},
      {"any number of decimals, exactly", Input({"12.55%", "33.333333333333333333%", "33.33%", "10"}),
       "241,347,640,10"},
      {"a half rounds up", Input({"0.025%", "t", "10", "10"}), "0,0,10,10"},  // 0.48 px
      {"just past a half", Input({"0.02605%", "t", "10", "10"}), "1,0,10,10"},  // 0.50016 px
      // Not a percentage (the command line refuses it): read as not a number, so the default.
      {"over 100", Input({"l", "t", "100.1%", "150%"}), "0,0,1920,1040"},
      {"signed", Input({"+5%", "-5%", "10", "10"}), "0,0,10,10"},
      {"no digits", Input({"%", ".5%", "10", "10"}), "0,0,10,10"},
      {"a blank inside", Input({"5 %", "t", "10", "10"}), "0,0,10,10"},
  });
}

// Halves and thirds in percent meet without a gap or an overlap on odd work areas, and the
// last ends on the far edge.
TEST(Placement, PercentNeighboursMeet) {
  const std::vector<Box> areas{{0, 0, 1920, 1080}, {-1281, -23, 1281, 1023}, {2560, 0, 1441, 901},
                               {0, 0, 1, 1}, {0, 0, 7, 3}};
  for (const Box& area : areas) {
    auto place = [&](const char* x, const char* w) {
      return ComputePlacement(Input({x, "0%", w, "100%", "2"}, {0, 0, 10, 10}, {kMain, area})).value();
    };
    const std::string at = Show(area);
    const Box left = place("0%", "50%"), right = place("50%", "50%");
    EXPECT_EQ(left.left, area.left) << at;
    EXPECT_EQ(left.left + left.width, right.left) << at;
    EXPECT_EQ(right.left + right.width, area.left + area.width) << at;
    const Box t1 = place("0%", "33.3%"), t2 = place("33.3%", "33.3%"), t3 = place("66.6%", "33.4%");
    EXPECT_EQ(t1.left + t1.width, t2.left) << at;
    EXPECT_EQ(t2.left + t2.width, t3.left) << at;
    EXPECT_EQ(t3.left + t3.width, area.left + area.width) << at;
    EXPECT_EQ(place("0%", "100%").width, area.width) << at;
  }
}

TEST(Percent, Reader) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"0%", true}, {"100%", true}, {"33.33%", true}, {"12.5%", true}, {"100.000%", true},
      {"007%", true}, {"0.0000000000000000001%", true}, {"99.999999999999999999%", true},
      {"101%", false}, {"100.0001%", false}, {"1000%", false}, {"1e2%", false}, {"-0%", false},
      {"+5%", false}, {"%", false}, {".5%", false}, {"5.%", false}, {"5 %", false}, {" 5%", false},
      {"5%%", false}, {"5", false}, {"1.2.3%", false}, {"0x10%", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fenstra::ReadPercent(c.text).has_value(), c.ok) << c.text;
}

TEST(Percent, SharesRoundHalvesUpAndNeighboursMeet) {
  auto share = [](int32_t length, const char* text) { return fenstra::ShareOf(length, *fenstra::ReadPercent(text)); };
  EXPECT_EQ(share(1920, "33.33%"), 640);   // 639.936
  EXPECT_EQ(share(1920, "12.5%"), 240);
  EXPECT_EQ(share(1000, "0.05%"), 1);      // exactly a half: up
  EXPECT_EQ(share(1000, "0.0499999%"), 0);
  EXPECT_EQ(share(-1000, "0.05%"), 0);     // -0.5: up is toward 0
  EXPECT_EQ(share(-1000, "0.0500001%"), -1);
  EXPECT_EQ(share(INT32_MAX, "100%"), INT32_MAX);
  EXPECT_EQ(share(INT32_MIN, "100%"), INT32_MIN);
  EXPECT_EQ(share(7, "0%"), 0);
  const auto a = *fenstra::ReadPercent("33.3%"), b = *fenstra::ReadPercent("66.7%");
  EXPECT_EQ(fenstra::ShareOf(1001, fenstra::AddPercents(a, b)), 1001);
  EXPECT_EQ(fenstra::ShareOf(1001, fenstra::AddPercents(*fenstra::ReadPercent("99.99%"), *fenstra::ReadPercent("0.01%"))), 1001);
}
