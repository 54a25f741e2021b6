// Turns the launcher menu description into the popup menu. The item icons are kept
// between openings and fetched when an entry is first measured or drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "launcher_menu.h"
#include "menu_icons.h"
#include "menu_model.h"
#include "popup_menu.h"

namespace larkspan::win {

// Images 0 to 2 of the menu's image list are fixed (settings, exit, folder).
inline constexpr int kFixedImages = 3;

class LauncherPopup {
 public:
  explicit LauncherPopup(PopupMenu& menu);
  ~LauncherPopup();
  LauncherPopup(const LauncherPopup&) = delete;
  LauncherPopup& operator=(const LauncherPopup&) = delete;

  // Runs as the menu opens: builds the popup's items from the TitleList and the table, or
  // keeps them when both are what they were made from; the kept icons are checked against
  // their files as they are drawn. `onClick` gets the tag of a chosen item.
  void Rebuild(const TitleList& titles, const MenuItemTable& table, const std::string& exePath,
               const std::function<void(int tag)>& onClick);

  const MenuIcons& Icons() const { return icons_; }
  MenuIcons& Icons() { return icons_; }

  // Where %NAME% in the icon paths comes from; without it they stay as typed.
  EnvironmentLookup environment;

 private:
  PopupMenu& menu_;
  MenuIcons icons_;
  // What the popup's items were made from, as a fingerprint: a copy of a big menu's
  // TitleList and table would cost more than the popup itself.
  uint64_t builtFrom_ = 0;
  bool built_ = false;
  std::function<void(int tag)> onClick_;
};

}  // namespace larkspan::win
