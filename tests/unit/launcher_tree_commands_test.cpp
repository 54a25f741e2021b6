#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "field_panel.h"
#include "settings_file.h"
#include "tree_commands.h"
#include "tree_shape.h"

using namespace larkspan;

namespace {

// The example menu: top-level nodes with their children in brackets.
constexpr const char* kExample = "Tools(Editor,Viewer),Games,Net(Mail)";

using tree_shape::Build;
using tree_shape::Shape;

// Every node still points at the entry it was built with.
void ExpectEntriesFollowNodes(const MenuModel& m, const std::string& context) {
  for (NodeId n : m.tree.ListingOrder())
    EXPECT_EQ(m.items.Command(m.tree.ItemId(n)), m.tree.Text(n)) << context;
}

NodeId Find(const MenuModel& m, const std::string& text) {
  for (NodeId n : m.tree.ListingOrder())
    if (m.tree.Text(n) == text) return n;
  return kNoNode;
}

bool Visible(const SettingsTree& t, NodeId n) {
  for (NodeId p = t.Parent(n); p != kNoNode; p = t.Parent(p))
    if (!t.Expanded(p)) return false;
  return true;
}

using MoveFn = bool (*)(MenuModel&, NodeId);

}  // namespace

TEST(TreeCommands, Moves) {
  struct Case {
    const char* command;
    MoveFn move;
    const char* start;
    const char* node;
    const char* want;  // the start shape again: nothing moves
  } cases[] = {
      {"Up", MoveUp, kExample, "Games", "Tools(Editor,Games,Viewer),Net(Mail)"},
      {"Up", MoveUp, kExample, "Editor", "Editor,Tools(Viewer),Games,Net(Mail)"},
      {"Up", MoveUp, kExample, "Net", "Tools(Editor,Viewer),Net(Mail),Games"},
      {"Up", MoveUp, kExample, "Tools", kExample},
      {"Up", MoveUp, kExample, "Mail", "Tools(Editor,Viewer),Games,Mail,Net"},
      // Into the last submenu nested at the end of the previous sibling.
      {"Up", MoveUp, "A(B(C,D)),X", "X", "A(B(C,X,D))"},

      {"Down", MoveDown, kExample, "Editor", "Tools(Viewer),Editor,Games,Net(Mail)"},
      {"Down", MoveDown, kExample, "Viewer", "Tools(Editor),Games,Viewer,Net(Mail)"},
      {"Down", MoveDown, kExample, "Games", "Tools(Editor,Viewer),Net(Games,Mail)"},
      {"Down", MoveDown, kExample, "Tools", "Games,Tools(Editor,Viewer),Net(Mail)"},
      {"Down", MoveDown, kExample, "Net", kExample},
      {"Down", MoveDown, kExample, "Mail", kExample},
      {"Down", MoveDown, "Net(Mail,Chat)", "Mail", "Net(Chat,Mail)"},
      {"Down", MoveDown, "A,B", "A", "B,A"},
      {"Down", MoveDown, "A,B(C(D))", "A", "B(A,C(D))"},
      // With children: past the next sibling, whose own subtree stays where it is.
      {"Down", MoveDown, "A(x),B(y),C", "A", "B(y),A(x),C"},
      {"Down", MoveDown, "A(x),B(y)", "A", "B(y),A(x)"},
      // With children, last child of a submenu that has no next sibling: as Left.
      {"Down", MoveDown, "Net(Mail,Chat(Phone))", "Chat", "Chat(Phone),Net(Mail)"},
      {"Down", MoveDown, "S(A,B(c)),T", "B", "S(A),B(c),T"},

      {"Right", MoveRight, kExample, "Games", "Tools(Editor,Viewer,Games),Net(Mail)"},
      {"Right", MoveRight, kExample, "Net", "Tools(Editor,Viewer),Games(Net(Mail))"},
      {"Right", MoveRight, kExample, "Tools", kExample},
      {"Right", MoveRight, kExample, "Editor", kExample},

      {"Left", MoveLeft, kExample, "Editor", "Tools(Viewer),Editor,Games,Net(Mail)"},
      {"Left", MoveLeft, kExample, "Mail", "Tools(Editor,Viewer),Games,Mail,Net"},
      {"Left", MoveLeft, kExample, "Tools", kExample},
      {"Left", MoveLeft, "A(B(C)),D", "C", "A(C,B),D"},
      {"Left", MoveLeft, "A(B(C),E)", "C", "A(B,C,E)"},
  };
  for (const auto& c : cases) {
    const std::string context = std::string(c.command) + " on " + c.node + " in " + c.start;
    MenuModel m = Build(c.start);
    const NodeId x = Find(m, c.node);
    const int32_t entries = m.items.Count();
    const bool changed = c.move(m, x);
    EXPECT_EQ(Shape(m), c.want) << context;
    EXPECT_EQ(changed, std::string(c.want) != c.start) << context;
    EXPECT_EQ(m.items.Count(), entries) << context;
    ExpectEntriesFollowNodes(m, context);
    if (changed) {
      EXPECT_TRUE(Visible(m.tree, x)) << context;
    }
  }
}

TEST(TreeCommands, RightExpandsTheNewParentAndMovesKeepTheEntry) {
  MenuModel m = Build(kExample);
  const NodeId games = Find(m, "Games");
  ASSERT_TRUE(MoveRight(m, games));
  EXPECT_TRUE(m.tree.Expanded(Find(m, "Tools")));
  EXPECT_FALSE(m.tree.Expanded(Find(m, "Net")));

  // A long run of moves; a field edited afterwards still lands on the node's entry.
  const std::vector<std::pair<MoveFn, const char*>> steps = {
      {MoveDown, "Games"}, {MoveDown, "Games"}, {MoveUp, "Tools"},  {MoveRight, "Net"},
      {MoveLeft, "Mail"},  {MoveUp, "Mail"},    {MoveDown, "Tools"}, {MoveUp, "Editor"},
  };
  for (const auto& [move, node] : steps) move(m, Find(m, node));
  ExpectEntriesFollowNodes(m, "after the run of moves");
  ApplyFieldEdit(m, games, PanelField::Command, "chess.exe");
  EXPECT_EQ(m.items.Command(3), "chess.exe");  // Games was the fourth node built
}

TEST(TreeCommands, NothingSelectedDoesNothing) {
  MenuModel m = Build(kExample);
  for (MoveFn move : {MoveUp, MoveDown, MoveRight, MoveLeft}) EXPECT_FALSE(move(m, kNoNode));
  EXPECT_EQ(NewItem(m, kNoNode), kNoNode);
  EXPECT_EQ(DuplicateItem(m, kNoNode), kNoNode);
  const DeleteResult d = DeleteItem(m, kNoNode);
  EXPECT_FALSE(d.deleted);
  EXPECT_EQ(d.selected, kNoNode);
  EXPECT_EQ(Shape(m), kExample);
  EXPECT_EQ(m.items.Count(), 6);

  MenuModel empty;
  EXPECT_EQ(NewItem(empty, kNoNode), kNoNode);
  EXPECT_EQ(empty.items.Count(), 0);
}

TEST(TreeCommands, NewAndDuplicate) {
  struct Case {
    const char* name;
    bool duplicate;
    const char* node;
    const char* want;
  } cases[] = {
      {"new on Viewer", false, "Viewer", "Tools(Editor,New Item,Viewer),Games,Net(Mail)"},
      {"new on the first node", false, "Tools", "New Item,Tools(Editor,Viewer),Games,Net(Mail)"},
      {"duplicate of a submenu", true, "Net", "Tools(Editor,Viewer),Games,Net,Net(Mail)"},
      {"duplicate of a leaf", true, "Mail", "Tools(Editor,Viewer),Games,Net(Mail,Mail)"},
  };
  for (const auto& c : cases) {
    MenuModel m = Build(kExample);
    const NodeId source = Find(m, c.node);
    const int32_t sourceId = m.tree.ItemId(source);
    m.items.Parameters(sourceId) = "-p |x|";
    m.items.Directory(sourceId) = "%usb%\\dir";
    m.items.IconFile(sourceId) = "i.ico";
    m.items.IconIndex(sourceId) = 7;
    m.items.Window(sourceId) = WindowMode::Minimized;

    std::vector<NodeId> selectedWhileUpdating;
    const NodeId made = (c.duplicate ? DuplicateItem : NewItem)(m, source, [&](NodeId n) {
      EXPECT_TRUE(m.treeUpdating);
      EXPECT_FALSE(RefreshPanel(m, n)) << "the panel refresh must stay idle";
      selectedWhileUpdating.push_back(n);
    });
    EXPECT_FALSE(m.treeUpdating) << c.name;
    EXPECT_EQ(selectedWhileUpdating, std::vector<NodeId>{made}) << c.name;
    EXPECT_EQ(Shape(m), c.want) << c.name;
    EXPECT_EQ(m.tree.NextSibling(made), source) << c.name;
    EXPECT_FALSE(m.tree.HasChildren(made)) << c.name;
    EXPECT_EQ(m.items.Count(), 7) << c.name;
    const int32_t id = m.tree.ItemId(made);
    EXPECT_EQ(id, 6) << c.name;
    if (c.duplicate) {
      EXPECT_EQ(m.items.Kind(id), m.items.Kind(sourceId)) << c.name;
      EXPECT_EQ(m.items.Command(id), c.node) << c.name;
      EXPECT_EQ(m.items.Parameters(id), "-p |x|") << c.name;
      EXPECT_EQ(m.items.Directory(id), "%usb%\\dir") << c.name;
      EXPECT_EQ(m.items.IconFile(id), "i.ico") << c.name;
      EXPECT_EQ(m.items.IconIndex(id), 7) << c.name;
      EXPECT_EQ(m.items.Window(id), WindowMode::Minimized) << c.name;
    } else {
      EXPECT_EQ(m.items.Kind(id), ItemKind::Program) << c.name;
      EXPECT_EQ(m.items.Command(id), "") << c.name;
      EXPECT_EQ(m.items.Parameters(id), "") << c.name;
      EXPECT_EQ(m.items.IconIndex(id), 0) << c.name;
      EXPECT_EQ(m.items.Window(id), WindowMode::Normal) << c.name;
    }
    // The panel refresh that follows shows the new item; a copied submenu has no
    // children and so becomes a program item.
    std::optional<PanelValues> shown = RefreshPanel(m, made);
    ASSERT_TRUE(shown) << c.name;
    EXPECT_EQ(shown->kindIndex, 0) << c.name;
    EXPECT_EQ(shown->title, c.duplicate ? c.node : "New Item") << c.name;
  }
}

TEST(TreeCommands, DuplicateOfASeparatorIsASeparator) {
  MenuModel m = Build("A,--------------------,B");
  const NodeId sep = Find(m, "--------------------");
  m.items.Kind(m.tree.ItemId(sep)) = ItemKind::Separator;
  const NodeId copy = DuplicateItem(m, sep);
  EXPECT_EQ(Shape(m), "A,--------------------,--------------------,B");
  EXPECT_EQ(m.items.Kind(m.tree.ItemId(copy)), ItemKind::Separator);
  EXPECT_EQ(RefreshPanel(m, copy)->kindIndex, 1);
}

TEST(TreeCommands, Delete) {
  struct Case {
    const char* start;
    const char* node;
    const char* want;
    const char* selected;  // the node the panel shows afterwards
  } cases[] = {
      {kExample, "Tools", "Games,Net(Mail)", "Games"},        // next sibling
      {kExample, "Viewer", "Tools(Editor),Games,Net(Mail)", "Editor"},  // previous
      {kExample, "Net", "Tools(Editor,Viewer),Games", "Games"},
      {kExample, "Mail", "Tools(Editor,Viewer),Games,Net", "Net"},      // parent
      {"A", "A", "A", "A"},                                   // the only node stays
      {"A(B,C(D))", "A", "A(B,C(D))", "A"},                   // so does the only top level
      {"A(B,C(D))", "C", "A(B)", "B"},
  };
  for (const auto& c : cases) {
    const std::string context = std::string("delete ") + c.node + " in " + c.start;
    MenuModel m = Build(c.start);
    const int32_t entries = m.items.Count();
    const DeleteResult d = DeleteItem(m, Find(m, c.node));
    EXPECT_EQ(Shape(m), c.want) << context;
    EXPECT_EQ(d.deleted, std::string(c.want) != c.start) << context;
    EXPECT_EQ(d.selected, Find(m, c.selected)) << context;
    EXPECT_EQ(m.items.Count(), entries) << context;  // entries stay until OK
    ExpectEntriesFollowNodes(m, context);
  }
}

TEST(TreeCommands, ItemIdsAfterOk) {
  MenuModel m = Build("A,B,C,D,E");
  ASSERT_TRUE(DeleteItem(m, Find(m, "B")).deleted);
  const NodeId made = NewItem(m, Find(m, "D"));
  EXPECT_EQ(m.items.Count(), 6);
  EXPECT_EQ(m.tree.ItemId(made), 5);
  ASSERT_TRUE(MoveRight(m, Find(m, "E")));  // E goes under D, which stays a program item

  MenuModel reloaded;
  LoadSettingsText(SaveSettingsText(m), reloaded, nullptr);
  EXPECT_EQ(reloaded.items.Count(), 5);
  EXPECT_EQ(Shape(reloaded), "A,C,New Item,D(E)");
  const std::vector<NodeId> order = reloaded.tree.ListingOrder();
  const std::vector<std::string> commands = {"A", "C", "", "D", "E"};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(reloaded.tree.ItemId(order[static_cast<size_t>(i)]), i);
    EXPECT_EQ(reloaded.items.Command(i), commands[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(reloaded.items.Kind(3), ItemKind::Program);
}

// What a menu of the commands greys: each command that would change nothing, the tree
// itself left as it was. Letters: New, Duplicate, X delete, Up, W down, Right, Left.
TEST(TreeCommands, AvailableAreTheOnesThatChangeTheTree) {
  struct Case {
    const char* start;
    const char* node;  // nullptr: nothing selected
    const char* want;
  } cases[] = {
      {kExample, "Tools", "NDX-W--"},   // first of the listing, top level, children
      {kExample, "Editor", "NDXUW-L"},  // a first child
      {kExample, "Net", "NDXU-R-"},     // the last top-level node, with children
      {kExample, "Mail", "NDXU--L"},    // the last of the listing
      {"A", "A", "ND-----"},            // the only node cannot go
      {kExample, nullptr, "-------"},
  };
  for (const auto& c : cases) {
    const std::string context = std::string(c.node ? c.node : "(none)") + " in " + c.start;
    const MenuModel m = Build(c.start);
    const TreeCommandsAvailable a = AvailableTreeCommands(m, c.node ? Find(m, c.node) : kNoNode);
    std::string got;
    for (auto [on, letter] : {std::pair{a.newItem, 'N'}, {a.duplicate, 'D'}, {a.remove, 'X'},
                              {a.moveUp, 'U'}, {a.moveDown, 'W'}, {a.moveRight, 'R'},
                              {a.moveLeft, 'L'}})
      got += on ? letter : '-';
    EXPECT_EQ(got, c.want) << context;
    EXPECT_EQ(Shape(m), c.start) << context;
    for (NodeId n : m.tree.ListingOrder()) EXPECT_FALSE(m.tree.Expanded(n)) << context;
  }
}
