// The placement computation on any arguments, window, borders, monitors and taskbar: no
// undefined step (the sanitizers watch), the current monitor always a real index, and every
// result the 32-bit value that wrapping arithmetic on the same rules gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "placement.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  int32_t Int() {
    uint32_t v = 0;
    size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n, size -= n;
    // Mostly small values near real desktops, sometimes the extremes.
    switch (v & 3) {
      case 0: return static_cast<int32_t>(v) >> 20;
      case 1: return static_cast<int32_t>(v) >> 8;
      default: return static_cast<int32_t>(v);
    }
  }
  uint8_t Byte() {
    if (!size) return 0;
    --size;
    return *data++;
  }
  std::string Arg() {
    static const char* const kWords[] = {"", "l", "c", "r", "t", "b", "x", "n", "s2", "s3", "s4", "s5",
                                        "X", "S5", "0", "1", "2", "257", "-254", "$7fffffff",
                                        "-2147483648", "2147483647", "0x80000000", "0%", "50%",
                                        "33.3%", "100%", "100.0%", "12.5%", "100.1%", "5.%"};
    uint8_t k = Byte();
    if (k < 200) return kWords[k % (sizeof kWords / sizeof *kWords)];
    return std::to_string(Int());
  }
};

int64_t W(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r{data, size};
  fenstra::PlacementInput in;
  for (auto& a : in.args) a = r.Arg();
  in.window = {r.Int(), r.Int(), r.Int(), r.Int()};
  in.frameInsets = fenstra::FrameInsets(
      {in.window.left, in.window.top, static_cast<int32_t>(W(int64_t{in.window.left} + in.window.width)),
       static_cast<int32_t>(W(int64_t{in.window.top} + in.window.height))},
      {r.Int(), r.Int(), r.Int(), r.Int()});
  if (r.Byte() & 1) in.frameInsets = {r.Int(), r.Int(), r.Int(), r.Int()};  // even nonsense
  const size_t count = r.Byte() % 6;
  for (size_t i = 0; i < count; ++i) in.monitors.push_back({r.Int(), r.Int(), r.Int(), r.Int()});
  const size_t works = r.Byte() % 7;  // fewer, as many or more work areas than monitors
  for (size_t i = 0; i < works; ++i) in.workAreas.push_back({r.Int(), r.Int(), r.Int(), r.Int()});
  if (r.Byte() & 1) in.keptWidth = r.Int();
  if (r.Byte() & 1) in.keptHeight = r.Int();
  in.screenWidth = r.Int();
  in.screenHeight = r.Int();
  in.taskbar = {r.Int(), r.Int(), r.Int(), r.Int()};

  const fenstra::Box frame = fenstra::FrameOf(in.window, in.frameInsets);
  const uint8_t current = fenstra::CurrentMonitor(frame, in.monitors);
  if (in.monitors.empty() ? current != fenstra::kNoMonitor : current >= in.monitors.size()) abort();

  const auto placed = fenstra::ComputePlacement(in);
  const auto framed = fenstra::ComputeFramePlacement(in);
  if (placed.has_value() != framed.has_value()) abort();
  if (in.monitors.empty() && placed) abort();
  const fenstra::Box target = fenstra::FrameTarget(in);
  if (framed) {
    if (!(target == *framed)) abort();
    const fenstra::Edges& e = in.frameInsets;
    const fenstra::Box& f = *framed;
    const fenstra::Box& p = *placed;
    if (p.left != W(int64_t{f.left} - e.left) || p.top != W(int64_t{f.top} - e.top) ||
        p.width != W(int64_t{f.width} + e.left + e.right) ||
        p.height != W(int64_t{f.height} + e.top + e.bottom))
      abort();
  } else if (target.left != 0 || target.top != 0 || target.width != frame.width ||
             target.height != frame.height) {
    abort();
  }
  // A second move, for any state after the first; the working areas of every monitor.
  fenstra::AfterMove after{{r.Int(), r.Int(), r.Int(), r.Int()}, {r.Int(), r.Int(), r.Int(), r.Int()},
                           static_cast<uint32_t>(r.Int())};
  (void)fenstra::SecondMove(in, target, in.frameInsets, static_cast<uint32_t>(r.Int()), after);
  for (size_t i = 0; i < in.monitors.size(); ++i) (void)fenstra::WorkingArea(in, i);
    // The frame and the window around it are one another's inverse, wrapping included.
  if (!(fenstra::WindowAround(frame, in.frameInsets) == in.window)) abort();
  return 0;
}

// Undefined behaviour ends the run like a crash, so that a short CI run cannot pass over it.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
