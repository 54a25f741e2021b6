#include "run.h"

#include <windows.h>

#include <string>

#include "desktop_facts.h"
#include "layout_commands.h"
#include "process_table.h"
#include "report_output.h"
#include "size_cycle.h"
#include "window_move.h"
#include "window_query.h"
#include "window_rules.h"

namespace fenstra {

int Run(const Options& options) {
  if (!options.saveFile.empty()) return SaveLayout(options);
  if (!options.restoreFile.empty()) return RestoreLayout(options);
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  HWND window = nullptr;
  bool appeared = false;
  std::vector<SkippedReport> skipped;
  if (options.query.empty()) {
    window = GetForegroundWindow();
  } else {
    QueryResult found = WaitForQueried(options.query, options.waitSeconds, options.print);
    window = found.window;
    appeared = found.appeared;
    skipped = std::move(found.skipped);
    if (!window) {
      if (options.print) Report(nullptr, taskbar, options.args, "no window matched", skipped);
      return kExitNoWindow;
    }
  }
  // Why nothing would move, in the words of the report; empty when the window is placed.
  const std::string nothing = [&]() -> std::string {
    if (!taskbar) return "no taskbar (the shell is not running)";
    if (!window) return "no window in the foreground";
    if (window == taskbar && options.query.empty()) return "the taskbar is in the foreground";
    return LeaveAloneReason(FactsOf(window, ProcessTable()));
  }();
  if (options.print)
    return Report(IsWindow(window) ? window : nullptr, taskbar, options.args, nothing, skipped);
  if (!nothing.empty()) return kExitPlaced;
  // /cycle reads its step from where the window is now.
  if (options.cycle) return Place(window, taskbar, CycleArguments(Gather(window, taskbar, options.args)), appeared);
  return Place(window, taskbar, options.args, appeared);
}

}  // namespace fenstra
