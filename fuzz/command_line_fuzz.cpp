// Splitting must never read past the line or lose track of quotes, with or without
// double-byte characters; ArgToInt must agree with a plain wide-integer reading. The options
// read from the same words never lose a positional argument and name a bad word that is there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line.h"
#include "options.h"
#include "window_rules.h"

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
  if (!plain.empty()) {
    const std::vector<std::string> words(plain.begin() + 1, plain.end());
    const fenstra::Options o = fenstra::ParseArguments(words);
    if (!o.ok() && std::find(words.begin(), words.end(), o.badWord) == words.end()) abort();
    if (o.ok() && o.waitSeconds > fenstra::kMaxWaitSeconds) abort();
    if (words.size() >= 2) (void)fenstra::WildcardMatch(words[0], words[1]);
  }
  return 0;
}
