// The one error type of Larkspan's core. Its text is what the default error report shows.
#pragma once

#include <stdexcept>
#include <string>

namespace larkspan {

class LarkspanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kRangeCheckError = "Range check error";

inline std::string UnableToWriteMessage(const std::string& path) {
  return "Unable to write to " + path;
}

inline std::string UnableToReadMessage(const std::string& path) {
  return "Unable to read " + path;
}

}  // namespace larkspan
