// The /print report: gathered, then written where the caller reads it.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "report.h"

namespace fenstra {

// Text goes where the caller reads: a redirected output, else the console Fenstra was started
// from, else a message box.
void Emit(const std::string& text);

// Reports on `window` (null: none) and where the arguments would put it; `nothing`, when not
// empty, says why nothing would move; `skipped` are the candidates a query passed over.
// Always kExitPlaced.
int Report(HWND window, HWND taskbar, const std::array<std::string, 5>& args, const std::string& nothing,
           std::vector<SkippedReport> skipped);

}  // namespace fenstra
