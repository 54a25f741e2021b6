#include "menu_commands.h"

namespace larkspan {

MenuCommandTarget DispatchMenuCommand(uint32_t id, uint32_t trayCommands, uint32_t launcherCommands) {
  // The tray menu's range ends where the launcher's begins, however many entries it has.
  if (id >= kTrayMenuFirstId && id < kLauncherMenuFirstId && id - kTrayMenuFirstId < trayCommands)
    return {CommandMenu::Tray, id - kTrayMenuFirstId};
  if (id >= kLauncherMenuFirstId && id - kLauncherMenuFirstId < launcherCommands)
    return {CommandMenu::Launcher, id - kLauncherMenuFirstId};
  return {};
}

}  // namespace larkspan
