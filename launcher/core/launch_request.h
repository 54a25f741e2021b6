// What choosing a program or command item hands to the shell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "menu_model.h"

namespace larkspan {

// ShellExecute's show commands (SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_MINIMIZE).
inline constexpr int32_t kShowNormal = 1;
inline constexpr int32_t kShowMaximized = 3;
inline constexpr int32_t kShowMinimize = 6;

inline constexpr const char* kLaunchVerb = "open";

struct LaunchRequest {
  std::string verb = kLaunchVerb;
  std::string file;
  std::string parameters;
  // Nothing means no directory at all, so the started program inherits ours; an empty
  // string would be a different request.
  std::optional<std::string> directory;
  int32_t showCommand = kShowNormal;

  bool operator==(const LaunchRequest& o) const {
    return verb == o.verb && file == o.file && parameters == o.parameters &&
           directory == o.directory && showCommand == o.showCommand;
  }
};

// Modes a hand-edited file may hold beyond Minimized start normally.
int32_t ShowCommandFor(WindowMode mode);

// Every "|" turned into a double quote: fields are stored with "|" for quotation marks.
std::string QuotesFromBars(std::string_view s);

// Nothing for an empty command. %usb% is expanded in the command and the directory,
// never in the parameters.
std::optional<LaunchRequest> MakeLaunchRequest(std::string_view command,
                                               std::string_view parameters,
                                               std::string_view directory, WindowMode mode,
                                               std::string_view exePath);

// The request for entry `itemId`; nothing when the entry does not exist or has no command.
std::optional<LaunchRequest> MakeLaunchRequest(const MenuItemTable& table, int32_t itemId,
                                               std::string_view exePath);

}  // namespace larkspan
