// Finds the window that /title:, /class: and /exe: name among the top-level windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "options.h"
#include "report.h"

namespace fenstra {

// The system's letter case rules, for matching titles in any script.
std::string FoldCase(const std::string& s);

// The top-level windows, from the top of the Z-order down.
std::vector<HWND> TopLevelWindows();

struct QueryResult {
  HWND window = nullptr;               // null when none matched
  std::vector<SkippedReport> skipped;  // the matching windows passed over, in Z-order
  bool appeared = false;               // found while waiting: it was not there at the first look
};

// The window the query names, looked for once.
QueryResult FindQueried(const WindowQuery& query);

// Waits until the window appears or the seconds are up (the last look's result then): on the
// system's window events, with a slow full look as the fallback. Without `listSkipped` a
// window that appears later comes without the list of those passed over.
QueryResult WaitForQueried(const WindowQuery& query, uint32_t seconds, bool listSkipped);

}  // namespace fenstra
