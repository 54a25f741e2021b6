// Reads the desktop into plain values and moves the foreground window.
#pragma once

#include <array>
#include <string>

#include "options.h"

namespace fenstra {

// Moves the foreground window as the five argument texts say; shows nothing. The exit status.
int PlaceForegroundWindow(const std::array<std::string, 5>& args);

}  // namespace fenstra
