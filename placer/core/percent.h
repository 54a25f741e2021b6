// Percentages of the working area ("25%", "33.33%"): read exactly, any number of decimals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fenstra {

// A share held as decimal digits and the number of them after the point, so that no decimal
// is lost: 33.33% is digits "3333", scale 2.
struct Percent {
  std::string digits;  // at least one; leading zeros allowed
  size_t scale = 0;
};

// The whole text is digits, optionally a point and one or more digits, then "%", with a value
// from 0 to 100. Nothing else is a percentage: no sign, no exponent, no blank.
std::optional<Percent> ReadPercent(const std::string& text);

// The exact sum of two shares (two neighbours' near edge and size).
Percent AddPercents(const Percent& a, const Percent& b);

// That share of a length, rounded to the nearest pixel, halves up; 32-bit wrapping. Edges
// computed this way meet exactly: a share's far edge is the next share's near edge.
int32_t ShareOf(int32_t length, const Percent& share);

}  // namespace fenstra
