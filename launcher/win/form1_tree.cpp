// TForm1: the tree editing commands of the settings window.
#include <windows.h>

#include "form1.h"
#include "settings_layout.h"
#include "tree_commands.h"

namespace larkspan::win {

// The moves re-show the tree with the node selected and its parents open; the panel
// stays as it is, since the item has not changed.
void TForm1::BitBtn3Click() {
  if (selected_ == kNoNode) return;
  if (MoveUp(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(TreeView1));
}

void TForm1::BitBtn4Click() {
  if (selected_ == kNoNode) return;
  if (MoveDown(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(TreeView1));
}

void TForm1::BitBtn6Click() {
  if (selected_ == kNoNode) return;
  if (MoveRight(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(TreeView1));
}

void TForm1::BitBtn7Click() {
  if (selected_ == kNoNode) return;
  if (MoveLeft(model_, selected_)) SelectNode(selected_);
  SetFocus(Control(TreeView1));
}

void TForm1::Button1Click() {
  const NodeId made = NewItem(model_, selected_, [this](NodeId node) { SelectNode(node); });
  if (made == kNoNode) return;
  SetFocus(Control(TreeView1));
  TreeView1Change(made);
}

void TForm1::Button9Click() {
  const NodeId made = DuplicateItem(model_, selected_, [this](NodeId node) { SelectNode(node); });
  if (made == kNoNode) return;
  SetFocus(Control(TreeView1));
  TreeView1Change(made);
}

void TForm1::Button2Click() {
  if (selected_ == kNoNode) return;
  const DeleteResult result = DeleteItem(model_, selected_);
  if (result.deleted) SelectNode(result.selected);
  SetFocus(Control(TreeView1));
  TreeView1Change(selected_);
}

}  // namespace larkspan::win
