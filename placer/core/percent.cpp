#include "percent.h"

#include <algorithm>
#include <vector>

namespace fenstra {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits with `scale` places after the point, compared with 100.
bool AtMostHundred(const Percent& p) {
  const size_t whole = p.digits.size() - p.scale;
  size_t first = 0;
  while (first < whole && p.digits[first] == '0') ++first;
  const std::string integer = p.digits.substr(first, whole - first);
  if (integer.size() < 3) return true;
  if (integer != "100") return false;
  return std::all_of(p.digits.begin() + static_cast<std::ptrdiff_t>(whole), p.digits.end(),
                     [](char c) { return c == '0'; });
}

}  // namespace

std::optional<Percent> ReadPercent(const std::string& text) {
  if (text.size() < 2 || text.back() != '%') return std::nullopt;
  const std::string number = text.substr(0, text.size() - 1);
  const size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : number.substr(point + 1);
  auto digitsOnly = [](const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); };
  if (!digitsOnly(whole) || (point != std::string::npos && !digitsOnly(fraction))) return std::nullopt;
  Percent p{whole + fraction, fraction.size()};
  if (!AtMostHundred(p)) return std::nullopt;
  return p;
}

Percent AddPercents(const Percent& a, const Percent& b) {
  const size_t scale = std::max(a.scale, b.scale);
  const std::string x = a.digits + std::string(scale - a.scale, '0');
  const std::string y = b.digits + std::string(scale - b.scale, '0');
  const size_t n = std::max(x.size(), y.size());
  std::string sum(n + 1, '0');
  int carry = 0;
  for (size_t i = 0; i <= n; ++i) {
    int d = carry;
    if (i < x.size()) d += x[x.size() - 1 - i] - '0';
    if (i < y.size()) d += y[y.size() - 1 - i] - '0';
    sum[n - i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return {sum, scale};
}

int32_t ShareOf(int32_t length, const Percent& share) {
  // |length| times the digits, as decimal digits, most significant first; each step's carry
  // stays below 2^31 * 10.
  const uint64_t magnitude = length < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(length))
                                        : static_cast<uint64_t>(length);
  std::vector<uint8_t> product;  // least significant first
  uint64_t carry = 0;
  for (auto it = share.digits.rbegin(); it != share.digits.rend(); ++it) {
    const uint64_t d = magnitude * static_cast<uint64_t>(*it - '0') + carry;
    product.push_back(static_cast<uint8_t>(d % 10));
    carry = d / 10;
  }
  for (; carry; carry /= 10) product.push_back(static_cast<uint8_t>(carry % 10));
  // Divided by 100 * 10^scale: the quotient from the high digits, the remainder compared with
  // half the divisor (a 5 followed by zeros).
  const size_t shift = share.scale + 2;
  int64_t quotient = 0;
  for (size_t i = product.size(); i-- > shift;) quotient = quotient * 10 + product[i];
  int compare = -1;  // remainder against half: -1 below, 0 equal, 1 above
  if (product.size() >= shift) {
    compare = 0;
    for (size_t i = shift; i-- > 0 && compare == 0;) {
      const int half = i == shift - 1 ? 5 : 0;
      if (product[i] != half) compare = product[i] > half ? 1 : -1;
    }
  }
  // Halves up: a positive length rounds a half away from 0, a negative one toward 0.
  const bool up = length >= 0 ? compare >= 0 : compare > 0;
  const int64_t rounded = quotient + (up ? 1 : 0);
  const int64_t value = length >= 0 ? rounded : -rounded;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace fenstra
