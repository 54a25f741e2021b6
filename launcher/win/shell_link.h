// Shortcut files dropped onto the settings window: a shell link (.lnk) read through the
// shell link interface, an internet shortcut (.url) read as the text it is.
#pragma once

#include <optional>
#include <string>

#include "dropped_items.h"

namespace larkspan::win {

// What the shell link interface reads from a shortcut; nothing when it cannot be read.
// Needs COM on the calling thread.
std::optional<ShortcutInfo> ReadShortcut(const std::string& path);

// An internet shortcut's text, decoded by its form (ANSI as the system writes them, or
// marked); nothing when the file cannot be read or is too large to be one.
std::optional<std::string> ReadInternetShortcut(const std::string& path);

}  // namespace larkspan::win
