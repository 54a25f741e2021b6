// The settings window: its tree editing commands.
#include <windows.h>

#include "settings_window.h"
#include "settings_layout.h"
#include "tree_commands.h"

namespace larkspan::win {

// The moves re-show the tree with the node selected and its parents open; the panel
// stays as it is, since the item has not changed.
void SettingsWindow::OnMoveUp() {
  if (selected_ == kNoNode) return;
  if (MoveUp(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(menuTree));
}

void SettingsWindow::OnMoveDown() {
  if (selected_ == kNoNode) return;
  if (MoveDown(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(menuTree));
}

void SettingsWindow::OnMoveRight() {
  if (selected_ == kNoNode) return;
  if (MoveRight(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(menuTree));
}

void SettingsWindow::OnMoveLeft() {
  if (selected_ == kNoNode) return;
  if (MoveLeft(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(menuTree));
}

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
  const DeleteResult result = DeleteItem(model_, selected_);
  if (result.deleted) SelectNode(result.selected);
  SetFocus(Control(menuTree));
  ShowItemFields(selected_);
}

}  // namespace larkspan::win
