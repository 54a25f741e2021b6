// Fenstra's reading of its command line: splitting, numbers and keywords.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fenstra {

// Tells whether a byte opens a double-byte character in the active ANSI code page.
using LeadByteTest = std::function<bool(unsigned char)>;

// An argument whose quoted stretch ran to the end of the line without a closing quote.
struct OpenQuote {
  size_t index = static_cast<size_t>(-1);  // in the split arguments; -1: every quote closed
  std::string text;                        // the argument as written, its quote included
};

// Splits a process command line into its arguments; element 0 is the program path.
// Without a lead-byte test every byte is one character. `open`, when given, tells of a quote
// left open.
std::vector<std::string> SplitCommandLine(const std::string& line,
                                          const LeadByteTest& isLeadByte = nullptr,
                                          OpenQuote* open = nullptr);

// The value of `text` when the whole text is a 32-bit number, otherwise `fallback`.
int32_t ArgToInt(const std::string& text, int32_t fallback);

// True when `arg`, with only A-Z lower-cased, equals `keyword`.
bool IsKeyword(const std::string& arg, const char* keyword);

}  // namespace fenstra
