// ArgToInt against an independent reading with 64-bit arithmetic.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line.h"

namespace {

bool Reference(const std::string& s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::string rest = s.substr(i);
  int base = 10;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) rest.erase(0, 1), base = 16;
  else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) rest.erase(0, 2), base = 16;
  if (rest.empty()) return false;
  uint64_t v = 0;
  for (char c : rest) {
    int d = (c >= '0' && c <= '9') ? c - '0'
            : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * base + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 10) {
    if (v > (neg ? 2147483648ull : 2147483647ull)) return false;
    out = static_cast<int32_t>(neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  } else {
    uint32_t p = static_cast<uint32_t>(v);
    out = static_cast<int32_t>(neg ? 0u - p : p);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  int32_t want = 0;
  bool ok = Reference(s, want);
  int32_t a = fenstra::ArgToInt(s, 12345), b = fenstra::ArgToInt(s, -54321);
  if (ok ? (a != want || b != want) : (a != 12345 || b != -54321)) abort();
  return 0;
}
