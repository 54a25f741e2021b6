#include "environment_text.h"

#include "ascii_text.h"
#include "menu_model.h"

namespace larkspan {
namespace {

bool IsDrivePlaceholderName(std::string_view name) {
  return AsciiEqualNoCase(name, "usb");
}

}  // namespace

std::string ExpandEnvironment(std::string_view s, const EnvironmentLookup& lookup) {
  if (!lookup || s.find('%') == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t open = s.find('%', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = s.find('%', open + 1);
    if (close == std::string_view::npos) break;
    out.append(s, i, open - i);
    const std::string_view name = s.substr(open + 1, close - open - 1);
    std::optional<std::string> value;
    // A name with "=" cannot be defined; the system's lookup would read it as a drive's folder.
    if (!name.empty() && name.find('=') == std::string_view::npos && !IsDrivePlaceholderName(name))
      value = lookup(name);
    if (value) {
      out += *value;
      i = close + 1;
    } else {
      // The closing "%" may open the next name: "%20%TEMP%".
      out += '%';
      out.append(name);
      i = close;
    }
  }
  out.append(s.substr(i));
  return out;
}

std::string ExpandPath(std::string_view s, std::string_view exePath,
                       const EnvironmentLookup& lookup) {
  return ExpandEnvironment(ExpandDrive(s, exePath), lookup);
}

}  // namespace larkspan
