// The core's part of Fenstra's /save: and /restore: for 50 windows on two monitors: writing
// the layout's text, reading it back, matching the saved windows to 50 live ones (titles of
// half of them changed) and the frames of a monitor that is gone. Median of 101 rounds;
// prints figures, asserts nothing. Target: well under the 100 ms of a whole run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "layout_file.h"
#include "layout_match.h"

using namespace fenstra;
using Clock = std::chrono::steady_clock;

namespace {

template <typename F>
double MedianMs(int rounds, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int windows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  Layout layout;
  layout.monitors = {{"\\\\.\\DISPLAY1", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
                     {"\\\\.\\DISPLAY2", {1920, 0, 2560, 1440}, {1920, 0, 2560, 1400}, 144, false}};
  std::vector<WindowKey> live;
  for (int i = 0; i < windows; ++i) {
    const std::string program = "program" + std::to_string(i % 7) + ".exe";
    const std::string title = "Document " + std::to_string(i) + " - a title of usual length, in a window";
    layout.windows.push_back({program, "WindowClass" + std::to_string(i % 7), title,
                              static_cast<WindowState>(i % 3), {100 + i * 17, 80 + i * 9, 800, 600},
                              static_cast<size_t>(i % 2)});
    live.push_back({program, "WindowClass" + std::to_string(i % 7), i % 2 ? title : title + " (changed)"});
  }
  std::reverse(live.begin(), live.end());
  const std::vector<MonitorFacts> oneMonitor{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};

  std::string text;
  const double write = MedianMs(101, [&] { text = LayoutText(layout); });
  Layout back;
  LayoutError error;
  bool read = true;
  const double parse = MedianMs(101, [&] { read = ReadLayout(text, back, error) && read; });
  std::vector<WindowKey> saved;
  for (const SavedWindow& w : back.windows) saved.push_back({w.program, w.className, w.title});
  size_t found = 0;
  const double match = MedianMs(101, [&] {
    const auto m = MatchWindows(saved, live);
    found = static_cast<size_t>(std::count_if(m.begin(), m.end(), [](size_t i) { return i != kNotFound; }));
  });
  int64_t sum = 0;
  const double frames = MedianMs(101, [&] {
    for (const SavedWindow& w : back.windows) sum += RestoredFrame(back, w, oneMonitor).left;
  });
  std::printf("layout of %d windows on 2 monitors: %zu bytes, read back %s\n", windows, text.size(),
              read ? "whole" : "FAILED");
  std::printf("  write the text    %8.3f ms\n", write);
  std::printf("  read the text     %8.3f ms\n", parse);
  std::printf("  match to live     %8.3f ms (%zu of %d found)\n", match, found, windows);
  std::printf("  frames, 1 monitor %8.3f ms (%lld)\n", frames, static_cast<long long>(sum % 1000));
  return read ? 0 : 1;
}
