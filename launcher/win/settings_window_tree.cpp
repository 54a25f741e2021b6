// The settings window: its tree editing commands, which the buttons, the keys and the
// tree's menu (settings_window_menu.cpp) all run.
#include <windows.h>
#include <commctrl.h>

#include "settings_window.h"
#include "settings_layout.h"
#include "tree_commands.h"

namespace larkspan::win {

// The moves re-show the tree with the node selected and its parents open; the panel
// stays as it is, since the item has not changed.
void SettingsWindow::RunMove(bool (*move)(MenuModel&, NodeId)) {
  if (selected_ == kNoNode) return;
  if (move(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(menuTree));
}

void SettingsWindow::OnMoveUp() { RunMove(MoveUp); }
void SettingsWindow::OnMoveDown() { RunMove(MoveDown); }
void SettingsWindow::OnMoveRight() { RunMove(MoveRight); }
void SettingsWindow::OnMoveLeft() { RunMove(MoveLeft); }

void SettingsWindow::OnNew() {
  const NodeId made = NewItem(model_, selected_, [this](NodeId node) { SelectNode(node); });
  if (made == kNoNode) return;
  SetFocus(Control(menuTree));
  ShowItemFields(made);
}

void SettingsWindow::OnDuplicate() {
  const NodeId made = DuplicateItem(model_, selected_, [this](NodeId node) { SelectNode(node); });
  if (made == kNoNode) return;
  SetFocus(Control(menuTree));
  ShowItemFields(made);
}

void SettingsWindow::OnDelete() {
  if (selected_ == kNoNode) return;
  const auto [deleted, next] = DeleteItem(model_, selected_);
  if (deleted) SelectNode(next);
  SetFocus(Control(menuTree));
  ShowItemFields(selected_);
}

void SettingsWindow::OnEditTitle() {
  HWND title = Control(titleEdit);
  SetFocus(title);
  SendMessageW(title, EM_SETSEL, 0, -1);
}

}  // namespace larkspan::win
