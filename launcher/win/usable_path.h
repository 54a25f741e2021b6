// Paths from the settings file as this process hands them to the system.
#pragma once

#include <string>

namespace larkspan::win {

// Whether this is the 32-bit program on 64-bit Windows (WOW64), as the system said at start.
bool RunsUnderWow64();

// The path for a launch, an icon extraction or an existence test. Under WOW64 it reaches
// past the redirection what a 64-bit program would (System32 through Sysnative, the 64-bit
// program folders), with the environment variables of a raw shortcut target expanded;
// elsewhere it is the path as it is.
std::string UsablePath(const std::string& path);

// A shortcut's folder or icon file as the shell link interface gives it, environment
// variables expanded (under WOW64 the program folders as 64-bit programs see them).
std::string ExpandedShortcutPath(const std::wstring& path);

}  // namespace larkspan::win
