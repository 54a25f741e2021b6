#include "report.h"

#include <cstdio>

#include "version.h"

namespace fenstra {
namespace {

std::string BoxText(const Box& b) {
  return std::to_string(b.left) + " " + std::to_string(b.top) + " " + std::to_string(b.width) + " " +
         std::to_string(b.height);
}

std::string StateText(const WindowFacts& w, const ShowState& s) {
  std::string t = s.minimized ? "minimized" : s.maximized ? "maximized" : s.arranged ? "snapped" : "normal";
  if (!w.visible) t += ", hidden";
  if (w.cloaked) t += ", cloaked";
  if (w.hung) t += ", not responding";
  if (w.hasOwner) t += ", owned";
  return t;
}

}  // namespace

std::string ReportText(const ReportFacts& r) {
  std::string s = "Fenstra " FENSTRA_VERSION_TEXT " report: nothing was moved\r\n";
  auto line = [&](const std::string& text) { s += text + "\r\n"; };
  if (r.hasWindow) {
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llX", static_cast<unsigned long long>(r.handle));
    line(std::string("Window: ") + handle);
    line("  class: " + r.window.className);
    line("  text: " + r.window.title);
    line("  rectangle: " + BoxText(r.in.window));
    line("  visible frame: " + BoxText(FrameOf(r.in.window, r.in.frameInsets)));
    line("  state: " + StateText(r.window, r.state));
  } else {
    line("Window: none");
  }
  line("Monitors (left top width height):");
  for (size_t i = 0; i < r.in.monitors.size(); ++i)
    line("  " + std::to_string(i + 1) + ": " + BoxText(r.in.monitors[i]) + ", working area " +
         BoxText(WorkingArea(r.in, i)) + (i == 0 ? ", main" : ""));
  if (!r.nothing.empty()) {
    line("Move: none, " + r.nothing);
    return s;
  }
  const int target = TargetMonitor(r.in);
  if (target >= 0) line("Target monitor: " + std::to_string(target + 1));
  const Box frame = FrameTarget(r.in);
  const bool computed = ComputeFramePlacement(r.in).has_value();
  line("Move to: " + BoxText(WindowAround(frame, r.in.frameInsets)) + ", visible frame " + BoxText(frame) +
       (computed ? "" : " (no monitor to measure from: the primary display's corner)") +
       // A run restores a minimized window before it reads it; a report changes nothing.
       (r.state.minimized ? " (from the minimized rectangle; a run restores the window first)" : ""));
  return s;
}

}  // namespace fenstra
