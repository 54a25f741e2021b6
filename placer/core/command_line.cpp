#include "command_line.h"

#include <cstring>

#include "ascii.h"

namespace fenstra {
namespace {

// Length in bytes of the character at `i`: a lead byte takes its trail byte with it,
// unless the line ends right after it.
size_t CharLen(const std::string& s, size_t i, const LeadByteTest& isLeadByte) {
  if (isLeadByte && isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
      s[i + 1] != '\0')
    return 2;
  return 1;
}

bool IsSeparator(unsigned char c) { return c >= 1 && c <= 32; }

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line, const LeadByteTest& isLeadByte,
                                          OpenQuote* open) {
  if (open) *open = OpenQuote{};
  // A NUL ends the line, as it would in the C string the system hands over.
  const size_t end = std::min(line.size(), std::strlen(line.c_str()));
  std::vector<std::string> args;
  size_t i = 0;
  for (;;) {
    for (;;) {
      while (i < end && IsSeparator(static_cast<unsigned char>(line[i]))) ++i;
      if (i + 1 < end && line[i] == '"' && line[i + 1] == '"')
        i += 2;
      else
        break;
    }
    std::string arg;
    const size_t start = i;
    bool unclosed = false;
    while (i < end && !IsSeparator(static_cast<unsigned char>(line[i]))) {
      if (line[i] == '"') {
        ++i;
        while (i < end && line[i] != '"') {
          size_t n = std::min(CharLen(line, i, isLeadByte), end - i);
          arg.append(line, i, n);
          i += n;
        }
        if (i < end) ++i;
        else unclosed = true;
      } else {
        size_t n = std::min(CharLen(line, i, isLeadByte), end - i);
        arg.append(line, i, n);
        i += n;
      }
    }
    if (arg.empty()) break;
    if (unclosed && open) *open = {args.size(), line.substr(start, end - start)};
    args.push_back(std::move(arg));
  }
  return args;
}

int32_t ArgToInt(const std::string& text, int32_t fallback) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
    i += text[i] == '0' ? 2 : 1;
    if (i == n) return fallback;
    for (; i < n; ++i) {
      int d = HexDigitValue(text[i]);
      if (d < 0 || value > 0x0FFFFFFFu) return fallback;
      value = value << 4 | static_cast<uint32_t>(d);
    }
    // The 32-bit pattern is the signed number; a sign negates it, wrapping like the machine.
    return static_cast<int32_t>(negative ? 0u - value : value);
  }
  if (i == n) return fallback;
  const uint32_t limit = negative ? 2147483648u : 2147483647u;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return fallback;
    uint32_t d = static_cast<uint32_t>(text[i] - '0');
    if (value > (limit - d) / 10) return fallback;
    value = value * 10 + d;
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool IsKeyword(const std::string& arg, const char* keyword) {
  size_t k = std::strlen(keyword);
  if (arg.size() != k) return false;
  for (size_t i = 0; i < k; ++i) {
    if (AsciiLower(arg[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace fenstra
