// Putting a saved layout back: which live window each saved one takes, and where it goes on
// the monitors there are now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout_file.h"
#include "placement.h"

namespace fenstra {

// What identifies a window across a restart: its program, class and title.
struct WindowKey {
  std::string program;
  std::string className;
  std::string title;
};

inline constexpr size_t kNotFound = static_cast<size_t>(-1);

// For each saved window (top of the Z-order first) the index of the live window it takes, or
// kNotFound. Program and class must agree (letter case of A-Z ignored, as the system's names
// compare); a live window with the same title is taken first, and the saved windows left over
// then take the others in their Z-order (a document's title changes). No live window is
// taken twice.
std::vector<size_t> MatchWindows(const std::vector<WindowKey>& saved, const std::vector<WindowKey>& live);

// True when one of `live` has the saved monitor's rectangle: the saved frames still lie where
// they were meant to.
bool MonitorPresent(const SavedMonitor& saved, const std::vector<MonitorFacts>& live);

// Where a saved window's normal frame goes now. On a monitor still present: where it was. On
// one that is gone: at the same relative place in the primary monitor's working area (a
// window at the right edge stays at the right edge, one centred stays centred), its size kept
// and the frame then kept inside that working area.
Box RestoredFrame(const Layout& layout, const SavedWindow& window, const std::vector<MonitorFacts>& live);

// One line of /print with /restore: the saved window, the live one it would take and where.
struct RestorePlan {
  const SavedWindow* saved = nullptr;
  bool found = false;
  uint64_t handle = 0;
  Box frame;  // where the normal frame would go
};

// The report for /print /restore:, lines parted by CR LF.
std::string RestoreReportText(const std::string& file, const std::vector<RestorePlan>& plans);

}  // namespace fenstra
