#include <gtest/gtest.h>

#include "field_panel.h"
#include "larkspan_error.h"

using namespace larkspan;

TEST(FieldPanel, KindFixUp) {
  struct Case {
    int stored;
    bool children;
    int want;
  } cases[] = {
      {0, false, 0}, {1, false, 1}, {2, false, 0}, {7, false, 7},
      {0, true, 2},  {1, true, 2},  {2, true, 2},  {7, true, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(FixedUpKind(static_cast<ItemKind>(c.stored), c.children)), c.want)
        << c.stored << " " << c.children;
}

TEST(FieldPanel, LookPerKind) {
  // Read-only fields are always grey; the boxes are only coloured.
  auto text = [](const std::array<FieldLook, kPanelFieldCount>& look) {
    std::string s;
    for (const auto& f : look) s += f.readOnly ? 'R' : (f.grey ? 'g' : 'w');
    return s;
  };
  //                       kind title cmd par dir ico idx win
  EXPECT_EQ(text(*PanelLook(ItemKind::Program)), "wwwwwwww");
  EXPECT_EQ(text(*PanelLook(ItemKind::Separator)), "wRRRRRRg");
  EXPECT_EQ(text(*PanelLook(ItemKind::Submenu)), "gwRRRwwg");
  EXPECT_FALSE(PanelLook(static_cast<ItemKind>(3)).has_value());
  EXPECT_FALSE(PanelLook(static_cast<ItemKind>(255)).has_value());
}

TEST(FieldPanel, ValuesShownForAnItem) {
  MenuItemTable t;
  t.Reset(2);
  t.Kind(1) = ItemKind::Submenu;
  t.Command(1) = "|C:\\a b\\x.exe|";
  t.IconIndex(1) = 255;
  t.Window(1) = static_cast<WindowMode>(9);
  PanelValues v = PanelValuesFor(t, 1, "Tools");
  EXPECT_EQ(v.kindIndex, 2);
  EXPECT_EQ(v.title, "Tools");
  EXPECT_EQ(v.command, "|C:\\a b\\x.exe|");
  EXPECT_EQ(v.iconIndex, "255");
  EXPECT_EQ(v.windowIndex, 9);
}

TEST(FieldPanel, IconIndexConversion) {
  struct Case {
    const char* text;
    int want;  // -1: refused
  } cases[] = {
      {"7", 7},   {"$10", 16},  {"x10", 16}, {"0x10", 16}, {"0X1f", 31}, {"300", 44},
      {"-1", 255}, {"  12", 12}, {"+3", 3},   {"256", 0},   {"$FFFFFFFF", 255},
      {"7 ", -1}, {"", -1},     {"abc", -1}, {"1.5", -1},  {"- 1", -1},  {"2147483648", -1},
  };
  for (const auto& c : cases) {
    if (c.want < 0) {
      try {
        IconIndexFromField(c.text);
        ADD_FAILURE() << "accepted '" << c.text << "'";
      } catch (const LarkspanError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid integer value");
      }
    } else {
      EXPECT_EQ(IconIndexFromField(c.text), c.want) << c.text;
    }
  }
}

namespace {

// Items: 0 "Tools" (kind 0, stored before it got a child) with child 1 "Editor";
// 2 "Games" stored as a submenu without children.
MenuModel ThreeItems(NodeId& tools, NodeId& editor, NodeId& games) {
  MenuModel m;
  m.items.Reset(3);
  m.items.Kind(2) = ItemKind::Submenu;
  m.items.Command(1) = "ed.exe";
  tools = m.tree.AppendChild(kNoNode, "Tools", 0);
  editor = m.tree.AppendChild(tools, "Editor", 1);
  games = m.tree.AppendChild(kNoNode, "Games", 2);
  return m;
}

}  // namespace

TEST(FieldPanel, RefreshFixesUpOnlyTheShownNode) {
  NodeId tools, editor, games;
  MenuModel m = ThreeItems(tools, editor, games);
  auto v = RefreshPanel(m, games);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->kindIndex, 0);
  EXPECT_EQ(m.items.Kind(2), ItemKind::Program);
  EXPECT_EQ(m.items.Kind(0), ItemKind::Program);  // not shown yet, keeps its stored kind
  v = RefreshPanel(m, tools);
  EXPECT_EQ(v->kindIndex, 2);
  EXPECT_EQ(v->title, "Tools");
  EXPECT_EQ(RefreshPanel(m, editor)->command, "ed.exe");

  m.treeUpdating = true;
  m.items.Kind(2) = ItemKind::Submenu;
  EXPECT_FALSE(RefreshPanel(m, games));
  EXPECT_EQ(m.items.Kind(2), ItemKind::Submenu);
  m.treeUpdating = false;
  EXPECT_FALSE(RefreshPanel(m, kNoNode));
}

TEST(FieldPanel, EditsGoToTheSelectedItemsSlot) {
  NodeId tools, editor, games;
  MenuModel m = ThreeItems(tools, editor, games);
  ApplyFieldEdit(m, editor, PanelField::Command, "|C:\\x y\\z.exe|");
  ApplyFieldEdit(m, editor, PanelField::Parameters, "-a");
  ApplyFieldEdit(m, editor, PanelField::Directory, "%usb%\\d");
  ApplyFieldEdit(m, editor, PanelField::IconFile, "i.ico");
  ApplyFieldEdit(m, editor, PanelField::IconIndex, "300");
  ApplyFieldEdit(m, editor, PanelField::WindowMode, "", 2);
  ApplyFieldEdit(m, editor, PanelField::Title, "Ed & it");
  EXPECT_EQ(m.items.Command(1), "|C:\\x y\\z.exe|");
  EXPECT_EQ(m.items.Parameters(1), "-a");
  EXPECT_EQ(m.items.Directory(1), "%usb%\\d");
  EXPECT_EQ(m.items.IconFile(1), "i.ico");
  EXPECT_EQ(m.items.IconIndex(1), 44);
  EXPECT_EQ(m.items.Window(1), WindowMode::Minimized);
  EXPECT_EQ(m.tree.Text(editor), "Ed & it");
  EXPECT_EQ(m.items.Command(0), "");  // other slots untouched

  // A refused icon index changes nothing.
  EXPECT_THROW(ApplyFieldEdit(m, editor, PanelField::IconIndex, ""), LarkspanError);
  EXPECT_EQ(m.items.IconIndex(1), 44);
  // Without a selected node nothing changes.
  ApplyFieldEdit(m, kNoNode, PanelField::Command, "lost");
  EXPECT_EQ(m.items.Command(0), "");
}

TEST(FieldPanel, KindBox) {
  NodeId tools, editor, games;
  MenuModel m = ThreeItems(tools, editor, games);
  // Separator for a leaf: hyphen title, kind 1.
  ApplyFieldEdit(m, games, PanelField::Kind, "", 1);
  EXPECT_EQ(m.tree.Text(games), kSeparatorTitle);
  EXPECT_EQ(RefreshPanel(m, games)->kindIndex, 1);
  // Submenu for a leaf returns to Program/Command at the refresh.
  ApplyFieldEdit(m, games, PanelField::Kind, "", 2);
  EXPECT_EQ(RefreshPanel(m, games)->kindIndex, 0);
  // Separator for a node with children: the title changes all the same, the kind returns.
  ApplyFieldEdit(m, tools, PanelField::Kind, "", 1);
  EXPECT_EQ(m.tree.Text(tools), kSeparatorTitle);
  EXPECT_EQ(RefreshPanel(m, tools)->kindIndex, 2);
}

TEST(FieldPanel, LimitsAreWhatTheNextLoadGivesBackWhole) {
  // A chain of submenus; the deepest item holds every text field at its limit, in forms the
  // writer changes (quotes for blanks at the ends, | for "), and one unit more.
  for (const bool over : {false, true}) {
    MenuModel m;
    const int32_t depth = 6;
    m.items.Reset(depth + 1);
    NodeId node = kNoNode;
    for (int32_t i = 0; i <= depth; ++i) node = m.tree.AppendChild(node, "S", i);
    auto v = RefreshPanel(m, node);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->limits[static_cast<size_t>(PanelField::Title)], 2047u - 2 * depth);
    EXPECT_EQ(v->limits[static_cast<size_t>(PanelField::Kind)], 0u);
    EXPECT_EQ(v->limits[static_cast<size_t>(PanelField::WindowMode)], 0u);
    const auto text = [&](PanelField f, const std::string& ends, const std::string& fill) {
      // `fill` is one UTF-16 unit (or two for a character beyond the BMP).
      const std::size_t units = fill.size() == 4 ? 2 : 1;
      const std::size_t limit = v->limits[static_cast<size_t>(f)] + (over ? 1 : 0);
      std::string s = ends;
      for (std::size_t n = ends.size() * 2; n + units <= limit; n += units) s += fill;
      if (fill.size() == 4 && (limit - ends.size() * 2) % 2) s += "x";
      return s + ends;
    };
    const std::string title = text(PanelField::Title, "", "é");
    const std::string command = text(PanelField::Command, "\"", "a");
    const std::string parameters = text(PanelField::Parameters, " ", "😀");
    const std::string directory = text(PanelField::Directory, "", "\xE4\xB8\x80");  // 一
    ApplyFieldEdit(m, node, PanelField::Title, title);
    ApplyFieldEdit(m, node, PanelField::Command, command);
    ApplyFieldEdit(m, node, PanelField::Parameters, parameters);
    ApplyFieldEdit(m, node, PanelField::Directory, directory);
    MenuModel back;
    LoadSettingsText(SaveSettingsText(m), back, nullptr);
    ASSERT_EQ(back.titles.size(), static_cast<size_t>(depth + 1));
    EXPECT_EQ(back.titles.back() == std::string(depth, '\t') + title, !over);
    EXPECT_EQ(back.items.Command(depth) == BarsForQuotes(command), !over);
    EXPECT_EQ(back.items.Parameters(depth) == parameters, !over);
    EXPECT_EQ(back.items.Directory(depth) == directory, !over);
  }
  // A title deeper than its marks leave room for can hold nothing.
  EXPECT_EQ(FieldLimit(PanelField::Title, 1024), 0u);
  EXPECT_EQ(FieldLimit(PanelField::IconFile, 1024), 2047u);
}
