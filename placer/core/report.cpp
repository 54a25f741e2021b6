#include "report.h"

#include <cstdio>

#include "version.h"

namespace fenstra {
namespace {

std::string StateText(const WindowFacts& w, const ShowState& s) {
  std::string t = s.minimized ? "minimized" : s.maximized ? "maximized" : s.arranged ? "snapped" : "normal";
  if (!w.visible) t += ", hidden";
  if (w.cloaked) t += ", cloaked";
  if (w.hung) t += ", not responding";
  if (w.hasOwner) t += ", owned";
  return t;
}

std::string HandleText(uint64_t handle) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(handle));
  return text;
}

// A title as long as a browser tab's would make the line unreadable: its first characters.
std::string ShortTitle(const std::string& title) {
  constexpr size_t kMax = 60;
  if (title.size() <= kMax) return title;
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return title.substr(0, cut) + "...";
}

std::string SkippedLine(const SkippedReport& s) {
  std::string line = "  " + HandleText(s.handle) + " " + s.window.className + " \"" + ShortTitle(s.window.title) + "\"";
  if (!s.window.exe.empty()) line += " (" + s.window.exe + ")";
  return line + ": " + s.reason;
}

}  // namespace

std::string ReportText(const ReportFacts& r) {
  std::string s = "Fenstra " FENSTRA_VERSION_TEXT " report: nothing was moved\r\n";
  auto line = [&](const std::string& text) { s += text + "\r\n"; };
  if (r.hasWindow) {
    line("Window: " + HandleText(r.handle));
    line("  class: " + r.window.className);
    line("  text: " + r.window.title);
    line("  rectangle: " + BoxWords(r.in.window));
    line("  visible frame: " + BoxWords(FrameOf(r.in.window, r.in.frameInsets)));
    line("  state: " + StateText(r.window, r.state));
  } else {
    line("Window: none");
  }
  if (!r.skipped.empty()) {
    line("Skipped (" + std::to_string(r.skipped.size()) + "):");
    const size_t n = r.skipped.size();
    const size_t shown = n <= kMaxSkippedLines ? n : kMaxSkippedLines - 1;
    for (size_t i = 0; i < shown; ++i) line(SkippedLine(r.skipped[i]));
    if (shown < n) line("  and " + std::to_string(n - shown) + " more");
  }
  line("Monitors (left top width height):");
  for (size_t i = 0; i < r.in.monitors.size(); ++i)
    line("  " + std::to_string(i + 1) + ": " + BoxWords(r.in.monitors[i]) + ", working area " +
         BoxWords(WorkingArea(r.in, i)) + (i == 0 ? ", main" : ""));
  if (!r.nothing.empty()) {
    line("Move: none, " + r.nothing);
    return s;
  }
  const int target = TargetMonitor(r.in);
  if (target >= 0) line("Target monitor: " + std::to_string(target + 1));
  const Box frame = FrameTarget(r.in);
  const bool computed = ComputeFramePlacement(r.in).has_value();
  // The move goes around the frame with the borders the window has then, once restored.
  const Edges& insets = r.restoredInsets ? *r.restoredInsets : r.in.frameInsets;
  line("Would move to: " + BoxWords(WindowAround(frame, insets)) + ", visible frame " + BoxWords(frame) +
       (computed ? "" : " (no monitor to measure from: the primary display's corner)") +
       // A run restores a minimized window before it reads it; a report changes nothing.
       (r.state.minimized ? " (from the minimized rectangle; a run restores the window first)" : ""));
  return s;
}

}  // namespace fenstra
