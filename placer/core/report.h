// The text of /print: what Fenstra saw and where it would put the window.
#pragma once

#include <cstdint>
#include <string>

#include "placement.h"
#include "window_rules.h"

namespace fenstra {

struct ReportFacts {
  bool hasWindow = false;
  uint64_t handle = 0;
  WindowFacts window;
  ShowState state;
  PlacementInput in;    // the window's rectangle and insets, the monitors, the taskbar
  std::string nothing;  // not empty: why nothing would move
};

// Lines parted by CR LF.
std::string ReportText(const ReportFacts& r);

}  // namespace fenstra
