// Moving a branch of the settings tree with the mouse: where a dragged node lands for the
// pointer's place over an item, where the view shows that, and the move itself.
#pragma once

#include <cstdint>

#include "settings_file.h"
#include "settings_tree.h"

namespace larkspan {

enum class DropPlace {
  None,    // no landing here: the pointer is over the dragged branch itself
  Before,  // in front of the target, at its level
  After,   // behind the target and its whole branch, at its level
  Inside,  // last child of the target, a submenu
};

struct DragLanding {
  DropPlace place = DropPlace::None;
  NodeId target = kNoNode;
  bool operator==(const DragLanding& o) const { return place == o.place && target == o.target; }
};

// Where `dragged` lands with the pointer `y` pixels below the top of `target`'s row, which
// is `height` pixels high: the upper third before it, the lower third after it; the middle
// third inside a submenu (kind 2, or a node that has children), otherwise whichever of
// before or after is nearer. Nothing over the dragged node or its descendants.
DragLanding DragLandingAt(const MenuModel& model, NodeId dragged, NodeId target, int32_t y,
                          int32_t height);

// How the view shows a landing: an insertion mark before or after `item`, or the submenu
// `item` highlighted for Inside. A landing after an open branch is marked in front of the
// branch's next sibling, or without one after the branch's last shown row, so that the mark
// stands where the dragged node will appear.
struct DropMark {
  NodeId item = kNoNode;  // kNoNode: nothing to show
  bool after = false;
  bool highlight = false;
};
DropMark DropMarkFor(const SettingsTree& tree, const DragLanding& landing);

// Moves `dragged` with its branch to the landing; the branch keeps its shape and its depths
// shift with it. Returns true when the tree changed; the node is then made visible.
bool ApplyDrop(MenuModel& model, NodeId dragged, const DragLanding& landing);

}  // namespace larkspan
