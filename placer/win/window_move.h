// Restores and moves the chosen window.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace fenstra {

// Places `window` as the positional arguments say: a maximized, minimized or snapped window
// is made normal first. kExitPlaced, or kExitRefused when the system refused the move.
// `appeared`: the window has just appeared (Fenstra waited for it), and may still be putting
// itself where its program last left it.
int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args, bool appeared = false);

}  // namespace fenstra
