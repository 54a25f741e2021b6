// Paths from the settings file as this process hands them to the system.
#pragma once

#include <string>

namespace larkspan::win {

// Whether this is the 32-bit program on 64-bit Windows (WOW64), as the system said at start.
bool RunsUnderWow64();

// The path for a launch, an icon extraction or an existence test, environment variables
// already expanded. Under WOW64 it reaches past the redirection what a 64-bit program would
// (System32 through Sysnative); elsewhere it is the path as it is.
std::string UsablePath(const std::string& path);

}  // namespace larkspan::win
