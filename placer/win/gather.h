// Reads the desktop into plain values and moves the foreground window.
#pragma once

#include <array>
#include <string>

namespace fenstra {

inline constexpr int kExitPlaced = 0;   // placed, or nothing to do
inline constexpr int kExitRefused = 1;  // the system refused the move

// Moves the foreground window as the five argument texts say; shows nothing. The exit status.
int PlaceForegroundWindow(const std::array<std::string, 5>& args);

}  // namespace fenstra
