#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "launcher_menu.h"
#include "menu_accelerators.h"
#include "menu_model.h"

using larkspan::AssignAccelerators;
using larkspan::BuildLauncherMenu;
using larkspan::HiddenSeparators;
using larkspan::IconSource;
using larkspan::IconSourceKind;
using larkspan::ItemKind;
using larkspan::LauncherMenu;
using Strings = std::vector<std::string>;
using Ids = std::vector<int32_t>;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";

struct Row {
  Row(std::string l, int k, std::string c = "", std::string i = "", int x = 0)
      : line(std::move(l)), kind(k), command(std::move(c)), iconFile(std::move(i)), iconIndex(x) {}
  std::string line;
  int kind;
  std::string command;
  std::string iconFile;
  int iconIndex;
};

LauncherMenu Build(const std::vector<Row>& rows) {
  larkspan::TitleList titles;
  larkspan::MenuItemTable table;
  table.Reset(static_cast<int32_t>(rows.size()));
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const auto i = static_cast<int32_t>(n);
    titles.push_back(rows[n].line);
    table.Kind(i) = static_cast<ItemKind>(rows[n].kind);
    table.Command(i) = rows[n].command;
    table.IconFile(i) = rows[n].iconFile;
    table.IconIndex(i) = static_cast<uint8_t>(rows[n].iconIndex);
  }
  return BuildLauncherMenu(titles, table, kExe);
}

IconSource File(std::string path, uint8_t index) {
  return IconSource{IconSourceKind::FileIcon, std::move(path), index};
}
const IconSource kFolder{IconSourceKind::FolderImage, "", 0};
const IconSource kNone{};

Strings Texts(const LauncherMenu& m, const Ids& level) {
  Strings out;
  for (int32_t i : level) out.push_back(m.items[i].text);
  return out;
}

// The texts a level shows, hidden separators left out.
Strings Shown(const LauncherMenu& m, const Ids& level) {
  Strings out;
  for (int32_t i : level) {
    if (!m.items[i].hidden) out.push_back(m.items[i].text);
  }
  return out;
}

}  // namespace

TEST(LauncherMenu, EmptyTitleListGivesEmptyMenu) {
  const LauncherMenu m = Build({});
  EXPECT_TRUE(m.items.empty());
  EXPECT_TRUE(m.topLevel.empty());
}

TEST(LauncherMenu, NestingFollowsTabCount) {
  const LauncherMenu m = Build({
      {"Tools", 2},
      {"\tEditor", 0, "C:\\ed.exe"},
      {"\tShell", 0, "cmd.exe"},
      {"\t\tNotes", 0},
      {"Games", 0},
      {"Tools\tOld", 0},  // every tab counts: depth 1 under Games, shown as ToolsOld
  });
  EXPECT_EQ(m.topLevel, (Ids{0, 4}));
  EXPECT_EQ(m.items[0].children, (Ids{1, 2}));
  EXPECT_EQ(m.items[2].children, (Ids{3}));
  EXPECT_EQ(m.items[4].children, (Ids{5}));
  EXPECT_EQ(m.items[3].parent, 2);
  EXPECT_EQ(m.items[3].caption, "Notes");
  EXPECT_EQ(m.items[5].caption, "ToolsOld");
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(m.items[i].tag, i);
  // Items with entries open as submenus; their own command is never chosen.
  EXPECT_FALSE(m.items[2].launches);
  EXPECT_FALSE(m.items[4].launches);
  EXPECT_TRUE(m.items[1].launches);
  EXPECT_TRUE(m.items[5].launches);
}

TEST(LauncherMenu, DepthJumpsHangUnderTheNearestItemAbove) {
  const LauncherMenu m = Build({
      {"\t\tDeep", 2},     // a first line deeper than 0 goes to the top
      {"\t\t\t\tA", 0},    // four levels deeper: under Deep
      {"\t\t\tB", 0},      // still one below Deep's child level: under A
      {"Top", 2},
      {"\t\t\tC", 0},      // under Top, not under the stale branch of A
  });
  EXPECT_EQ(m.topLevel, (Ids{0, 3}));
  std::vector<int32_t> depths, parents;
  for (const auto& it : m.items) {
    depths.push_back(it.depth);
    parents.push_back(it.parent);
  }
  EXPECT_EQ(depths, (Ids{0, 1, 2, 0, 1}));
  EXPECT_EQ(parents, (Ids{-1, 0, 1, -1, 3}));
}

TEST(LauncherMenu, ItemByKind) {
  struct Case {
    Row row;
    const char* caption;
    bool separator, launches;
    IconSource icon;
  } cases[] = {
      // Program: icon from the icon file, else from the command; %usb% expanded, "|" kept.
      {{"\tTool", 0, "C:\\Apps\\tool.exe", "", 3}, "Tool", false, true, File("C:\\Apps\\tool.exe", 3)},
      {{"Tool", 0, "%USB%\\a.exe", "", 0}, "Tool", false, true, File("E:\\a.exe", 0)},
      {{"Ed", 0, "|C:\\P F\\ed.exe|", "", 0}, "Ed", false, true, File("|C:\\P F\\ed.exe|", 0)},
      {{"Ed", 0, "ed.exe", "%usb%\\i.ico", 2}, "Ed", false, true, File("E:\\i.ico", 2)},
      {{"Nothing", 0, "", "", 0}, "Nothing", false, true, kNone},
      // Separator: a line, whatever its title; a "-" title draws a line for any kind.
      {{"Ignored", 1, "x.exe", "x.ico", 0}, "-", true, false, kNone},
      {{"-", 0, "x.exe", "", 0}, "-", true, false, kNone},
      // Submenu: folder image unless an icon file is set, then only that file's icon.
      {{"Sub", 2, "x.exe", "", 5}, "Sub", false, false, kFolder},
      {{"Sub", 2, "x.exe", "%usb%\\f.ico", 255}, "Sub", false, false, File("E:\\f.ico", 255)},
      // Kinds only a hand-edited file holds: empty and inert.
      {{"Odd", 3, "x.exe", "x.ico", 1}, "", false, false, kNone},
      {{"Odd", 255, "x.exe", "", 0}, "", false, false, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.line + " kind " + std::to_string(c.row.kind));
    // Items around it keep it off the edges, where a separator would be hidden.
    const LauncherMenu m = Build({{"Before", 0}, c.row, {"After", 0}});
    const auto& it = m.items[1];
    EXPECT_EQ(it.caption, c.caption);
    EXPECT_EQ(it.separator, c.separator);
    EXPECT_EQ(it.launches, c.launches);
    EXPECT_EQ(it.icon, c.icon);
    EXPECT_FALSE(it.hidden);
  }
}

TEST(LauncherMenu, SubmenuWithoutEntriesIsAPlainInertEntry) {
  const LauncherMenu m = Build({{"Empty", 2}, {"After", 0, "a.exe"}});
  EXPECT_TRUE(m.items[0].children.empty());
  EXPECT_FALSE(m.items[0].launches);
  EXPECT_EQ(m.items[0].icon, kFolder);
}

TEST(LauncherMenu, ProgramItemWithEntriesKeepsItsIcon) {
  const LauncherMenu m = Build({{"Ed", 0, "C:\\ed.exe", "", 1}, {"\tChild", 0, "c.exe"}});
  EXPECT_EQ(m.items[0].children, (Ids{1}));
  EXPECT_FALSE(m.items[0].launches);
  EXPECT_EQ(m.items[0].icon, File("C:\\ed.exe", 1));
}

TEST(LauncherMenu, EachLevelIsLaidOutOnItsOwn) {
  const LauncherMenu m = Build({
      {"", 1},
      {"Apps", 2},
      {"\t", 1},
      {"\tApps", 0},      // same caption as its parent, on another level: the same key
      {"\t", 1},
      {"\t", 1},
      {"\t", 1},
      {"\tArchive", 0},
      {"\t", 1},
      {"", 1},
      {"Odd", 7},         // an empty entry still stands between two lines
      {"", 1},
      {"Archive &2", 0},
      {"", 1},
      {"", 1},
  });
  EXPECT_EQ(Shown(m, m.topLevel), (Strings{"&Apps", "-", "", "-", "Archive &2"}));
  EXPECT_EQ(Shown(m, m.items[1].children), (Strings{"&Apps", "-", "A&rchive"}));
  // Hidden separators stay in the description with their tags.
  EXPECT_EQ(Texts(m, m.items[1].children), (Strings{"-", "&Apps", "-", "-", "-", "A&rchive", "-"}));
  EXPECT_TRUE(m.items[4].hidden);
  EXPECT_FALSE(m.items[6].hidden);
}

TEST(LauncherMenu, TableShorterThanTitlesReadsFreshEntries) {
  larkspan::MenuItemTable table;
  const LauncherMenu m = BuildLauncherMenu({"A", "\tB"}, table, kExe);
  ASSERT_EQ(m.items.size(), 2u);
  EXPECT_EQ(m.items[1].caption, "B");
  EXPECT_EQ(m.items[1].icon, kNone);
}

TEST(LauncherMenuLines, HiddenSeparators) {
  using Bools = std::vector<bool>;
  const bool S = true, I = false;
  struct Case {
    Bools separators, hidden;
  } cases[] = {
      {{}, {}},
      {{S}, {1}},
      {{I}, {0}},
      {{S, S}, {1, 1}},
      {{I, S, I}, {0, 0, 0}},
      {{S, S, I, S, I, S, S}, {1, 1, 0, 0, 0, 1, 1}},
      {{I, S, S, S, I}, {0, 1, 1, 0, 0}},
      {{I, S, I, S, S, I, S}, {0, 0, 0, 1, 0, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(HiddenSeparators(c.separators), c.hidden);
}

TEST(LauncherMenuAccelerators, Table) {
  struct Case {
    Strings in, want;
  } cases[] = {
      // Every entry gets the first free digit or letter of its caption.
      {{"Editor", "Explorer", "Eclipse"}, {"&Editor", "E&xplorer", "E&clipse"}},
      {{"1 Notes", "2 Notes", "Notes"}, {"&1 Notes", "&2 Notes", "&Notes"}},
      {{"calc", "Cmd"}, {"&calc", "C&md"}},
      // An own marker is kept; a later one on the same key loses its "&" but not its letter.
      {{"&Open", "&options"}, {"&Open", "o&ptions"}},
      {{"Save &As", "&Open"}, {"Save &As", "&Open"}},
      {{"&A", "&a"}, {"&A", "a"}},
      // Own markers come before keys chosen for other entries, also for earlier entries.
      {{"Apple", "&Avocado"}, {"A&pple", "&Avocado"}},
      // "&&" is a literal "&", never a key.
      {{"Save && Exit"}, {"&Save && Exit"}},
      {{"&&Copy", "&&&Cut"}, {"&&C&opy", "&&&Cut"}},
      // Only the first marker counts; another one and a lone trailing "&" are dropped.
      {{"&a&b", "Tom &"}, {"&ab", "&Tom "}},
      // An own marker on another character is kept and takes no digit or letter.
      {{"&!Go", "&!Run", "Go"}, {"&!Go", "!&Run", "&Go"}},
      // Nothing usable: the caption stays as it is.
      {{"--", "\xe9\xe0", "...", ""}, {"--", "\xe9\xe0", "...", ""}},
      {{"X", "X", "x"}, {"&X", "X", "x"}},
      // Where the first free letter would cost a later entry its key, the entry takes the next.
      {{"AB", "A"}, {"A&B", "&A"}},
      {{"AB", "BC", "A"}, {"A&B", "B&C", "&A"}},
      {{"ABC", "AB", "A"}, {"AB&C", "A&B", "&A"}},
      // When not all can get one, earlier entries come first: "A" beats the later "B".
      {{"AB", "A", "B", "AB"}, {"A&B", "&A", "B", "AB"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AssignAccelerators(c.in, std::vector<bool>(c.in.size(), true)), c.want)
        << ::testing::PrintToString(c.in);
  }
}

TEST(LauncherMenuAccelerators, EntriesThatTakeNoKeyAreLeftAlone) {
  // Excluded entries keep their markers and do not take keys from the others.
  EXPECT_EQ(AssignAccelerators({"&Alpha", "-", "Alpha"}, {false, false, true}),
            (Strings{"&Alpha", "-", "&Alpha"}));
}

TEST(LauncherMenuAccelerators, AsManyAsTheKeysAllow) {
  // 40 entries sharing all 36 keys: 36 get one, each a different key.
  const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  Strings in(40, all);
  const Strings out = AssignAccelerators(in, std::vector<bool>(in.size(), true));
  std::string keys;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto amp = out[i].find('&');
    if (i < 36) {
      ASSERT_NE(amp, std::string::npos) << i;
      keys += out[i][amp + 1];
    } else {
      EXPECT_EQ(out[i], all);
    }
  }
  EXPECT_EQ(keys, all);  // earliest free key each, in order
}

TEST(LauncherMenuAccelerators, DoubleByteCharactersAreNeverSplit) {
  auto lead = [](unsigned char c) { return c == 0x81; };
  // The trail byte 'A' of a double-byte character is no key.
  EXPECT_EQ(AssignAccelerators({"\x81" "AB"}, {true}, lead), (Strings{"\x81" "A&B"}));
  EXPECT_EQ(AssignAccelerators({"\x81" "A"}, {true}, lead), (Strings{"\x81" "A"}));
}

TEST(LauncherMenuAccelerators, OwnMarkersBeforeUtf8CharactersCompareWholeCharacters) {
  // \xC3\x84 is A-umlaut, \xC3\x96 O-umlaut: the same first byte, two characters.
  EXPECT_EQ(AssignAccelerators({"&\xC3\x84pfel", "&\xC3\x96l"}, {true, true}),
            (Strings{"&\xC3\x84pfel", "&\xC3\x96l"}));
  EXPECT_EQ(AssignAccelerators({"&\xC3\x84x", "&\xC3\x84y"}, {true, true}),
            (Strings{"&\xC3\x84x", "\xC3\x84&y"}));
}

namespace {

// The assignment the rules ask for, by trying every one: most entries with a key, then
// the earliest entries, then for each entry in turn the earliest character.
Strings BruteForceAccelerators(const Strings& in) {
  const std::size_t n = in.size();
  std::vector<std::vector<std::size_t>> positions(n);  // first occurrence of each key
  for (std::size_t i = 0; i < n; ++i) {
    std::string seen;
    for (std::size_t p = 0; p < in[i].size(); ++p) {
      const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(in[i][p])));
      if (seen.find(k) == std::string::npos) {
        seen += k;
        positions[i].push_back(p);
      }
    }
  }
  // choice[i]: index into positions[i], or -1 for none. Best = largest score vector.
  std::vector<int> choice(n, -1), best;
  std::vector<long> bestScore;
  std::function<void(std::size_t, std::string&)> walk = [&](std::size_t i, std::string& used) {
    if (i == n) {
      std::vector<long> score;
      long count = 0;
      for (int c : choice) count += c >= 0;
      score.push_back(count);
      for (int c : choice) score.push_back(c >= 0);
      for (std::size_t j = 0; j < n; ++j) score.push_back(choice[j] >= 0 ? -choice[j] : 0);
      if (best.empty() || score > bestScore) {
        best = choice;
        bestScore = score;
      }
      return;
    }
    walk(i + 1, used);
    for (std::size_t c = 0; c < positions[i].size(); ++c) {
      const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(in[i][positions[i][c]])));
      if (used.find(k) != std::string::npos) continue;
      choice[i] = static_cast<int>(c);
      used += k;
      walk(i + 1, used);
      used.pop_back();
      choice[i] = -1;
    }
  };
  std::string used;
  walk(0, used);
  Strings out = in;
  for (std::size_t i = 0; i < n; ++i) {
    if (best[i] >= 0) out[i].insert(positions[i][best[i]], "&");
  }
  return out;
}

}  // namespace

TEST(LauncherMenuAccelerators, MatchesExhaustiveSearchOnSmallLevels) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 3000; ++round) {
    Strings in(1 + next(6));
    for (auto& s : in) {
      const uint32_t len = next(4);
      for (uint32_t k = 0; k < len; ++k) s += "ABCDabc"[next(7)];
    }
    const Strings got = AssignAccelerators(in, std::vector<bool>(in.size(), true));
    ASSERT_EQ(got, BruteForceAccelerators(in)) << ::testing::PrintToString(in);
  }
}
