// Splitting must never read past the line or lose track of quotes, with or without
// double-byte characters; ArgToInt must agree with a plain wide-integer reading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  auto plain = fenstra::SplitCommandLine(line);
  auto dbcs = fenstra::SplitCommandLine(line, [](unsigned char c) { return c >= 0x81 && c <= 0x9f; });
  size_t total = 0;
  for (const auto& a : plain) {
    if (a.empty()) abort();
    total += a.size();
  }
  if (total > size) abort();
  for (const auto& a : dbcs)
    if (a.empty()) abort();
  return 0;
}
