// A popup menu with nested items, images from an image list and per-item click handlers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "image_list.h"
#include "menu_icons.h"

namespace larkspan::win {

struct MenuEntry {
  std::string caption;  // "-" makes a separator; "&" marks the accelerator
  int image = -1;       // index into the menu's image list, -1 for none
  // With iconIndex >= 0: an icon of this file instead, fetched when the entry is first
  // measured or drawn, none when the file holds no such icon.
  std::string iconFile;
  int iconIndex = -1;
  int tag = 0;
  bool hidden = false;
  std::function<void(int tag)> onClick;  // none: the entry does nothing when chosen
  std::vector<MenuEntry> children;       // any child makes the entry a submenu
};

class PopupMenu {
 public:
  PopupMenu(UINT firstCommandId, ImageList& images);
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  std::function<void()> OnPopup;  // runs right before the menu is shown

  void SetItems(std::vector<MenuEntry> items);
  HMENU Handle() const { return menu_; }
  ImageList& Images() const { return images_; }
  // Where the entries' file icons come from; without it they show none.
  MenuIcons* fileIcons = nullptr;
  // A file icon came or went after its entry was measured: the items need making anew for
  // the room beside them to fit again.
  bool IconRoomStale() const { return iconRoomStale_; }
  size_t CommandCount() const { return commands_.size(); }

  // Runs the click handler of a chosen command; false when the id is not this menu's.
  bool Command(UINT id) const;
  // Draw the item images beside the captions (the owner window forwards these).
  bool MeasureItem(MEASUREITEMSTRUCT& mis) const;
  bool DrawItem(const DRAWITEMSTRUCT& dis) const;

 private:
  void Append(HMENU into, const std::vector<MenuEntry>& items);
  const MenuEntry* ImageEntry(UINT ctlType, UINT itemId) const;
  HICON FileIcon(const MenuEntry& e, bool measuring) const;
  bool HasImage(const MenuEntry& e) const;

  UINT firstId_;
  ImageList& images_;
  HMENU menu_;
  std::vector<HMENU> submenus_;
  std::vector<const MenuEntry*> commands_;  // by id - firstId_
  std::vector<size_t> levelOf_;               // by id - firstId_: the index into levels_
  std::vector<std::vector<size_t>> levels_;   // each menu level's entries, by id - firstId_
  std::vector<MenuEntry> items_;
  mutable std::vector<signed char> iconRoom_;  // by id - firstId_: -1 not measured, 0 none, 1 room
  mutable std::vector<signed char> levelRoom_;  // by level: -1 not measured, 0 none, 1 room
  mutable bool iconRoomStale_ = false;
};

}  // namespace larkspan::win
