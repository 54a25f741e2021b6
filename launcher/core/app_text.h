// Texts the application shows of its own: the about text, the tray hint, error reports.
#pragma once

#include <string>

namespace larkspan {

inline constexpr const char* kAppTitle = "Larkspan";

// The about text; the tray hint is cut from it, so its name and version stand first.
const std::string& AboutText();

// The first k characters of `about`, k being the 1-based position of its first "- " minus 2.
std::string TrayHintFromAbout(const std::string& about);

// What the default error report shows: the text with a full stop added unless its last
// character already is one or sorts below it.
std::string ErrorReportText(const std::string& message);

// The balloon of the very first start: how to open the menu (with the hotkey's words, as
// HotKeyDisplayText gives them; none when there is no hotkey to press) and where items are
// added.
std::string WelcomeText(const std::string& hotKeyWords);

}  // namespace larkspan
