#include "launch_request.h"

namespace larkspan {

int32_t ShowCommandFor(WindowMode mode) {
  switch (mode) {
    case WindowMode::Maximized: return kShowMaximized;
    case WindowMode::Minimized: return kShowMinimize;
    default: return kShowNormal;
  }
}

std::string QuotesFromBars(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '|') c = '"';
  }
  return out;
}

std::optional<LaunchRequest> MakeLaunchRequest(std::string_view command,
                                               std::string_view parameters,
                                               std::string_view directory, WindowMode mode,
                                               std::string_view exePath) {
  if (command.empty()) return std::nullopt;
  LaunchRequest r;
  r.file = QuotesFromBars(ExpandDrive(command, exePath));
  r.parameters = QuotesFromBars(parameters);
  if (!directory.empty()) r.directory = QuotesFromBars(ExpandDrive(directory, exePath));
  r.showCommand = ShowCommandFor(mode);
  return r;
}

std::optional<LaunchRequest> MakeLaunchRequest(const MenuItemTable& table, int32_t itemId,
                                               std::string_view exePath) {
  if (itemId < 0 || itemId >= table.Count()) return std::nullopt;
  return MakeLaunchRequest(table.Command(itemId), table.Parameters(itemId),
                           table.Directory(itemId), table.Window(itemId), exePath);
}

}  // namespace larkspan
