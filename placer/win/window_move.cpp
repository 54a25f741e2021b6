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

// A window that has just appeared may still be putting itself where its program last left it
// (some do once their window shows, on a message or a timer of their own), and under Wine it
// may yet take a late report of the place it was made at. Once it has answered it is watched a
// moment, and put back once if it moved away: a program that insists keeps its way, and one
// that maximizes or minimizes itself is left so.
void KeepNewWindowPlaced(HWND window) {
  constexpr ULONGLONG kWatchMs = 300;
  constexpr DWORD kStepMs = 15;
  Box placed, now;
  Edges insets;
  ReadWindow(window, placed, insets);
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
  const ULONGLONG end = GetTickCount64() + kWatchMs;
  for (;;) {
    if (!IsWindow(window) || IsIconic(window) || IsZoomed(window)) return;
    ReadWindow(window, now, insets);
    if (!(now == placed)) {
      Move(window, placed);
      return;
    }
    if (GetTickCount64() >= end) return;
    Sleep(kStepMs);
  }
}

}  // namespace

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
  if (appeared) KeepNewWindowPlaced(window);
  return kExitPlaced;
}

}  // namespace fenstra
