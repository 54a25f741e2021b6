// Finding items by typing, %NAME% in paths, and the keys held while choosing an item.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "environment_text.h"
#include "item_finder.h"
#include "launch_request.h"
#include "launcher_menu.h"
#include "menu_model.h"
#include "path_fields.h"
#include "text_fold.h"

using namespace larkspan;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";

// A menu from TitleList lines, every line a program item unless it is "-" or has children.
LauncherMenu Menu(const std::vector<std::string>& lines) {
  TitleList titles(lines.begin(), lines.end());
  MenuItemTable table;
  table.Reset(static_cast<int32_t>(titles.size()));
  for (int32_t i = 0; i < table.Count(); ++i) {
    table.Command(i) = "C:\\Apps\\" + std::to_string(i) + ".exe";
    if (titles[static_cast<std::size_t>(i)].find('-') != std::string::npos &&
        titles[static_cast<std::size_t>(i)].find_first_not_of("\t-") == std::string::npos)
      table.Kind(i) = ItemKind::Separator;
  }
  return BuildLauncherMenu(titles, table, kExe);
}

std::vector<std::string> Titles(const ItemFinder& finder, const std::string& typed) {
  std::vector<std::string> out;
  for (int32_t n : finder.Find(typed))
    out.push_back(finder.Entries()[static_cast<std::size_t>(n)].title);
  return out;
}

EnvironmentLookup Environment(std::map<std::string, std::string> vars) {
  return [vars](std::string_view name) -> std::optional<std::string> {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    auto it = vars.find(upper);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(ItemFinder, EntriesAreCommandItemsWithTheirPlace) {
  const LauncherMenu menu = Menu({"&Tools", "\tEdit&ors", "\t\tNote&&pad", "\t\tVim", "\t-",
                                  "\tEmpty submenu", "\t\tShell", "Games", "-"});
  const FindList list = FindEntries(menu);
  const std::vector<FindEntry>& entries = list.entries;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].title, "Note&pad");
  EXPECT_EQ(PlaceText(list, entries[0]), "Tools > Editors");
  EXPECT_EQ(entries[0].tag, 2);
  EXPECT_EQ(entries[0].icon.path, "C:\\Apps\\2.exe");
  EXPECT_EQ(entries[1].title, "Vim");
  EXPECT_EQ(entries[2].title, "Shell");
  EXPECT_EQ(PlaceText(list, entries[2]), "Tools > Empty submenu");
  EXPECT_EQ(entries[3].title, "Games");
  EXPECT_EQ(PlaceText(list, entries[3]), "");

  // Each entry links to its submenu; the place is built from the links, back out of a deep one.
  const FindList deep = FindEntries(Menu({"A", "\tB", "\t\tC", "\t\t\tx", "\ty", "z"}));
  ASSERT_EQ(deep.entries.size(), 3u);
  EXPECT_EQ(PlaceText(deep, deep.entries[0]), "A > B > C");
  EXPECT_EQ(PlaceText(deep, deep.entries[1]), "A");
  EXPECT_EQ(PlaceText(deep, deep.entries[2]), "");
  TextFolder folder;
  EXPECT_EQ(ItemFinder(deep, folder).Place(0), "A > B > C");
}

TEST(ItemFinder, MatchesAndRanks) {
  TextFolder folder;
  ItemFinder finder(FindEntries(Menu({"Remote Desktop", "Notepad", "Paint", "Sticky notes",
                                      "Notes", "Élan café", "Ελληνικά Γράμματα", "Σημειώσεις",
                                      "Блокнот", "Проводник файлов", "ÆØÅ Straße", "Crème brûlée"})),
                      folder);
  struct Case {
    const char* typed;
    std::vector<std::string> titles;
  } cases[] = {
      // Title starts, then a word starts, then anywhere; ties in menu order.
      {"not", {"Notepad", "Notes", "Sticky notes"}},
      {"n", {"Notepad", "Notes", "Sticky notes", "Paint", "Élan café"}},
      {"te", {"Remote Desktop", "Notepad", "Sticky notes", "Notes"}},
      {"desk", {"Remote Desktop"}},
      {"NOTE", {"Notepad", "Notes", "Sticky notes"}},
      {"es", {"Remote Desktop", "Sticky notes", "Notes"}},
      // Every word typed, in any order; the whole text decides the rank.
      {"notes sti", {"Sticky notes"}},
      {"  desk   rem ", {"Remote Desktop"}},
      {"pad x", {}},
      // Accents and case fold in Latin, Greek and Cyrillic.
      {"elan", {"Élan café"}},
      {"CAFE", {"Élan café"}},
      {"creme brulee", {"Crème brûlée"}},
      {"ελλ", {"Ελληνικά Γράμματα"}},
      {"γραμματα", {"Ελληνικά Γράμματα"}},
      {"ΣΗΜΕΙΩΣΕΙΣ", {"Σημειώσεις"}},
      {"БЛОК", {"Блокнот"}},
      {"файл", {"Проводник файлов"}},
      // Letters of their own stay themselves; ß folds only to itself.
      {"æøå", {"ÆØÅ Straße"}},
      {"STRASSE", {}},
      {"straße", {"ÆØÅ Straße"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Titles(finder, c.typed), c.titles) << c.typed;
  EXPECT_EQ(finder.Find("").size(), 12u);
  EXPECT_EQ(finder.Find(" ").size(), 12u);
}

TEST(ItemFinder, AccentsFoldOnlyWhereTheLocaleSays) {
  // A locale in which å is a letter of its own and é is e with an accent.
  TextFolder folder([](char32_t accented, char32_t) { return accented != U'å'; });
  ItemFinder finder(FindEntries(Menu({"Åtgärder", "Café", "Smörgås"})), folder);
  EXPECT_EQ(Titles(finder, "cafe"), std::vector<std::string>{"Café"});
  EXPECT_EQ(Titles(finder, "atg"), std::vector<std::string>{});
  EXPECT_EQ(Titles(finder, "ÅTG"), std::vector<std::string>{"Åtgärder"});
  EXPECT_EQ(Titles(finder, "smorgas"), std::vector<std::string>{});
  EXPECT_EQ(Titles(finder, "smorgås"), std::vector<std::string>{"Smörgås"});
  // Decomposed accents go with the precomposed ones, and bad bytes stay as they are.
  EXPECT_EQ(TextFolder().Fold("Cafe\xCC\x81"), "cafe");
  EXPECT_EQ(TextFolder().Fold("a\xFF" "B"), "a\xFF" "b");
}

TEST(ExpandEnvironment, OrderAndLiterals) {
  const EnvironmentLookup env =
      Environment({{"LARKTEST", "C:\\Test"}, {"USB", "X:"}, {"EMPTY", ""}, {"P", "%LARKTEST%"}});
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"%LARKTEST%\\a.exe", "C:\\Test\\a.exe"},
      {"%larktest%\\%LarkTest%", "C:\\Test\\C:\\Test"},
      // %usb% is the drive Larkspan runs from, whatever the environment holds.
      {"%usb%\\%LARKTEST%", "E:\\C:\\Test"},
      {"%USB%", "E:"},
      {"%UNDEFINED%\\x", "%UNDEFINED%\\x"},
      {"http://h/a%20b%20c", "http://h/a%20b%20c"},
      {"%20%LARKTEST%", "%20C:\\Test"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"a%%b", "a%%b"},
      {"%", "%"},
      {"%EMPTY%x", "x"},
      // A value is not expanded again.
      {"%P%", "%LARKTEST%"},
      {"%=C:%", "%=C:%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.text, kExe, env), c.want) << c.text;
  EXPECT_EQ(ExpandEnvironment("%usb%\\%LARKTEST%", env), "%usb%\\C:\\Test");
  EXPECT_EQ(ExpandEnvironment("%LARKTEST%", nullptr), "%LARKTEST%");

  // At the launch: command and directory get both; the parameters only the environment.
  auto r = MakeLaunchRequest("%LARKTEST%\\|a b|.exe", "|%usb%| %LARKTEST% %NOPE%", "%larktest%",
                             WindowMode::Normal, kExe, env);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->file, "C:\\Test\\\"a b\".exe");
  EXPECT_EQ(r->parameters, "\"%usb%\" C:\\Test %NOPE%");
  EXPECT_EQ(r->directory, std::optional<std::string>("C:\\Test"));
  // The menu's icons too.
  MenuItemTable table;
  table.Reset(2);
  table.Command(0) = "%LARKTEST%\\a.exe";
  table.IconFile(1) = "%usb%\\%LARKTEST%.ico";
  LauncherMenu menu = BuildLauncherMenu({"a", "b"}, table, kExe, nullptr, env);
  EXPECT_EQ(menu.items[0].icon.path, "C:\\Test\\a.exe");
  EXPECT_EQ(menu.items[1].icon.path, "E:\\C:\\Test.ico");
  // The browse buttons and the icon picker start from the expanded path; an icon file that
  // the environment makes absolute is not taken relative to Larkspan's folder.
  EXPECT_EQ(FileBrowseInitialDir("%LARKTEST%\\a.exe", kExe, env),
            std::optional<std::string>("C:\\Test\\a.exe"));
  EXPECT_EQ(FolderBrowsePreset("%LARKTEST%\\a.exe", kExe, env),
            std::optional<std::string>("C:\\Test\\"));
  EXPECT_EQ(IconPickerFile("%LARKTEST%\\a.ico", "", kExe, env),
            std::optional<std::string>("C:\\Test\\a.ico"));
  EXPECT_EQ(IconPickerFile("%NOPE%\\a.ico", "", kExe, env),
            std::optional<std::string>("E:\\Tools\\%NOPE%\\a.ico"));
}

TEST(LaunchModifier, Choice) {
  struct Case {
    const char* file;
    bool isFolder;
    bool shift, ctrl;
    const char* verb;
    const char* wantFile;
    const char* parameters;
  } cases[] = {
      {"C:\\Apps\\tool.exe", false, false, false, "open", "C:\\Apps\\tool.exe", "-x"},
      {"C:\\Apps\\tool.exe", false, true, false, "runas", "C:\\Apps\\tool.exe", "-x"},
      {"\"C:\\My Apps\\run.CMD\"", false, true, false, "runas", "\"C:\\My Apps\\run.CMD\"", "-x"},
      {"notepad", false, true, false, "runas", "notepad", "-x"},
      // Documents, folders and web addresses ignore Shift.
      {"C:\\Docs\\a.txt", false, true, false, "open", "C:\\Docs\\a.txt", "-x"},
      {"C:\\Docs", true, true, false, "open", "C:\\Docs", "-x"},
      {"C:\\Docs\\", false, true, false, "open", "C:\\Docs\\", "-x"},
      {"https://example.com/a.exe", false, true, false, "open", "https://example.com/a.exe", "-x"},
      {"www.example.com", false, true, false, "open", "www.example.com", "-x"},
      // Ctrl (and Ctrl with Shift) shows a program or document in its folder.
      {"C:\\Apps\\tool.exe", false, false, true, "open", "explorer.exe",
       "/select,\"C:\\Apps\\tool.exe\""},
      {"\"C:\\My Apps\\a b.txt\"", false, true, true, "open", "explorer.exe",
       "/select,\"C:\\My Apps\\a b.txt\""},
      {"\\\\server\\share\\x.exe", false, false, true, "open", "explorer.exe",
       "/select,\"\\\\server\\share\\x.exe\""},
      // A folder opens itself; a web address or a name without a folder launches as usual.
      {"C:\\Docs", true, false, true, "open", "C:\\Docs", "-x"},
      {"mailto:a@b.c", false, false, true, "open", "mailto:a@b.c", "-x"},
      {"notepad.exe", false, false, true, "open", "notepad.exe", "-x"},
      {"C:\\", false, false, true, "open", "C:\\", "-x"},
  };
  for (const Case& c : cases) {
    LaunchRequest r;
    r.file = c.file;
    r.parameters = "-x";
    r.directory = "C:\\Work";
    r.showCommand = kShowMaximized;
    LaunchRequest got = ApplyModifier(r, ModifierFromKeys(c.shift, c.ctrl), c.isFolder);
    EXPECT_EQ(got.verb, c.verb) << c.file;
    EXPECT_EQ(got.file, c.wantFile) << c.file;
    EXPECT_EQ(got.parameters, c.parameters) << c.file;
    const bool explorer = got.file == "explorer.exe";
    EXPECT_EQ(got.directory, explorer ? std::nullopt : r.directory) << c.file;
    EXPECT_EQ(got.showCommand, explorer ? kShowNormal : kShowMaximized) << c.file;
  }
}
