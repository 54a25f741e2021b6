// /save: and /restore:, each from start to end. They return the exit status.
#pragma once

#include "options.h"

namespace fenstra {

int SaveLayout(const Options& options);
int RestoreLayout(const Options& options);

}  // namespace fenstra
