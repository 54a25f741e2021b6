// A 32-bit program on 64-bit Windows (WOW64) sees the system's folders through redirection:
// System32 is SysWOW64 for it and %ProgramFiles% the x86 folder, so a 64-bit-only tool the
// user picked there would not start. Sysnative names the real System32 for such a program
// (a 64-bit program has no Sysnative).
#pragma once

#include <string>
#include <string_view>

namespace larkspan {

// The path as a program under WOW64 reaches what the user picked: System32 of the Windows
// folder (`windowsDir`, or written as %windir% or %SystemRoot%) becomes Sysnative, and
// %ProgramFiles% and %CommonProgramFiles% their 64-bit variables (%ProgramW6432%,
// %CommonProgramW6432%). A leading quotation mark (" or |) is kept. Letter case does not
// matter, either slash separates. Without `wow64`, and for every other path, unchanged.
std::string PathPastWow64Redirection(std::string_view path, std::string_view windowsDir,
                                     bool wow64);

// Only the program folder variables of that rule, for paths that are stored or handed on to
// other programs (a 64-bit program has no Sysnative).
std::string ProgramFolderVariablesPastWow64(std::string_view path, bool wow64);

}  // namespace larkspan
