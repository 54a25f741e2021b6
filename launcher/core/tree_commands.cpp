#include "tree_commands.h"

namespace larkspan {

namespace {

// The node before `x` in the listing: the deepest last node under the previous sibling,
// else the parent.
NodeId PrevInListing(const SettingsTree& tree, NodeId x) {
  NodeId prev = tree.PrevSibling(x);
  if (prev == kNoNode) return tree.Parent(x);
  for (NodeId last = tree.LastChild(prev); last != kNoNode; last = tree.LastChild(prev))
    prev = last;
  return prev;
}

bool Placed(SettingsTree& tree, NodeId x, bool changed) {
  if (changed) tree.MakeVisible(x);
  return changed;
}

bool Selected(const MenuModel& model, NodeId x) {
  return x != kNoNode && model.tree.Contains(x);
}

NodeId InsertItem(MenuModel& model, NodeId selected, int32_t id, std::string title,
                  const SelectNodeFn& select) {
  UpdatingScope updating(model.treeUpdating);
  const NodeId node = model.tree.InsertBefore(selected, std::move(title), id);
  if (select) select(node);
  return node;
}

}  // namespace

bool MoveUp(MenuModel& model, NodeId x) {
  if (!Selected(model, x)) return false;
  SettingsTree& tree = model.tree;
  const NodeId before = PrevInListing(tree, x);
  if (before == kNoNode) return false;  // the first node of the listing
  return Placed(tree, x, tree.PlaceBefore(x, before));
}

bool MoveLeft(MenuModel& model, NodeId x) {
  if (!Selected(model, x)) return false;
  SettingsTree& tree = model.tree;
  const NodeId parent = tree.Parent(x);
  if (parent == kNoNode) return false;
  const NodeId after = tree.NextSibling(parent);
  return Placed(tree, x, tree.PlaceBefore(x, after != kNoNode ? after : parent));
}

bool MoveDown(MenuModel& model, NodeId x) {
  if (!Selected(model, x)) return false;
  SettingsTree& tree = model.tree;
  if (!tree.HasChildren(x)) {
    // Without children, the next two nodes of the listing follow x directly.
    const NodeId next = tree.NextInListing(x);
    if (next == kNoNode) return false;
    const NodeId afterNext = tree.NextInListing(next);
    if (afterNext != kNoNode) return Placed(tree, x, tree.PlaceBefore(x, afterNext));
    return Placed(tree, x, tree.PlaceLastAtLevelOf(x, next));
  }
  const NodeId sibling = tree.NextSibling(x);
  if (sibling != kNoNode) {
    const NodeId behind = tree.NextSibling(sibling);
    if (behind != kNoNode) return Placed(tree, x, tree.PlaceBefore(x, behind));
    return Placed(tree, x, tree.PlaceLastAtLevelOf(x, sibling));
  }
  return MoveLeft(model, x);
}

bool MoveRight(MenuModel& model, NodeId x) {
  if (!Selected(model, x)) return false;
  SettingsTree& tree = model.tree;
  const NodeId prev = tree.PrevSibling(x);
  if (prev == kNoNode) return false;
  return Placed(tree, x, tree.PlaceLastChild(x, prev));
}

NodeId NewItem(MenuModel& model, NodeId selected, const SelectNodeFn& select) {
  if (!Selected(model, selected)) return kNoNode;
  const int32_t id = model.items.AppendFresh();
  return InsertItem(model, selected, id, kNewItemTitle, select);
}

NodeId DuplicateItem(MenuModel& model, NodeId selected, const SelectNodeFn& select) {
  if (!Selected(model, selected)) return kNoNode;
  const int32_t id = model.items.AppendCopy(model.tree.ItemId(selected));
  return InsertItem(model, selected, id, model.tree.Text(selected), select);
}

DeleteResult DeleteItem(MenuModel& model, NodeId selected) {
  DeleteResult result;
  if (!Selected(model, selected)) return result;
  result.selected = selected;
  SettingsTree& tree = model.tree;
  NodeId next = tree.NextSibling(selected);
  if (next == kNoNode) next = tree.PrevSibling(selected);
  if (next == kNoNode) next = tree.Parent(selected);
  // Nothing left to select means the tree would be empty.
  if (next == kNoNode) return result;
  tree.Remove(selected);
  result.deleted = true;
  result.selected = next;
  return result;
}

TreeCommandsAvailable AvailableTreeCommands(const MenuModel& model, NodeId x) {
  TreeCommandsAvailable a;
  if (!Selected(model, x)) return a;
  a.newItem = a.duplicate = true;
  // The moves and Delete touch the tree only: a copy of it is all they need.
  auto changes = [&](const auto& command) {
    MenuModel trial;
    trial.tree = model.tree;
    return command(trial);
  };
  a.remove = changes([x](MenuModel& m) { return DeleteItem(m, x).deleted; });
  a.moveUp = changes([x](MenuModel& m) { return MoveUp(m, x); });
  a.moveDown = changes([x](MenuModel& m) { return MoveDown(m, x); });
  a.moveRight = changes([x](MenuModel& m) { return MoveRight(m, x); });
  a.moveLeft = changes([x](MenuModel& m) { return MoveLeft(m, x); });
  return a;
}

}  // namespace larkspan
