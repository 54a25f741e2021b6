// Any text either reads as a layout or is refused with a line inside it; a layout that reads
// is written and read back to the same layout (a save of a restored file loses nothing), and
// its windows match and map without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layout_file.h"
#include "layout_match.h"

namespace {

bool Same(const fenstra::Layout& a, const fenstra::Layout& b) {
  if (a.monitors.size() != b.monitors.size() || a.windows.size() != b.windows.size()) return false;
  for (size_t i = 0; i < a.monitors.size(); ++i) {
    const auto &x = a.monitors[i], &y = b.monitors[i];
    if (x.device != y.device || !(x.monitor == y.monitor) || !(x.work == y.work) || x.dpi != y.dpi ||
        x.primary != y.primary)
      return false;
  }
  for (size_t i = 0; i < a.windows.size(); ++i) {
    const auto &x = a.windows[i], &y = b.windows[i];
    if (x.program != y.program || x.className != y.className || x.title != y.title || x.state != y.state ||
        !(x.frame == y.frame) || x.monitor != y.monitor)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fenstra::Layout layout;
  fenstra::LayoutError error;
  if (!fenstra::ReadLayout(text, layout, error)) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (error.line == 0 || error.line > lines || error.message.empty()) abort();
    return 0;
  }
  fenstra::Layout again;
  if (!fenstra::ReadLayout(fenstra::LayoutText(layout), again, error) || !Same(layout, again)) abort();
  std::vector<fenstra::WindowKey> keys;
  for (const auto& w : layout.windows) keys.push_back({w.program, w.className, w.title});
  const auto match = fenstra::MatchWindows(keys, keys);
  std::vector<fenstra::MonitorFacts> one{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};
  for (size_t i = 0; i < match.size(); ++i) {
    if (match[i] == fenstra::kNotFound) abort();  // every window finds itself
    const fenstra::Box f = fenstra::RestoredFrame(layout, layout.windows[i], one);
    if (f.width < 0 || f.height < 0) abort();
  }
  return 0;
}
