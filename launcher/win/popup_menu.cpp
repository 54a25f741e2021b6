#include "popup_menu.h"

#include "wide_text.h"

namespace larkspan::win {

PopupMenu::PopupMenu(UINT firstCommandId, ImageList& images)
    : firstId_(firstCommandId), images_(images), menu_(CreatePopupMenu()) {}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

void PopupMenu::SetItems(std::vector<MenuEntry> items) {
  // Destroying the root destroys every submenu attached to it.
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  submenus_.clear();
  commands_.clear();
  levels_.clear();
  levelOf_.clear();
  items_ = std::move(items);
  Append(menu_, items_);
  iconRoom_.assign(commands_.size(), -1);
  levelRoom_.assign(levels_.size(), -1);
  iconRoomStale_ = false;
}

void PopupMenu::Append(HMENU into, const std::vector<MenuEntry>& items) {
  const size_t level = levels_.size();
  levels_.emplace_back();
  for (const MenuEntry& e : items) {
    if (e.hidden) continue;
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    if (e.caption == "-" && e.children.empty()) {
      mii.fMask = MIIM_FTYPE;
      mii.fType = MFT_SEPARATOR;
      InsertMenuItemW(into, GetMenuItemCount(into), TRUE, &mii);
      continue;
    }
    std::wstring text = Wide(e.caption);
    mii.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA | MIIM_BITMAP;
    mii.dwTypeData = text.data();
    mii.wID = firstId_ + static_cast<UINT>(commands_.size());
    levels_[level].push_back(commands_.size());
    commands_.push_back(&e);
    levelOf_.push_back(level);
    // Every entry is measured, also one without an image: a menu sized by each entry's own
    // image (Wine's) would otherwise cut the longest caption of an entry without one, as the
    // captions all start beside the widest image.
    mii.hbmpItem = HBMMENU_CALLBACK;
    mii.dwItemData = static_cast<ULONG_PTR>(e.image);
    if (!e.children.empty()) {
      HMENU sub = CreatePopupMenu();
      submenus_.push_back(sub);
      Append(sub, e.children);
      mii.fMask |= MIIM_SUBMENU;
      mii.hSubMenu = sub;
    }
    InsertMenuItemW(into, GetMenuItemCount(into), TRUE, &mii);
  }
}

bool PopupMenu::Command(UINT id) const {
  if (id < firstId_ || id - firstId_ >= commands_.size()) return false;
  const MenuEntry* e = commands_[id - firstId_];
  if (e->onClick && e->children.empty()) e->onClick(e->tag);
  return true;
}

const MenuEntry* PopupMenu::ImageEntry(UINT ctlType, UINT itemId) const {
  if (ctlType != ODT_MENU || itemId < firstId_ || itemId - firstId_ >= commands_.size()) return nullptr;
  return commands_[itemId - firstId_];
}

HICON PopupMenu::FileIcon(const MenuEntry& e, bool measuring) const {
  if (!fileIcons) return nullptr;
  // Measuring takes a kept icon as it is: only what is drawn is checked against its file.
  const uint8_t index = static_cast<uint8_t>(e.iconIndex);
  HICON icon = measuring ? fileIcons->Kept(e.iconFile, index, images_.Width()) : nullptr;
  return icon ? icon : fileIcons->Get(e.iconFile, index, images_.Width());
}

bool PopupMenu::HasImage(const MenuEntry& e) const {
  // A file without the icon leaves no room for one, as an entry without an image.
  if (e.iconIndex >= 0) return FileIcon(e, true) != nullptr;
  return e.image >= 0;
}

bool PopupMenu::MeasureItem(MEASUREITEMSTRUCT& mis) const {
  const MenuEntry* e = ImageEntry(mis.CtlType, mis.itemID);
  if (!e) return false;
  const size_t command = mis.itemID - firstId_;
  if (e->iconIndex >= 0) iconRoom_[command] = HasImage(*e) ? 1 : 0;
  // The room of the level's images, for every entry of the level: the captions line up.
  signed char& levelRoom = levelRoom_[levelOf_[command]];
  if (levelRoom < 0) {
    levelRoom = 0;
    for (size_t other : levels_[levelOf_[command]])
      if (HasImage(*commands_[other])) {
        levelRoom = 1;
        break;
      }
  }
  const bool room = levelRoom == 1;
  mis.itemWidth = room ? static_cast<UINT>(images_.Width()) : 0;
  mis.itemHeight = room ? static_cast<UINT>(images_.Height()) : 0;
  return true;
}

bool PopupMenu::DrawItem(const DRAWITEMSTRUCT& dis) const {
  const MenuEntry* e = ImageEntry(dis.CtlType, dis.itemID);
  if (!e) return false;
  const RECT& r = dis.rcItem;
  int y = r.top + ((r.bottom - r.top) - images_.Height()) / 2;
  if (e->iconIndex < 0) {
    if (e->image >= 0) images_.Draw(e->image, dis.hDC, r.left, y);
    return true;
  }
  HICON icon = FileIcon(*e, false);
  signed char& room = iconRoom_[dis.itemID - firstId_];
  if (room >= 0 && room != (icon ? 1 : 0)) iconRoomStale_ = true;
  // No room was measured for an icon that came since: it waits for the next opening.
  if (icon && room != 0)
    DrawIconEx(dis.hDC, r.left, y, icon, images_.Width(), images_.Height(), 0, nullptr, DI_NORMAL);
  return true;
}

}  // namespace larkspan::win
