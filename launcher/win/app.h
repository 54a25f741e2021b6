// Application-wide services: the title, the default error report, the message loop.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace larkspan::win {

// The message box every escaping error ends in; the program then goes on.
void ShowErrorReport(const std::string& message);

// Runs a handler; what escapes it is reported instead of ending the program.
template <class F>
void Guarded(F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorReport(e.what());
  } catch (...) {
    ShowErrorReport("Unknown error");
  }
}

// Puts a finished temporary file in place of the target, replacing it; a target that
// another program holds for a moment is tried again for about a second.
bool MoveFileReplacing(const std::string& from, const std::string& to);

// The full path of the running executable.
std::string ExePath();

}  // namespace larkspan::win
