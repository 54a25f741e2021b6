// A 32-bit program on 64-bit Windows (WOW64) sees the system's folders through redirection:
// System32 is SysWOW64 for it and %ProgramFiles% the x86 folder, so a 64-bit-only tool the
// user picked there would not start. Sysnative names the real System32 for such a program
// (a 64-bit program has no Sysnative), and the ...W6432 variables the 64-bit program folders.
#pragma once

#include <string>
#include <string_view>

namespace larkspan {

// The path as a program under WOW64 reaches what the user picked: System32 of the Windows
// folder (`windowsDir`, or written as %windir% or %SystemRoot%) becomes Sysnative. Blanks,
// a quotation mark (" or |) and \\?\ before the path are kept, and the forms the system
// reads as the plain path (doubled separators, "." folders) are mapped alike. Letter case
// does not matter, either slash separates.
// Without `wow64`, and for every other path, unchanged.
std::string PathPastWow64Redirection(std::string_view path, std::string_view windowsDir,
                                     bool wow64);

// The environment variable whose value a 64-bit program sees under `name`: under WOW64,
// ProgramFiles and CommonProgramFiles hold the x86 folders and ProgramW6432 and
// CommonProgramW6432 the ones the user's 64-bit programs are in. Any other name, and every
// name without `wow64`, unchanged.
std::string EnvironmentNameForWow64(std::string_view name, bool wow64);

}  // namespace larkspan
