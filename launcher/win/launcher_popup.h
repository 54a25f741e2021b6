// Turns the launcher menu description into the popup menu, extracting the item icons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "menu_model.h"
#include "popup_menu.h"

namespace larkspan::win {

// Images 0 to 2 of the menu's image list are fixed (settings, exit, folder).
inline constexpr int kFixedImages = 3;

// Rebuilds `menu` from the TitleList and the table: every opening drops the icons of the
// last one and extracts each item's icon anew. `onClick` gets the tag of a chosen item.
void RebuildLauncherPopup(PopupMenu& menu, const TitleList& titles, const MenuItemTable& table,
                          const std::string& exePath, const std::function<void(int tag)>& onClick);

}  // namespace larkspan::win
