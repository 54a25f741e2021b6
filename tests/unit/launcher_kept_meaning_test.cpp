// What a user types or keeps comes back with the same meaning after OK (save, then load):
// quotation marks in the launch fields, and the depth of every title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "branch_file.h"
#include "field_panel.h"
#include "launch_request.h"
#include "launcher_menu.h"
#include "settings_file.h"

using namespace larkspan;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";

MenuModel Reloaded(const MenuModel& m) {
  MenuModel again;
  LoadSettingsText(SaveSettingsText(m), again, nullptr);
  return again;
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace

TEST(KeptMeaning, TypedQuotesLaunchTheSameAfterOk) {
  struct Case {
    const char* name;
    std::string command, parameters, directory;
    std::string storedLine;  // one line of the saved item
  } cases[] = {
      {"two quoted paths as parameters", "notepad.exe", "\"C:\\a b.txt\" \"C:\\c d.txt\"", "",
       "Par=|C:\\a b.txt| |C:\\c d.txt|\r\n"},
      {"quoted command", "\"C:\\Program Files\\x.exe\"", "-v", "", "Prg=|C:\\Program Files\\x.exe|\r\n"},
      {"quoted folder", "x.exe", "", "\"%usb%\\a b\"", "Dir=|%usb%\\a b|\r\n"},
      {"quotes and bars mixed", "x.exe", "|a b| \"c d\"", "", "Par=|a b| |c d|\r\n"},
      {"one quote", "x.exe", "say \"hi", "", "Par=say |hi\r\n"},
      {"only quotes", "x.exe", "\"\"", "", "Par=||\r\n"},
  };
  for (const auto& c : cases) {
    MenuModel m;
    m.items.Reset(1);
    m.tree.AppendChild(kNoNode, "Item", 0);
    m.items.Command(0) = c.command;
    m.items.Parameters(0) = c.parameters;
    m.items.Directory(0) = c.directory;
    EXPECT_TRUE(Contains(SaveSettingsText(m), c.storedLine)) << c.name;
    m.titles = m.tree.TextLines();
    EXPECT_TRUE(Contains(ExportBranchText(m, 0), c.storedLine)) << c.name;

    const MenuModel again = Reloaded(m);
    const auto typed = MakeLaunchRequest(m.items, 0, kExe);
    const auto launched = MakeLaunchRequest(again.items, 0, kExe);
    ASSERT_TRUE(typed && launched) << c.name;
    EXPECT_EQ(launched->file, typed->file) << c.name;
    EXPECT_EQ(launched->parameters, typed->parameters) << c.name;
    EXPECT_EQ(launched->directory, typed->directory) << c.name;
  }
}

TEST(KeptMeaning, TypedTitleCannotChangeTheDepth) {
  struct Case {
    std::string typed;
    std::string kept;  // what the field and the tree hold once typed
  } cases[] = {
      {"#|Sub", "#Sub"},       {"#|#|Sub", "##|Sub"},   {"#||Sub", "#Sub"},
      {"\tSub", " Sub"},       {" \t#|Sub", "  #Sub"},  {"\t\tx", "  x"},
      {"Next#|Top", "Next#|Top"}, {"a\tb", "a\tb"},     {"#", "#"},
      {"|#|", "|#|"},          {"", ""},                {"New Item", "New Item"},
  };
  for (const auto& c : cases) {
    for (int32_t depth : {0, 1, 2}) {
      const std::string name = "'" + c.typed + "' at depth " + std::to_string(depth);
      MenuModel m;
      m.items.Reset(depth + 2);
      NodeId node = kNoNode;
      for (int32_t d = 0; d <= depth; ++d) node = m.tree.AppendChild(node, "Level", d);
      m.tree.AppendChild(kNoNode, "After", depth + 1);
      ApplyFieldEdit(m, node, PanelField::Title, c.typed);
      EXPECT_EQ(m.tree.Text(node), c.kept) << name;

      // Tree, menu and export all see the item where it was, holding what was kept.
      const MenuModel again = Reloaded(m);
      ASSERT_EQ(again.tree.Count(), depth + 2) << name;
      const NodeId back = again.tree.NodeAt(depth);
      EXPECT_EQ(again.tree.Depth(back), depth) << name;
      EXPECT_EQ(again.tree.Text(back), c.kept) << name;
      EXPECT_EQ(again.tree.Depth(again.tree.NodeAt(depth + 1)), 0) << name;
      const LauncherMenu menu = BuildLauncherMenu(again.titles, again.items, kExe);
      EXPECT_EQ(menu.items[static_cast<size_t>(depth)].depth, depth) << name;
      EXPECT_EQ(menu.topLevel, (std::vector<int32_t>{0, depth + 1})) << name;
      EXPECT_TRUE(Contains(ExportBranchText(again, 0), "[Dat]\r\nCnt=" + std::to_string(depth + 1)))
          << name;
    }
  }
}

TEST(KeptMeaning, TreeMenuAndExportAgreeOnEveryStoredDepth) {
  // Only the leading markers are depth; a "#|" or a tab further on is title text.
  const std::string file =
      "[Dat]\r\nCnt=7\r\n"
      "[0]\r\nTit=Next#|Top\r\nArt=2\r\n"
      "[1]\r\nTit=#|Sub#|#|x\r\nArt=2\r\n"
      "[2]\r\nTit=#|#|Deep\tone\r\nArt=0\r\n"
      "[3]\r\nTit=#|##|y\r\nArt=0\r\n"
      "[4]\r\nTit=Tools\tOld\r\nArt=2\r\n"
      "[5]\r\nTit=#| #|z\r\nArt=0\r\n"
      "[6]\r\nTit=Last#|\r\nArt=0\r\n";
  MenuModel m;
  LoadSettingsText(file, m, nullptr);
  const std::vector<int32_t> depths{0, 1, 2, 1, 0, 1, 0};
  const std::vector<std::string> texts{"Next#|Top", "Sub#|#|x", "Deep\tone", "##|y",
                                       "Tools\tOld", " #|z",    "Last#|"};
  const LauncherMenu menu = BuildLauncherMenu(m.titles, m.items, kExe);
  const std::vector<NodeId> order = m.tree.ListingOrder();
  ASSERT_EQ(order.size(), depths.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(m.tree.Depth(order[i]), depths[i]) << i;
    EXPECT_EQ(m.tree.Text(order[i]), texts[i]) << i;
    EXPECT_EQ(menu.items[i].depth, depths[i]) << i;
  }
  // Each top-level branch exports exactly the items the tree shows under it.
  EXPECT_TRUE(Contains(ExportBranchText(m, 0), "[Dat]\r\nCnt=4\r\n"));
  EXPECT_TRUE(Contains(ExportBranchText(m, 4), "[Dat]\r\nCnt=2\r\n"));
  EXPECT_TRUE(Contains(ExportBranchText(m, 1), "[1]\r\nTit=#|Deep\tone\r\n"));
  // And OK writes the same file back.
  EXPECT_EQ(SaveSettingsText(m), SaveSettingsText(Reloaded(m)));
}
