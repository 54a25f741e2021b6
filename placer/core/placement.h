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

struct PlacementInput {
  std::array<std::string, 5> args;  // positions 1 to 5, empty where absent
  Box window;                       // the foreground window's rectangle
  std::vector<Box> monitors;        // full monitor rectangles, in enumeration order
  int32_t screenWidth = 0, screenHeight = 0;  // the primary display
  Edges taskbar;
};

inline constexpr uint8_t kNoMonitor = 255;

// The monitor the window is on: the highest-numbered one holding its top-left corner;
// failing that the one sharing the most area with it, else the nearest (a maximized
// window's corner sits a few pixels outside its monitor). kNoMonitor for an empty list.
uint8_t CurrentMonitor(const Box& window, const std::vector<Box>& monitors);

// The new rectangle, or nothing when the computation fails (the caller then falls
// back to moving the window to (0, 0) with its size unchanged).
std::optional<Box> ComputePlacement(const PlacementInput& in);

}  // namespace fenstra
