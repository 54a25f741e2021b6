// Application-wide services: the title, the default error report, the message loop.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "environment_text.h"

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

// The full path of the running executable.
std::string ExePath();

// Larkspan's own environment, for %NAME% in paths.
const EnvironmentLookup& ProcessEnvironment();

}  // namespace larkspan::win
