#include "window_move.h"

#include <vector>

#include "desktop_facts.h"
#include "options.h"
#include "placement.h"
#include "window_rules.h"

namespace fenstra {
namespace {

// Brings a maximized, minimized or snapped window to the normal state. A window minimized
// from the maximized or snapped state comes back in that state first, hence the second round.
void Restore(HWND window) {
  for (int i = 0; i < 2 && NeedsNormalState(StateOf(window)); ++i) ShowWindow(window, SW_RESTORE);
}

bool Move(HWND window, const Box& w) {
  return MoveWindow(window, w.left, w.top, w.width, w.height, TRUE) != 0;
}

}  // namespace

// A window that has just appeared may still be putting itself where its program last left it
// (some do once their window shows, on a message or a timer of their own), and under Wine it
// may yet take a late report of the place it was made at. Once they have answered they are
// watched a moment, and each is put back once if it moved away: a program that insists keeps
// its way, and one that maximizes or minimizes itself is left so.
void KeepNewWindowsPlaced(const std::vector<HWND>& windows) {
  constexpr ULONGLONG kWatchMs = 300;
  constexpr DWORD kStepMs = 15;
  struct Watched {
    HWND window;
    Box placed;
    bool done;
  };
  std::vector<Watched> watched;
  Edges insets;
  for (HWND w : windows) {
    Box placed;
    ReadWindow(w, placed, insets);
    watched.push_back({w, placed, false});
  }
  for (const Watched& w : watched) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(w.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
  }
  const ULONGLONG end = GetTickCount64() + kWatchMs;
  for (;;) {
    bool waiting = false;
    for (Watched& w : watched) {
      if (w.done) continue;
      if (!IsWindow(w.window) || IsIconic(w.window) || IsZoomed(w.window)) {
        w.done = true;
        continue;
      }
      Box now;
      ReadWindow(w.window, now, insets);
      if (!(now == w.placed)) {
        Move(w.window, w.placed);
        w.done = true;
        continue;
      }
      waiting = true;
    }
    if (!waiting || GetTickCount64() >= end) return;
    Sleep(kStepMs);
  }
}

int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args, bool appeared) {
  // A minimized window is placed from the rectangle it has once restored.
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  const PlacementInput in = Gather(window, taskbar, args);
  const Box frame = FrameTarget(in);

  // A maximized window moved as it is stays flagged maximized, a snapped one keeps its
  // pre-snap size for the next drag; in the normal state the invisible borders may differ,
  // so they are read again.
  Edges insets = in.frameInsets;
  if (NeedsNormalState(StateOf(window))) {
    Restore(window);
    Box restored;
    ReadWindow(window, restored, insets);
  }
  const uint32_t dpi = DpiOf(window);
  bool moved = Move(window, WindowAround(frame, insets));
  if (moved) {
    AfterMove after;
    ReadWindow(window, after.window, after.insets);
    after.dpi = DpiOf(window);
    if (auto again = SecondMove(in, frame, insets, dpi, after)) moved = Move(window, *again);
  }
  // A window of an elevated program refuses the move: say so.
  if (!moved) {
    MessageBeep(MB_ICONWARNING);
    return kExitRefused;
  }
  if (appeared) KeepNewWindowsPlaced({window});
  return kExitPlaced;
}

}  // namespace fenstra
