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
  items_ = std::move(items);
  Append(menu_, items_);
}

void PopupMenu::Append(HMENU into, const std::vector<MenuEntry>& items) {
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
    mii.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA;
    mii.dwTypeData = text.data();
    mii.wID = firstId_ + static_cast<UINT>(commands_.size());
    commands_.push_back(&e);
    if (e.image >= 0) {
      mii.fMask |= MIIM_BITMAP;
      mii.hbmpItem = HBMMENU_CALLBACK;
      mii.dwItemData = static_cast<ULONG_PTR>(e.image);
    }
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

bool PopupMenu::MeasureItem(MEASUREITEMSTRUCT& mis) const {
  if (mis.CtlType != ODT_MENU || mis.itemID < firstId_ || mis.itemID - firstId_ >= commands_.size())
    return false;
  mis.itemWidth = static_cast<UINT>(images_.Width());
  mis.itemHeight = static_cast<UINT>(images_.Height());
  return true;
}

bool PopupMenu::DrawItem(const DRAWITEMSTRUCT& dis) const {
  if (dis.CtlType != ODT_MENU || dis.itemID < firstId_ || dis.itemID - firstId_ >= commands_.size())
    return false;
  const RECT& r = dis.rcItem;
  int y = r.top + ((r.bottom - r.top) - images_.Height()) / 2;
  images_.Draw(static_cast<int>(dis.itemData), dis.hDC, r.left, y);
  return true;
}

}  // namespace larkspan::win
