// What Fenstra does once its command line is read.
#pragma once

#include "options.h"

namespace fenstra {

// Places the foreground window, or the one the options name, as the positional arguments say;
// with /print reports instead. Shows nothing else. The exit status.
int Run(const Options& options);

}  // namespace fenstra
