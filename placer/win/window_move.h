// Restores and moves the chosen window.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace fenstra {

// Places `window` as the positional arguments say: a maximized, minimized or snapped window
// is made normal first. kExitPlaced, or kExitRefused when the system refused the move.
int Place(HWND window, HWND taskbar, const std::array<std::string, 5>& args);

}  // namespace fenstra
