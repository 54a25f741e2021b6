// The text of Fenstra's usage message box.
#pragma once

#include <string>

#include "version.h"

namespace fenstra {

inline constexpr const char* kUsageCaption = "Fenstra " FENSTRA_VERSION_TEXT;

// 27 lines separated by a lone CR, fields joined by one TAB each.
const std::string& UsageText();

}  // namespace fenstra
