// Reads the desktop into plain values and moves the foreground window.
#pragma once

#include <array>
#include <string>

namespace fenstra {

// Moves the foreground window as the five argument texts say; quiet on every path.
void PlaceForegroundWindow(const std::array<std::string, 5>& args);

}  // namespace fenstra
