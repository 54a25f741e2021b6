#include "window_move.h"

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

int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args) {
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
  return kExitPlaced;
}

}  // namespace fenstra
