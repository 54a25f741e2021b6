#include "layout_match.h"

#include <algorithm>
#include <cstdio>

#include "ascii.h"
#include "version.h"

namespace fenstra {
namespace {

bool SameProgram(const WindowKey& a, const WindowKey& b) {
  return EqualAsciiNoCase(a.program, b.program) && EqualAsciiNoCase(a.className, b.className);
}

// The offset of a span of `size` at `offset` in `from` free pixels, carried to `to` free
// pixels in proportion: 0 stays 0, the far edge stays the far edge.
int32_t Carry(int64_t offset, int64_t from, int64_t to) {
  if (from <= 0 || to <= 0) return 0;
  return static_cast<int32_t>(offset * to / from);
}

int32_t Clamp(int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::max(lo, std::min(v, hi))); }

}  // namespace

std::vector<size_t> MatchWindows(const std::vector<WindowKey>& saved, const std::vector<WindowKey>& live) {
  std::vector<size_t> match(saved.size(), kNotFound);
  std::vector<bool> taken(live.size(), false);
  // First every window whose title is the same, then the rest in Z-order, so that a window
  // whose title changed does not take one that another saved window names exactly.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t s = 0; s < saved.size(); ++s) {
      if (match[s] != kNotFound) continue;
      for (size_t l = 0; l < live.size(); ++l)
        if (!taken[l] && SameProgram(saved[s], live[l]) && (pass == 1 || saved[s].title == live[l].title)) {
          match[s] = l;
          taken[l] = true;
          break;
        }
    }
  return match;
}

bool MonitorPresent(const SavedMonitor& saved, const std::vector<MonitorFacts>& live) {
  return std::any_of(live.begin(), live.end(), [&](const MonitorFacts& m) { return m.monitor == saved.monitor; });
}

Box RestoredFrame(const Layout& layout, const SavedWindow& window, const std::vector<MonitorFacts>& live) {
  if (window.monitor >= layout.monitors.size() || live.empty()) return window.frame;
  const SavedMonitor& was = layout.monitors[window.monitor];
  if (MonitorPresent(was, live)) return window.frame;
  const auto primary = std::find_if(live.begin(), live.end(), [](const MonitorFacts& m) { return m.primary; });
  const Box& to = (primary != live.end() ? *primary : live.front()).work;
  const Box& from = was.work;
  Box f = window.frame;
  f.width = std::min(f.width, to.width);
  f.height = std::min(f.height, to.height);
  const int64_t freeFromX = int64_t{from.width} - window.frame.width, freeToX = int64_t{to.width} - f.width;
  const int64_t freeFromY = int64_t{from.height} - window.frame.height, freeToY = int64_t{to.height} - f.height;
  const int64_t left = to.left + Carry(int64_t{window.frame.left} - from.left, freeFromX, freeToX);
  const int64_t top = to.top + Carry(int64_t{window.frame.top} - from.top, freeFromY, freeToY);
  f.left = Clamp(left, to.left, int64_t{to.left} + to.width - f.width);
  f.top = Clamp(top, to.top, int64_t{to.top} + to.height - f.height);
  return f;
}

std::string RestoreReportText(const std::string& file, const std::vector<RestorePlan>& plans) {
  std::string s = "Fenstra " FENSTRA_VERSION_TEXT " layout " + file + ": nothing was moved\r\n";
  size_t n = 0;
  for (const RestorePlan& p : plans) {
    const SavedWindow& w = *p.saved;
    s += std::to_string(++n) + ". " + w.program + " " + w.className + " \"" + w.title + "\"\r\n";
    if (!p.found) {
      s += "  window: none\r\n";
      continue;
    }
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llX", static_cast<unsigned long long>(p.handle));
    s += std::string("  window: ") + handle + "\r\n";
    s += std::string("  would be: ") + StateName(w.state) + ", visible frame " + BoxWords(p.frame) + "\r\n";
  }
  return s;
}

}  // namespace fenstra
