// The text of Fenstra's usage message box.
#pragma once

#include <string>

#include "version.h"

namespace fenstra {

inline constexpr const char* kUsageCaption = "Fenstra " FENSTRA_VERSION_TEXT;

// 27 lines separated by a lone CR, fields joined by one TAB each: the box shown when Fenstra
// is started without arguments.
const std::string& UsageText();

// The usage text followed by the options, percentages and exit statuses, in the same layout.
const std::string& FullUsageText();

// The box for a command line that did not parse: one line naming the word, then the full text.
std::string BadCommandLineText(const std::string& word);

}  // namespace fenstra
