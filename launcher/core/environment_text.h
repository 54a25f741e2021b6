// %NAME% in paths, expanded from the program's environment after the drive placeholder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace larkspan {

// The value of an environment variable; nothing when it is not defined.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Every %NAME% whose name is defined replaced by its value, left to right, values taken as
// they are. A name that is not defined stays as typed (so "%20" in an address does), and so
// do "%%", a lone "%" and %usb%: the drive placeholder keeps its meaning wherever it is not
// expanded. Without a lookup nothing changes.
std::string ExpandEnvironment(std::string_view s, const EnvironmentLookup& lookup);

// A path field as it is used: %usb% first (ExpandDrive), then the environment.
std::string ExpandPath(std::string_view s, std::string_view exePath,
                       const EnvironmentLookup& lookup);

}  // namespace larkspan
