// Restores and moves the chosen window.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace fenstra {

// Places `window` as the positional arguments say: a maximized, minimized or snapped window
// is made normal first. kExitPlaced, or kExitRefused when the system refused the move.
// `appeared`: the window has just appeared (Fenstra waited for it), and may still be putting
// itself where its program last left it.
int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args, bool appeared = false);

// Windows just placed that have just appeared: each is watched a moment once it has answered,
// and put back once if its program moved it away (one that maximizes or minimizes itself is
// left so).
void KeepNewWindowsPlaced(const std::vector<HWND>& windows);

}  // namespace fenstra
