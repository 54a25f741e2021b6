#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "larkspan_error.h"
#include "settings_tree.h"

using namespace larkspan;
using Lines = std::vector<std::string>;

namespace {

// The tree as "depth:text#itemId" per node in listing order.
Lines Shape(const SettingsTree& t) {
  Lines out;
  for (NodeId n : t.ListingOrder())
    out.push_back(std::to_string(t.Depth(n)) + ":" + t.Text(n) + "#" + std::to_string(t.ItemId(n)));
  return out;
}

NodeId Find(const SettingsTree& t, const std::string& text) {
  for (NodeId n : t.ListingOrder())
    if (t.Text(n) == text) return n;
  return kNoNode;
}

}  // namespace

TEST(ClampDepth, FirstLineAtTopOthersAtMostOneDeeper) {
  EXPECT_EQ(ClampDepth(0, -1), 0);
  EXPECT_EQ(ClampDepth(3, -1), 0);
  EXPECT_EQ(ClampDepth(1, 0), 1);
  EXPECT_EQ(ClampDepth(5, 1), 2);
  EXPECT_EQ(ClampDepth(0, 4), 0);
  EXPECT_EQ(ClampDepth(3, 3), 3);
}

TEST(SplitTextLines, LineEnds) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitTextLines(""), V{});
  EXPECT_EQ(SplitTextLines("a"), V{"a"});
  EXPECT_EQ(SplitTextLines("a\r\n"), V{"a"});
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\n\rb"), (V{"a", "", "b"}));  // LF, then a lone CR
  EXPECT_EQ(SplitTextLines("\r\n\r\n"), (V{"", ""}));
  EXPECT_EQ(SplitTextLines("a\r\r\nb"), (V{"a", "", "b"}));
}

TEST(SettingsTree, FillTable) {
  struct Case {
    const char* name;
    std::string text;
    Lines shape;
  } cases[] = {
      {"empty", "", {}},
      {"menu", "Tools\r\n\tEditor\r\n\tShell\r\nGames\r\n",
       {"0:Tools#0", "1:Editor#1", "1:Shell#2", "0:Games#3"}},
      {"back two levels", "a\r\n\tb\r\n\t\tc\r\nd\r\n\te\r\n",
       {"0:a#0", "1:b#1", "2:c#2", "0:d#3", "1:e#4"}},
      {"two tabs then Notes", "a\r\n\tb\r\n\t\tNotes\r\n", {"0:a#0", "1:b#1", "2:Notes#2"}},
      // Only leading tabs are depth: the tab inside stays in the text.
      {"tab inside a title", "Tools\tOld\r\n", {"0:Tools\tOld#0"}},
      {"leading blanks are text", "a\r\n  \tb\r\n\t  c\r\n", {"0:a#0", "0:  \tb#1", "1:  c#2"}},
      {"empty titles are nodes", "\r\n\t\r\nx\r\n", {"0:#0", "1:#1", "0:x#2"}},
      {"lone CR and LF", "a\r\tb\n\tc\rd", {"0:a#0", "1:b#1", "1:c#2", "0:d#3"}},
      // Hand-edited jumps: each line hangs under the nearest line above it.
      {"first line deeper", "\t\ta\r\nb\r\n", {"0:a#0", "0:b#1"}},
      {"jump of three", "a\r\n\t\t\tb\r\n\t\t\tc\r\n\t\td\r\n",
       {"0:a#0", "1:b#1", "2:c#2", "2:d#3"}},
      {"jump after coming back", "a\r\n\tb\r\nc\r\n\t\t\td\r\n", {"0:a#0", "1:b#1", "0:c#2", "1:d#3"}},
  };
  for (const auto& c : cases) {
    SettingsTree t;
    t.AppendChild(kNoNode, "stale", 9);
    t.FillFromText(c.text);
    EXPECT_EQ(Shape(t), c.shape) << c.name;
    EXPECT_EQ(t.Count(), static_cast<int32_t>(c.shape.size())) << c.name;
  }
}

TEST(SettingsTree, TextRoundTripAndCleanRewriteOfJumps) {
  const std::string clean = "Tools\r\n\tEditor\r\n\t\tDeep\r\n\tShell\r\nGames\r\n\t\r\n";
  SettingsTree t;
  t.FillFromText(clean);
  EXPECT_EQ(t.WriteText(), clean);
  EXPECT_EQ(t.TextLines(), (Lines{"Tools", "\tEditor", "\t\tDeep", "\tShell", "Games", "\t"}));

  t.FillFromText("\t\ta\r\n\t\t\t\tb\r\nc\n");
  EXPECT_EQ(t.WriteText(), "a\r\n\tb\r\nc\r\n");

  SettingsTree empty;
  EXPECT_EQ(empty.WriteText(), "");
}

TEST(SettingsTree, DeepChainsNeedNoRecursion) {
  SettingsTree t;
  NodeId n = kNoNode;
  for (int i = 0; i < 200000; ++i) n = t.AppendChild(n, "n", i);
  EXPECT_EQ(t.ListingOrder().size(), 200000u);
  EXPECT_EQ(t.Depth(n), 199999);
  EXPECT_EQ(t.AbsoluteIndex(n), 199999);
  t.Remove(t.FirstTopLevel());
  EXPECT_EQ(t.Count(), 0);

  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(static_cast<size_t>(i), '\t') + "n\r\n";
  t.FillFromText(text);
  EXPECT_EQ(t.WriteText(), text);
}

TEST(SettingsTree, ListingOrderAndAbsoluteIndex) {
  SettingsTree t;
  t.FillFromText("a\r\n\tb\r\n\t\tc\r\n\td\r\ne\r\n");
  t.SetExpanded(Find(t, "a"), false);  // collapsed nodes count like open ones
  const std::vector<NodeId> order = t.ListingOrder();
  ASSERT_EQ(order.size(), 5u);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t.AbsoluteIndex(order[static_cast<size_t>(i)]), i);
    EXPECT_EQ(t.NodeAt(i), order[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(t.NodeAt(5), kNoNode);
  EXPECT_EQ(t.NodeAt(-1), kNoNode);
  EXPECT_EQ(t.AbsoluteIndex(kNoNode), -1);
  EXPECT_EQ(t.Parent(Find(t, "a")), kNoNode);
  EXPECT_EQ(t.Parent(Find(t, "c")), Find(t, "b"));
  EXPECT_EQ(t.NextSibling(Find(t, "b")), Find(t, "d"));
  EXPECT_EQ(t.PrevSibling(Find(t, "d")), Find(t, "b"));
  EXPECT_TRUE(t.HasChildren(Find(t, "a")));
  EXPECT_FALSE(t.HasChildren(Find(t, "e")));
}

TEST(SettingsTree, NodeIdsSurviveMovesAndDieWithRemove) {
  SettingsTree t;
  t.FillFromText("a\r\n\tb\r\nc\r\n");
  NodeId b = Find(t, "b"), c = Find(t, "c");
  ASSERT_TRUE(t.PlaceLastChild(b, c));
  EXPECT_EQ(t.Text(b), "b");
  EXPECT_EQ(t.ItemId(b), 1);  // a moved node keeps its ItemId
  NodeId n = t.InsertBefore(b, "New Item", 7);
  EXPECT_EQ(Shape(t), (Lines{"0:a#0", "0:c#2", "1:New Item#7", "1:b#1"}));
  t.Remove(c);
  EXPECT_FALSE(t.Contains(c));
  EXPECT_FALSE(t.Contains(b));
  EXPECT_FALSE(t.Contains(n));
  EXPECT_EQ(t.Count(), 1);
  EXPECT_THROW(t.Text(b), LarkspanError);
  EXPECT_THROW(t.Text(kNoNode), LarkspanError);
  EXPECT_EQ(Shape(t), (Lines{"0:a#0"}));
}

TEST(SettingsTree, MakeVisibleExpandsEveryAncestor) {
  SettingsTree t;
  t.FillFromText("a\r\n\tb\r\n\t\tc\r\nd\r\n");
  t.MakeVisible(Find(t, "c"));
  EXPECT_TRUE(t.Expanded(Find(t, "a")));
  EXPECT_TRUE(t.Expanded(Find(t, "b")));
  EXPECT_FALSE(t.Expanded(Find(t, "c")));
  EXPECT_FALSE(t.Expanded(Find(t, "d")));
}

// Placements on the tree  a(b(c) d) e(f) g ; X carries its subtree.
TEST(SettingsTree, Placements) {
  const char* base = "a\r\n\tb\r\n\t\tc\r\n\td\r\ne\r\n\tf\r\ng\r\n";
  enum Op { Before, LastChild, LastAtLevel, LastTop };
  struct Case {
    const char* name;
    Op op;
    const char* x;
    const char* d;
    bool changed;
    const char* result;
  } cases[] = {
      {"before a sibling", Before, "d", "b", true, "a(d b(c)) e(f) g"},
      {"before a node elsewhere", Before, "b", "f", true, "a(d) e(b(c) f) g"},
      {"before a top-level node", Before, "f", "a", true, "f a(b(c) d) e g"},
      {"already before", Before, "b", "d", false, "a(b(c) d) e(f) g"},
      {"before itself", Before, "b", "b", false, "a(b(c) d) e(f) g"},
      {"before own child", Before, "b", "c", false, "a(b(c) d) e(f) g"},
      {"last child", LastChild, "g", "b", true, "a(b(c g) d) e(f)"},
      {"last child of a leaf", LastChild, "a", "g", true, "e(f) g(a(b(c) d))"},
      {"already last child", LastChild, "f", "e", false, "a(b(c) d) e(f) g"},
      {"into own subtree", LastChild, "a", "c", false, "a(b(c) d) e(f) g"},
      {"last child of itself", LastChild, "a", "a", false, "a(b(c) d) e(f) g"},
      {"last at level", LastAtLevel, "c", "f", true, "a(b d) e(f c) g"},
      {"last at top level via d", LastAtLevel, "b", "e", true, "a(d) e(f) g b(c)"},
      {"last at own level", LastAtLevel, "b", "b", true, "a(d b(c)) e(f) g"},
      {"already last at level", LastAtLevel, "d", "b", false, "a(b(c) d) e(f) g"},
      {"level inside own subtree", LastAtLevel, "a", "c", false, "a(b(c) d) e(f) g"},
      {"last top-level", LastTop, "b", nullptr, true, "a(d) e(f) g b(c)"},
      {"already last top-level", LastTop, "g", nullptr, false, "a(b(c) d) e(f) g"},
  };
  for (const auto& c : cases) {
    SettingsTree t;
    t.FillFromText(base);
    NodeId x = Find(t, c.x), d = c.d ? Find(t, c.d) : kNoNode;
    bool changed = false;
    switch (c.op) {
      case Before: changed = t.PlaceBefore(x, d); break;
      case LastChild: changed = t.PlaceLastChild(x, d); break;
      case LastAtLevel: changed = t.PlaceLastAtLevelOf(x, d); break;
      case LastTop: changed = t.PlaceLastTopLevel(x); break;
    }
    EXPECT_EQ(changed, c.changed) << c.name;
    // Render as "a(b(c) d) e(f) g".
    std::string got;
    int prevDepth = -1;
    for (NodeId n : t.ListingOrder()) {
      int depth = t.Depth(n);
      if (depth > prevDepth && prevDepth >= 0) got += "(";
      for (int k = depth; k < prevDepth; ++k) got += ")";
      if (depth <= prevDepth) got += " ";
      got += t.Text(n);
      prevDepth = depth;
    }
    for (int k = 0; k < prevDepth; ++k) got += ")";
    EXPECT_EQ(got, c.result) << c.name;
    EXPECT_EQ(t.Count(), 7) << c.name;
    EXPECT_EQ(t.ItemId(x), static_cast<int32_t>(c.x[0] - 'a')) << c.name;
  }
}
