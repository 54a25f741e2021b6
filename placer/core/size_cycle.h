// /cycle: a repeated command steps the size half -> two thirds -> a third -> half.
#pragma once

#include <array>
#include <string>

#include "placement.h"

namespace fenstra {

// True when argument 3 or 4 is a size keyword that cycles (s2, s5 or s3).
bool HasCyclingSize(const std::array<std::string, 5>& args);

// The arguments to place with. When the window's visible frame already is what the arguments
// (or a step of the cycle from them) give, the cycling size keywords step once more: s2 -> s5
// -> s3 -> s2, the positions as they are. From any other frame the arguments themselves.
// Nothing is kept between runs: the step is read from the frame.
std::array<std::string, 5> CycleArguments(const PlacementInput& in);

}  // namespace fenstra
