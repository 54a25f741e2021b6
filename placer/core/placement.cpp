#include "placement.h"

#include <algorithm>
#include <cstdint>

#include "command_line.h"
#include "percent.h"

namespace fenstra {
namespace {

// Coordinates are 32-bit and wrap like the machine instead of overflowing.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

int64_t Gap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>({0, b0 - a1, a0 - b1});
}

// A gap between 32-bit rectangles is below 2^34, so its square needs more than 64 bits and
// the sum of two squares more still: an exact unsigned 128-bit value in two halves.
struct Wide {
  uint64_t hi = 0, lo = 0;
  bool operator<(const Wide& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
};

Wide Square(uint64_t v) {  // v < 2^63
  const uint64_t a = v >> 32, b = v & 0xFFFFFFFFu;
  const uint64_t mid = (a * b) << 1;  // a < 2^31, so no bit is lost
  Wide r{a * a + (mid >> 32), b * b};
  const uint64_t lo = r.lo + (mid << 32);
  r.hi += lo < r.lo;
  r.lo = lo;
  return r;
}

Wide Sum(const Wide& x, const Wide& y) {
  Wide r{x.hi + y.hi, x.lo + y.lo};
  r.hi += r.lo < x.lo;
  return r;
}

}  // namespace

Edges FrameInsets(const Edges& w, const Edges& f) {
  if (f.left >= f.right || f.top >= f.bottom) return {};
  if (f.left < w.left || f.top < w.top || f.right > w.right || f.bottom > w.bottom) return {};
  const int64_t l = int64_t{f.left} - w.left, t = int64_t{f.top} - w.top;
  const int64_t r = int64_t{w.right} - f.right, b = int64_t{w.bottom} - f.bottom;
  if (std::max({l, t, r, b}) > INT32_MAX) return {};
  return {static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
          static_cast<int32_t>(b)};
}

Edges RestoredInsets(const Edges& m, int32_t visibleBorder, bool hasCaption) {
  const int32_t border = std::max(visibleBorder, 0);
  auto less = [&](int32_t side) { return side > border ? side - border : 0; };
  return {less(m.left), hasCaption ? 0 : less(m.top), less(m.right), less(m.bottom)};
}

Box FrameOf(const Box& w, const Edges& in) {
  return {Wrap(int64_t{w.left} + in.left), Wrap(int64_t{w.top} + in.top),
          Wrap(int64_t{w.width} - in.left - in.right), Wrap(int64_t{w.height} - in.top - in.bottom)};
}

Box WindowAround(const Box& f, const Edges& in) {
  return {Wrap(int64_t{f.left} - in.left), Wrap(int64_t{f.top} - in.top),
          Wrap(int64_t{f.width} + in.left + in.right), Wrap(int64_t{f.height} + in.top + in.bottom)};
}

uint8_t CurrentMonitor(const Box& w, const std::vector<Box>& monitors) {
  const int count = static_cast<int>(std::min<size_t>(monitors.size(), kNoMonitor));
  for (int i = count - 1; i >= 0; --i) {
    const Box& m = monitors[i];
    if (m.left <= w.left && int64_t{w.left} < int64_t{m.left} + m.width && m.top <= w.top &&
        int64_t{w.top} < int64_t{m.top} + m.height)
      return static_cast<uint8_t>(i);
  }
  if (count == 0) return kNoMonitor;
  const int64_t wl = w.left, wt = w.top;
  const int64_t wr = wl + std::max(0, w.width), wb = wt + std::max(0, w.height);
  int best = -1;
  int64_t bestArea = 0;
  for (int i = 0; i < count; ++i) {
    const Box& m = monitors[i];
    int64_t area = Overlap(wl, wr, m.left, int64_t{m.left} + m.width) *
                   Overlap(wt, wb, m.top, int64_t{m.top} + m.height);
    if (area > bestArea) bestArea = area, best = i;
  }
  if (best >= 0) return static_cast<uint8_t>(best);
  Wide bestDist;
  for (int i = 0; i < count; ++i) {
    const Box& m = monitors[i];
    const uint64_t dx = static_cast<uint64_t>(Gap(wl, wr, m.left, int64_t{m.left} + m.width));
    const uint64_t dy = static_cast<uint64_t>(Gap(wt, wb, m.top, int64_t{m.top} + m.height));
    const Wide d = Sum(Square(dx), Square(dy));
    if (best < 0 || d < bestDist) bestDist = d, best = i;
  }
  return static_cast<uint8_t>(best);
}

int TargetMonitor(const PlacementInput& in) {
  const auto& mons = in.monitors;
  if (mons.empty()) return -1;
  const int last = static_cast<int>(std::min<size_t>(mons.size(), 256)) - 1;
  const uint8_t current = CurrentMonitor(FrameOf(in.window, in.frameInsets), mons);
  const std::string& arg = in.args[4];
  int target;
  if (IsKeyword(arg, "n")) {
    target = current == kNoMonitor ? 0 : current + 1;
    if (target > last) target = 0;
  } else {
    int32_t m = ArgToInt(arg, current == kNoMonitor ? 256 : current + 1);
    target = static_cast<uint8_t>(static_cast<uint32_t>(m) - 1u);
    if (target > last) target = last;
  }
  return target;
}

Box WorkingArea(const PlacementInput& in, size_t index) {
  const Box& monitor = in.monitors.at(index);
  if (index > 0) return index < in.workAreas.size() ? in.workAreas[index] : monitor;
  int32_t leftInset = 0, topInset = 0, widthCut = 0, heightCut = 0;
  const Edges& t = in.taskbar;
  const int32_t sw = in.screenWidth, sh = in.screenHeight;
  if (int64_t{t.left} + t.right == sw && sh / 2 < t.top) {
    heightCut = Wrap(int64_t{sh} - t.top);
  } else if (int64_t{t.left} + t.right == sw && sh / 2 > t.top) {
    topInset = t.bottom;
    heightCut = t.bottom;
  } else if (int64_t{t.top} + t.bottom == sh && sw / 2 > t.left) {
    leftInset = t.right;
    widthCut = t.right;
  } else if (int64_t{t.top} + t.bottom == sh && sw / 2 < t.left) {
    widthCut = Wrap(int64_t{sw} - t.left);
  }
  return {Wrap(int64_t{monitor.left} + leftInset), Wrap(int64_t{monitor.top} + topInset),
          Wrap(int64_t{monitor.width} - widthCut), Wrap(int64_t{monitor.height} - heightCut)};
}

std::optional<Box> ComputeFramePlacement(const PlacementInput& in) {
  const auto& a = in.args;
  const Box win = FrameOf(in.window, in.frameInsets);
  const auto& mons = in.monitors;
  const int target = TargetMonitor(in);
  if (target < 0) return std::nullopt;
  const int last = static_cast<int>(std::min<size_t>(mons.size(), 256)) - 1;
  const uint8_t current = CurrentMonitor(win, mons);
  const Box& tm = mons[target];
  const Box work = WorkingArea(in, static_cast<size_t>(target));
  const int32_t workLeft = work.left, workTop = work.top;
  const int32_t workWidth = work.width, workHeight = work.height;

  Box p;
  p.left = Wrap(int64_t{workLeft} + ArgToInt(a[0], 0));
  p.top = Wrap(int64_t{workTop} + ArgToInt(a[1], 0));
  p.width = ArgToInt(a[2], workWidth);
  p.height = ArgToInt(a[3], workHeight);

  auto size = [](const std::string& arg, int32_t work, int32_t current, int32_t& out) {
    if (IsKeyword(arg, "s2")) out = work / 2;
    else if (IsKeyword(arg, "s3")) out = work / 3;
    else if (IsKeyword(arg, "s4")) out = work / 4;
    else if (IsKeyword(arg, "s5")) out = (work / 3) * 2;
    else if (IsKeyword(arg, "x")) out = current;
  };
  size(a[2], workWidth, win.width, p.width);
  size(a[3], workHeight, win.height, p.height);
  // A size in percent beside a position in percent runs to the share of their sum, so that
  // neighbours given in percent neither overlap nor leave a gap.
  auto percentSize = [](const std::string& posArg, const std::string& sizeArg, int32_t work, int32_t& out) {
    const auto size = ReadPercent(sizeArg);
    if (!size) return;
    const auto pos = ReadPercent(posArg);
    out = pos ? Wrap(int64_t{ShareOf(work, AddPercents(*pos, *size))} - ShareOf(work, *pos))
              : ShareOf(work, *size);
  };
  percentSize(a[0], a[2], workWidth, p.width);
  percentSize(a[1], a[3], workHeight, p.height);
  if (in.keptWidth > 0) p.width = in.keptWidth;
  if (in.keptHeight > 0) p.height = in.keptHeight;

  // "x" carries the distance from the current monitor's edge over to the target monitor;
  // without a current monitor there is nothing to measure from.
  auto position = [&](const std::string& arg, const char* nearKw, const char* farKw,
                      int32_t work, int32_t workSize, int32_t placed, int32_t winPos,
                      int32_t Box::*edge, int32_t& out) -> bool {
    if (const auto share = ReadPercent(arg)) out = Wrap(int64_t{work} + ShareOf(workSize, *share));
    else if (IsKeyword(arg, nearKw)) out = work;
    else if (IsKeyword(arg, "c")) out = Wrap(int64_t{work} + workSize / 2 - placed / 2);
    else if (IsKeyword(arg, farKw)) out = Wrap(int64_t{work} + workSize - placed);
    else if (IsKeyword(arg, "x")) {
      if (current == kNoMonitor || current > last) return false;
      out = Wrap(int64_t{tm.*edge} + winPos - mons[current].*edge);
    }
    return true;
  };
  if (!position(a[0], "l", "r", workLeft, workWidth, p.width, win.left, &Box::left, p.left))
    return std::nullopt;
  if (!position(a[1], "t", "b", workTop, workHeight, p.height, win.top, &Box::top, p.top))
    return std::nullopt;
  return p;
}

Box FrameTarget(const PlacementInput& in) {
  if (auto p = ComputeFramePlacement(in)) return *p;
  const Box frame = FrameOf(in.window, in.frameInsets);
  return {0, 0, frame.width, frame.height};
}

std::optional<Box> ComputePlacement(const PlacementInput& in) {
  if (auto p = ComputeFramePlacement(in)) return WindowAround(*p, in.frameInsets);
  return std::nullopt;
}

void SetMonitors(PlacementInput& in, const std::vector<MonitorFacts>& reported) {
  in.monitors.clear();
  in.workAreas.clear();
  for (int pass = 0; pass < 2; ++pass)
    for (const MonitorFacts& m : reported)
      if (m.primary == (pass == 0)) {
        in.monitors.push_back(m.monitor);
        in.workAreas.push_back(m.work);
      }
}

std::optional<Box> SecondMove(const PlacementInput& in, const Box& frame, const Edges& insetsUsed,
                              uint32_t dpiBefore, const AfterMove& after) {
  const Edges& now = after.insets;
  if (after.dpi != dpiBefore || now.left != insetsUsed.left || now.top != insetsUsed.top ||
      now.right != insetsUsed.right || now.bottom != insetsUsed.bottom)
    return WindowAround(frame, now);
  const Box kept = FrameOf(after.window, now);
  PlacementInput again = in;
  if (frame.width > 0 && kept.width > frame.width) again.keptWidth = kept.width;
  if (frame.height > 0 && kept.height > frame.height) again.keptHeight = kept.height;
  if (again.keptWidth == 0 && again.keptHeight == 0) return std::nullopt;
  Box target = FrameTarget(again);
  target.width = kept.width;
  target.height = kept.height;
  if (target == kept) return std::nullopt;
  return WindowAround(target, now);
}

std::string BoxWords(const Box& b) {
  return std::to_string(b.left) + " " + std::to_string(b.top) + " " + std::to_string(b.width) + " " +
         std::to_string(b.height);
}

}  // namespace fenstra
