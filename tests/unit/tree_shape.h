// Menus written in a bracket form, A(B,C),D, for tree tests: built from it and read back as it.
#pragma once

#include <string>
#include <vector>

#include "settings_file.h"

namespace larkspan::tree_shape {

// A model from the bracket form. Each item's command is its title, so a node that ends up on
// another node's entry shows; nodes with children are submenus, as after a load, and so is a
// title ending in '*' (an empty submenu, the star dropped).
inline MenuModel Build(const std::string& shape) {
  MenuModel m;
  std::vector<NodeId> parents{kNoNode};
  std::string title;
  NodeId last = kNoNode;
  auto flush = [&] {
    if (title.empty()) return;
    bool submenu = title.back() == '*';
    if (submenu) title.pop_back();
    const int32_t id = m.items.AppendFresh();
    m.items.Command(id) = title;
    if (submenu) m.items.Kind(id) = ItemKind::Submenu;
    last = m.tree.AppendChild(parents.back(), title, id);
    title.clear();
  };
  for (char c : shape) {
    if (c == '(' || c == ')' || c == ',') flush();
    if (c == '(') {
      m.items.Kind(m.tree.ItemId(last)) = ItemKind::Submenu;
      parents.push_back(last);
    } else if (c == ')') {
      parents.pop_back();
    } else if (c != ',') {
      title += c;
    }
  }
  flush();
  return m;
}

inline std::string Shape(const SettingsTree& t, NodeId first) {
  std::string out;
  for (NodeId n = first; n != kNoNode; n = t.NextSibling(n)) {
    if (!out.empty()) out += ',';
    out += t.Text(n);
    if (t.HasChildren(n)) out += "(" + Shape(t, t.FirstChild(n)) + ")";
  }
  return out;
}

inline std::string Shape(const MenuModel& m) { return Shape(m.tree, m.tree.FirstTopLevel()); }

}  // namespace larkspan::tree_shape
