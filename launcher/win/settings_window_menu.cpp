// The settings window: the tree's menu of its seven commands, each greyed where it would
// change nothing and each running what its button runs.
#include <windows.h>
#include <commctrl.h>

#include <iterator>

#include "owners.h"
#include "settings_window.h"
#include "settings_layout.h"
#include "tree_commands.h"

namespace larkspan::win {

void SettingsWindow::OnTreeContextMenu(LPARAM lp) {
  HWND tree = Control(menuTree);
  // Signed: a monitor left of or above the primary one has negative coordinates.
  POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  if (lp == -1) {
    HTREEITEM item = TreeView_GetSelection(tree);
    RECT r{};
    if (!item || !TreeView_GetItemRect(tree, item, &r, TRUE)) return;
    at = POINT{r.left, r.bottom};
    ClientToScreen(tree, &at);
  } else {
    TVHITTESTINFO hit{};
    hit.pt = at;
    ScreenToClient(tree, &hit.pt);
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (!hit.hItem || !(hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))) return;
    // The commands act on the item clicked, as they act on the selected one.
    TreeView_SelectItem(tree, hit.hItem);
  }
  ShowTreeMenu(at);
}

void SettingsWindow::ShowTreeMenu(POINT screen) {
  const TreeCommandsAvailable can = AvailableTreeCommands(model_, selected_);
  struct Entry {
    const wchar_t* text;
    bool enabled;
    Handler run;
  };
  // The buttons' captions with the keys that run the same.
  const Entry entries[] = {
      {L"&New\tIns", can.newItem, &SettingsWindow::OnNew},
      {L"Du&plicate\tCtrl+D", can.duplicate, &SettingsWindow::OnDuplicate},
      {L"&Delete\tDel", can.remove, &SettingsWindow::OnDelete},
      {L"&Up\tCtrl+Up", can.moveUp, &SettingsWindow::OnMoveUp},
      {L"D&own\tCtrl+Down", can.moveDown, &SettingsWindow::OnMoveDown},
      {L"&Right\tCtrl+Right", can.moveRight, &SettingsWindow::OnMoveRight},
      {L"&Left\tCtrl+Left", can.moveLeft, &SettingsWindow::OnMoveLeft},
  };
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  UINT id = 0;
  for (const Entry& e : entries) {
    if (id == 3) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);  // the moves apart
    AppendMenuW(menu.get(), MF_STRING | (e.enabled ? MF_ENABLED : MF_GRAYED), ++id, e.text);
  }
  const int chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                    screen.x, screen.y, 0, wnd_, nullptr);
  if (chosen <= 0 || chosen > static_cast<int>(std::size(entries))) return;
  const Handler run = entries[chosen - 1].run;
  menu.reset();
  (this->*run)();
}

}  // namespace larkspan::win
