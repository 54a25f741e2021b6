#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_file.h"
#include "tree_drag.h"
#include "tree_shape.h"

using namespace larkspan;

namespace {

using tree_shape::Build;
using tree_shape::Shape;

NodeId Find(const SettingsTree& t, const std::string& title) {
  for (NodeId n : t.ListingOrder())
    if (t.Text(n) == title) return n;
  return kNoNode;
}

constexpr int32_t kRow = 18;  // thirds: 0-5 upper, 6-11 middle, 12-17 lower

const char* PlaceName(DropPlace p) {
  switch (p) {
    case DropPlace::Before: return "before";
    case DropPlace::After: return "after";
    case DropPlace::Inside: return "inside";
    default: return "none";
  }
}

struct DropCase {
  const char* tree;
  const char* dragged;
  const char* target;
  int32_t y;
  const char* place;
  const char* after;  // the tree after the drop
};

TEST(TreeDrag, LandingAndResultingTree) {
  const DropCase cases[] = {
      // Upper third: in front of the target, here the first place of the listing.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Games", "Tools", 2, "before",
       "Games,Tools(Editor,Viewer),Net(Mail)"},
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Mail", "Editor", 0, "before",
       "Tools(Mail,Editor,Viewer),Games,Net"},
      // Lower third of a submenu: behind it and its whole branch, at its level.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Mail", "Tools", 15, "after",
       "Tools(Editor,Viewer),Mail,Games,Net"},
      // Already there: the mark shows, nothing moves.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Games", "Tools", 17, "after",
       "Tools(Editor,Viewer),Games,Net(Mail)"},
      // The last place of the listing, one level deeper: the branch's depths shift by one.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Tools", "Mail", 12, "after",
       "Games,Net(Mail,Tools(Editor,Viewer))"},
      // Middle third of a submenu: its last child.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Games", "Tools", 9, "inside",
       "Tools(Editor,Viewer,Games),Net(Mail)"},
      {"Tools(Editor,Viewer),Games*,Net(Mail)", "Net", "Games", 6, "inside",
       "Tools(Editor,Viewer),Games(Net(Mail))"},
      // Middle third of an item that is no submenu: the nearer half decides.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Games", "Editor", 8, "before",
       "Tools(Games,Editor,Viewer),Net(Mail)"},
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Games", "Editor", 9, "after",
       "Tools(Editor,Games,Viewer),Net(Mail)"},
      // Thirds at their edges, and a pointer a pixel outside the row.
      {"A,B,C", "C", "A", 5, "before", "C,A,B"},
      {"A,B,C", "C", "A", 11, "after", "A,C,B"},
      {"A,B,C", "A", "C", 12, "after", "B,C,A"},
      {"A,B,C", "C", "A", -1, "before", "C,A,B"},
      {"A,B,C", "A", "C", kRow, "after", "B,C,A"},
      // Onto itself or anything in its own branch: no landing.
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Tools", "Tools", 9, "none",
       "Tools(Editor,Viewer),Games,Net(Mail)"},
      {"Tools(Editor,Viewer),Games,Net(Mail)", "Tools", "Viewer", 2, "none",
       "Tools(Editor,Viewer),Games,Net(Mail)"},
      {"A(B(C(D)),E),F", "A", "D", 15, "none", "A(B(C(D)),E),F"},
      // A nested branch keeps its inner shape, its depths shifted by the difference.
      {"A(B(C(D)),E),F", "B", "F", 15, "after", "A(E),F,B(C(D))"},
      {"A(B(C(D)),E),F", "F", "C", 9, "inside", "A(B(C(D,F)),E)"},
      {"A(B(C(D)),E),F", "C", "A", 0, "before", "C(D),A(B,E),F"},
  };
  for (const DropCase& c : cases) {
    MenuModel m = Build(c.tree);
    const int32_t count = m.items.Count();
    const NodeId dragged = Find(m.tree, c.dragged), target = Find(m.tree, c.target);
    const DragLanding landing = DragLandingAt(m, dragged, target, c.y, kRow);
    const std::string context = std::string(c.tree) + ": " + c.dragged + " over " + c.target +
                                " at " + std::to_string(c.y);
    EXPECT_STREQ(c.place, PlaceName(landing.place)) << context;
    const std::string before = Shape(m.tree, m.tree.FirstTopLevel());
    const bool changed = ApplyDrop(m, dragged, landing);
    EXPECT_EQ(c.after, Shape(m.tree, m.tree.FirstTopLevel())) << context;
    EXPECT_EQ(before != c.after, changed) << context;
    // Every node keeps its entry, and the table neither grows nor shrinks.
    EXPECT_EQ(count, m.items.Count()) << context;
    for (NodeId n : m.tree.ListingOrder())
      EXPECT_EQ(m.tree.Text(n), m.items.Command(m.tree.ItemId(n))) << context;
    if (changed) {
      for (NodeId p = m.tree.Parent(dragged); p != kNoNode; p = m.tree.Parent(p))
        EXPECT_TRUE(m.tree.Expanded(p)) << context << ": the moved node is shown";
    }
  }
}

TEST(TreeDrag, NoLandingWithoutNodesOrHeight) {
  MenuModel m = Build("A,B");
  const NodeId a = Find(m.tree, "A"), b = Find(m.tree, "B");
  EXPECT_EQ(DropPlace::None, DragLandingAt(m, kNoNode, b, 2, kRow).place);
  EXPECT_EQ(DropPlace::None, DragLandingAt(m, a, kNoNode, 2, kRow).place);
  EXPECT_EQ(DropPlace::None, DragLandingAt(m, a, b, 2, 0).place);
  EXPECT_FALSE(ApplyDrop(m, a, DragLanding{}));
  EXPECT_EQ("A,B", Shape(m.tree, m.tree.FirstTopLevel()));
}

TEST(TreeDrag, MarkStandsWhereTheNodeWillAppear) {
  MenuModel m = Build("Tools(Editor,Sub(Deep)),Games");
  SettingsTree& t = m.tree;
  const NodeId tools = Find(t, "Tools"), sub = Find(t, "Sub"), deep = Find(t, "Deep"),
               games = Find(t, "Games");
  struct Case {
    DropPlace place;
    bool toolsOpen, subOpen;
    NodeId target, item;
    bool after, highlight;
  } cases[] = {
      {DropPlace::Before, true, true, tools, tools, false, false},
      {DropPlace::Inside, true, true, tools, tools, false, true},
      // After a collapsed branch: after its row; after an open one: in front of the next
      // sibling, at the branch's level, or without one after the last shown row.
      {DropPlace::After, false, true, tools, tools, true, false},
      {DropPlace::After, true, true, tools, games, false, false},
      {DropPlace::After, true, false, sub, sub, true, false},
      {DropPlace::After, true, true, sub, deep, true, false},
      {DropPlace::After, true, true, games, games, true, false},
  };
  for (const Case& c : cases) {
    t.SetExpanded(tools, c.toolsOpen);
    t.SetExpanded(sub, c.subOpen);
    const DropMark mark = DropMarkFor(t, DragLanding{c.place, c.target});
    EXPECT_EQ(c.item, mark.item) << PlaceName(c.place);
    EXPECT_EQ(c.after, mark.after) << PlaceName(c.place);
    EXPECT_EQ(c.highlight, mark.highlight) << PlaceName(c.place);
  }
  EXPECT_EQ(kNoNode, DropMarkFor(t, DragLanding{}).item);
}

}  // namespace
