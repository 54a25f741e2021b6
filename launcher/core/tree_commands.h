// The settings window's tree editing commands: New, Duplicate, Delete and the four moves.
// They change the settings tree and the MenuItemTable in memory only; OK saves them,
// Cancel drops them.
#pragma once

#include <functional>

#include "settings_file.h"
#include "settings_tree.h"

namespace larkspan {

inline constexpr const char* kNewItemTitle = "New Item";

// The four moves of the selected node X, which always takes its whole subtree along.
// Each returns true when the tree changed; X then stays selected, keeps its ItemId and is
// made visible (its ancestors expanded). Without a selected node (kNoNode) nothing moves.
//
// Up: X one place earlier in the listing, at the level of the node it then stands before.
bool MoveUp(MenuModel& model, NodeId x);
// Down: a node without children one place later in the listing; a node with children
// changes places with its next sibling, or without one leaves its submenu as MoveLeft does.
bool MoveDown(MenuModel& model, NodeId x);
// Right: X becomes the last child of its previous sibling.
bool MoveRight(MenuModel& model, NodeId x);
// Left: X leaves its submenu and stands behind it, or in front of it when the submenu
// is the last node of its own level.
bool MoveLeft(MenuModel& model, NodeId x);

// Called with the new node while TreeUpdating is held, so that the selection change it
// makes in a view finds the panel refresh idle.
using SelectNodeFn = std::function<void(NodeId node)>;

// New: a fresh table entry and a node "New Item" directly in front of `selected`, under
// the same parent. Returns the new node, which is to be selected and shown in the panel;
// kNoNode, with nothing appended, when no node is selected.
NodeId NewItem(MenuModel& model, NodeId selected, const SelectNodeFn& select = {});
// Duplicate: as New, with a copy of the selected node's entry and title; the copy has no
// children whatever the source has.
NodeId DuplicateItem(MenuModel& model, NodeId selected, const SelectNodeFn& select = {});

struct DeleteResult {
  bool deleted = false;
  // The node the panel shows afterwards: the next sibling of the deleted node, else its
  // previous sibling, else its parent; the same node when nothing was deleted.
  NodeId selected = kNoNode;
};
// Delete: the selected node with its subtree. The table keeps every entry. Refused when
// it would leave the tree empty: a single node, or the only top-level node with children.
DeleteResult DeleteItem(MenuModel& model, NodeId selected);

// Which of the seven commands would change the tree for the selected node `x`, found by
// running each as its button runs it, on a copy of the tree: a menu of them greys the
// others. New and Duplicate need a selected node only.
struct TreeCommandsAvailable {
  bool newItem = false, duplicate = false, remove = false;
  bool moveUp = false, moveDown = false, moveRight = false, moveLeft = false;
};
TreeCommandsAvailable AvailableTreeCommands(const MenuModel& model, NodeId x);

}  // namespace larkspan
