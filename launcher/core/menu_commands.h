// Which menu a chosen command id belongs to. Ids travel whole (32 bits) from the menu to
// its handler: a 16-bit id would wrap above 65,535 and run another entry.
#pragma once

#include <cstdint>

namespace larkspan {

// The tray menu's entries take ids from 1, the launcher menu's from 100 on.
inline constexpr uint32_t kTrayMenuFirstId = 1;
inline constexpr uint32_t kLauncherMenuFirstId = 100;

enum class CommandMenu { None, Tray, Launcher };

struct MenuCommandTarget {
  CommandMenu menu = CommandMenu::None;
  uint32_t index = 0;  // the entry's position among its menu's commands
  bool operator==(const MenuCommandTarget& o) const { return menu == o.menu && index == o.index; }
};

// The menu and entry of command id `id`, given how many commands each menu holds now;
// None for an id that is no current entry's.
MenuCommandTarget DispatchMenuCommand(uint32_t id, uint32_t trayCommands, uint32_t launcherCommands);

}  // namespace larkspan
