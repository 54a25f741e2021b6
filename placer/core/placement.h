// Where Fenstra puts the foreground window: a pure computation on gathered values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fenstra {

struct Edges {  // left, top, right, bottom as the system reports a window rectangle
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Box {  // origin and size
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

// "left top width height", as the reports and the layout files write a rectangle.
std::string BoxWords(const Box& b);

struct PlacementInput {
  std::array<std::string, 5> args;  // positions 1 to 5, empty where absent
  Box window;                       // the foreground window's rectangle, as it is shown
  // How far the visible frame lies inside that rectangle on each side: the invisible resize
  // borders of Windows 10 and 11. All 0 where the frame is the rectangle.
  Edges frameInsets;
  std::vector<Box> monitors;        // full monitor rectangles, the main monitor first
  // The system's work area of each monitor, in the same order: the working area of every
  // monitor but entry 0, whose area comes from the taskbar rule. A monitor without an entry
  // here is worked on whole.
  std::vector<Box> workAreas;
  int32_t screenWidth = 0, screenHeight = 0;  // the primary display
  Edges taskbar;
  // Above 0: the frame size the window kept after a move, used in place of arguments 3 and 4
  // so that the positions are computed again from it.
  int32_t keptWidth = 0, keptHeight = 0;
};

// One monitor as the system reports it.
struct MonitorFacts {
  Box monitor;  // rcMonitor
  Box work;     // rcWork
  bool primary = false;
};

// The monitor list in Fenstra's order: the primary monitor first (it is the main monitor,
// "1"), the others in the order the system reported them. Fills monitors and workAreas.
void SetMonitors(PlacementInput& in, const std::vector<MonitorFacts>& reported);

inline constexpr uint8_t kNoMonitor = 255;

// The insets of a visible frame inside a window rectangle, or all 0 when the frame is not a
// non-empty rectangle within the window's (not reported, or a value that cannot be right).
Edges FrameInsets(const Edges& window, const Edges& frame);

// The invisible borders a maximized window has once restored, from those it has now. Maximized,
// the whole sizing frame lies outside the visible frame on every side; restored, the system
// draws `visibleBorder` pixels of it as the window's outline, and under a caption none of it lies
// above the frame. A window that shows no borders now (no desktop window manager) has none then.
Edges RestoredInsets(const Edges& maximized, int32_t visibleBorder, bool hasCaption);

// The visible frame of a window rectangle, and the window rectangle around a visible frame.
Box FrameOf(const Box& window, const Edges& insets);
Box WindowAround(const Box& frame, const Edges& insets);

// The monitor the window is on: the highest-numbered one holding its top-left corner;
// failing that the one sharing the most area with it, else the nearest (a maximized
// window's corner sits a few pixels outside its monitor). kNoMonitor for an empty list.
uint8_t CurrentMonitor(const Box& window, const std::vector<Box>& monitors);

// The index of the monitor the window goes to (argument 5 and the current monitor), or -1
// for an empty monitor list.
int TargetMonitor(const PlacementInput& in);

// A monitor's working area: on the main monitor (entry 0) the part the taskbar leaves free,
// on the others the system's work area.
Box WorkingArea(const PlacementInput& in, size_t index);

// Where the visible frame goes, in the same coordinates: every rule works on the frame (its
// corner picks the current monitor, "x" keeps its position or size). Nothing when the
// computation fails.
std::optional<Box> ComputeFramePlacement(const PlacementInput& in);

// The frame's place, or on failure the fallback: the frame's corner at the primary display's
// corner, its size unchanged.
Box FrameTarget(const PlacementInput& in);

// The window rectangle for the move: ComputeFramePlacement with the insets added back on each
// side. Nothing when the computation fails.
std::optional<Box> ComputePlacement(const PlacementInput& in);

// What a window is like after the first move, for the decision on a second one.
struct AfterMove {
  Box window;     // its rectangle now
  Edges insets;   // its invisible borders now
  uint32_t dpi = 0;
};

// The window rectangle of a second move, or nothing when one would not help. `frame` is the
// frame the first move asked for (computed from `in`), `insetsUsed` and `dpiBefore` what the
// first move assumed. When the scale or the borders changed on the way the frame is asked for
// again with the new borders. When the window kept a frame larger than a positive size asked
// for (its minimum size), the positions are computed again from the size it kept, so that
// "r", "b" and "c" still hold; a window already there is not moved again.
std::optional<Box> SecondMove(const PlacementInput& in, const Box& frame, const Edges& insetsUsed,
                              uint32_t dpiBefore, const AfterMove& after);

}  // namespace fenstra
