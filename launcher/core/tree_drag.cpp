#include "tree_drag.h"

namespace larkspan {

namespace {

bool InBranch(const SettingsTree& tree, NodeId node, NodeId top) {
  for (NodeId n = node; n != kNoNode; n = tree.Parent(n))
    if (n == top) return true;
  return false;
}

bool IsSubmenu(const MenuModel& model, NodeId node) {
  if (model.tree.HasChildren(node)) return true;
  const int32_t id = model.tree.ItemId(node);
  return id >= 0 && id < model.items.Count() && model.items.Kind(id) == ItemKind::Submenu;
}

}  // namespace

DragLanding DragLandingAt(const MenuModel& model, NodeId dragged, NodeId target, int32_t y,
                          int32_t height) {
  const SettingsTree& tree = model.tree;
  if (!tree.Contains(dragged) || !tree.Contains(target) || height <= 0) return {};
  if (InBranch(tree, target, dragged)) return {};
  if (y < 0) y = 0;
  if (y >= height) y = height - 1;
  // Compared in thirds without rounding: 3y against the height.
  const int64_t scaled = int64_t{3} * y;
  DropPlace place;
  if (scaled < height) {
    place = DropPlace::Before;
  } else if (scaled >= int64_t{2} * height) {
    place = DropPlace::After;
  } else if (IsSubmenu(model, target)) {
    place = DropPlace::Inside;
  } else {
    place = int64_t{2} * y < height ? DropPlace::Before : DropPlace::After;
  }
  return {place, target};
}

DropMark DropMarkFor(const SettingsTree& tree, const DragLanding& landing) {
  if (landing.place == DropPlace::None || !tree.Contains(landing.target)) return {};
  switch (landing.place) {
    case DropPlace::Before:
      return {landing.target, false, false};
    case DropPlace::Inside:
      return {landing.target, false, true};
    default: {
      const NodeId target = landing.target;
      if (!tree.Expanded(target) || !tree.HasChildren(target)) return {target, true, false};
      // A mark is drawn at its item's level: in front of the next sibling where there is
      // one, else after the last shown row of the open branch.
      if (const NodeId next = tree.NextSibling(target); next != kNoNode) return {next, false, false};
      NodeId last = target;
      while (tree.Expanded(last) && tree.HasChildren(last)) last = tree.LastChild(last);
      return {last, true, false};
    }
  }
}

bool ApplyDrop(MenuModel& model, NodeId dragged, const DragLanding& landing) {
  SettingsTree& tree = model.tree;
  if (landing.place == DropPlace::None || !tree.Contains(dragged) ||
      !tree.Contains(landing.target) || InBranch(tree, landing.target, dragged))
    return false;
  bool changed = false;
  switch (landing.place) {
    case DropPlace::Before:
      changed = tree.PlaceBefore(dragged, landing.target);
      break;
    case DropPlace::After: {
      const NodeId next = tree.NextSibling(landing.target);
      changed = next != kNoNode ? tree.PlaceBefore(dragged, next)
                                : tree.PlaceLastAtLevelOf(dragged, landing.target);
      break;
    }
    case DropPlace::Inside:
      changed = tree.PlaceLastChild(dragged, landing.target);
      break;
    case DropPlace::None:
      break;
  }
  if (changed) tree.MakeVisible(dragged);
  return changed;
}

}  // namespace larkspan
