// The text of /print: what Fenstra saw and where it would put the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "placement.h"
#include "window_rules.h"

namespace fenstra {

// A window that matched the query and was passed over.
struct SkippedReport {
  uint64_t handle = 0;
  WindowFacts window;
  std::string reason;
};

inline constexpr size_t kMaxSkippedLines = 20;

struct ReportFacts {
  bool hasWindow = false;
  uint64_t handle = 0;
  WindowFacts window;
  ShowState state;
  PlacementInput in;    // the window's rectangle and insets, the monitors, the taskbar
  std::string nothing;  // not empty: why nothing would move
  // The borders the window has once restored, where it must be made normal before the move
  // (maximized or snapped): a run moves the rectangle around the frame with these.
  std::optional<Edges> restoredInsets;
  std::vector<SkippedReport> skipped;  // in Z-order; at most kMaxSkippedLines lines are shown
};

// Lines parted by CR LF.
std::string ReportText(const ReportFacts& r);

}  // namespace fenstra
