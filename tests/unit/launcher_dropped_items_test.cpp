#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dropped_items.h"
#include "ini_text.h"
#include "tree_shape.h"

using namespace larkspan;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";

std::string Describe(const DroppedItem& i) {
  return i.title + " | " + i.command + " | " + i.parameters + " | " + i.directory + " | " +
         i.iconFile + " | " + std::to_string(i.iconIndex) + " | " +
         std::to_string(static_cast<int>(i.window));
}

TEST(DroppedItems, KindOfPath) {
  struct Case {
    const char* path;
    bool folder;
    DroppedKind kind;
  } cases[] = {
      {"C:\\a\\Editor.lnk", false, DroppedKind::Shortcut},
      {"C:\\a\\EDITOR.LNK", false, DroppedKind::Shortcut},
      {"C:\\a\\Site.Url", false, DroppedKind::InternetShortcut},
      {"C:\\a\\notes.txt", false, DroppedKind::File},
      {"C:\\a\\tool.lnkx", false, DroppedKind::File},
      {"C:\\a\\lnk", false, DroppedKind::File},
      {"C:\\a\\Links.lnk", true, DroppedKind::Folder},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind, DroppedKindOf(c.path, c.folder)) << c.path;
}

TEST(DroppedItems, DrivePlaceholderForLarkspansOwnDrive) {
  struct Case {
    const char* exe;
    const char* path;
    const char* want;
  } cases[] = {
      {kExe, "E:\\Apps\\a.exe", "%usb%\\Apps\\a.exe"},
      {kExe, "e:\\Apps\\a.exe", "%usb%\\Apps\\a.exe"},
      {kExe, "E:\\", "%usb%\\"},
      {kExe, "C:\\Apps\\a.exe", "C:\\Apps\\a.exe"},
      {kExe, "", ""},
      {kExe, "https://e.example/", "https://e.example/"},
      {"\\\\srv\\pub\\Larkspan.exe", "\\\\srv\\pub\\x.exe", "%usb%\\x.exe"},
      {"\\\\srv\\pub\\Larkspan.exe", "\\\\SRV\\Pub\\d\\y.exe", "%usb%\\d\\y.exe"},
      {"\\\\srv\\pub\\Larkspan.exe", "\\\\srv\\public\\x.exe", "\\\\srv\\public\\x.exe"},
      {"Larkspan.exe", "E:\\Apps\\a.exe", "E:\\Apps\\a.exe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.want, WithDrivePlaceholder(c.path, c.exe)) << c.exe << " " << c.path;
}

TEST(DroppedItems, ItemFromProgramDocumentOrFolder) {
  struct Case {
    const char* path;
    bool folder;
    const char* want;  // title | command | parameters | directory | icon | index | mode
  } cases[] = {
      {"C:\\Apps\\Editor\\ed.exe", false, "ed | C:\\Apps\\Editor\\ed.exe |  | C:\\Apps\\Editor |  | 0 | 0"},
      {"E:\\Docs\\Notes.final.txt", false,
       "Notes.final | %usb%\\Docs\\Notes.final.txt |  | %usb%\\Docs |  | 0 | 0"},
      {"E:\\run.bat", false, "run | %usb%\\run.bat |  | %usb%\\ |  | 0 | 0"},
      {"C:\\Program Files\\Tom & Jerry.exe", false,
       "Tom && Jerry | C:\\Program Files\\Tom & Jerry.exe |  | C:\\Program Files |  | 0 | 0"},
      {"C:\\Users\\me\\.profile", false, ".profile | C:\\Users\\me\\.profile |  | C:\\Users\\me |  | 0 | 0"},
      {"C:\\README", false, "README | C:\\README |  | C:\\ |  | 0 | 0"},
      // A folder opens as itself; its name keeps any dot.
      {"E:\\Data\\v1.2", true, "v1.2 | %usb%\\Data\\v1.2 |  |  |  | 0 | 0"},
      {"C:\\Photos\\", true, "Photos | C:\\Photos |  |  |  | 0 | 0"},
      {"D:\\", true, "D: | D:\\ |  |  |  | 0 | 0"},
      {"\\\\srv\\pub\\Share\\x.exe", false,
       "x | \\\\srv\\pub\\Share\\x.exe |  | \\\\srv\\pub\\Share |  | 0 | 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, Describe(ItemFromPath(c.path, c.folder, kExe))) << c.path;
}

TEST(DroppedItems, ItemFromShortcut) {
  struct Case {
    const char* name;
    ShortcutInfo link;
    const char* want;
  } cases[] = {
      {"Editor.lnk",
       {"E:\\Apps\\ed.exe", "-n \"x y\"", "E:\\Apps", "C:\\windows\\system32\\shell32.dll", 3, 3},
       "Editor | %usb%\\Apps\\ed.exe | -n |x y| | %usb%\\Apps | C:\\windows\\system32\\shell32.dll | 3 | 1"},
      {"Mini.LNK", {"C:\\m.exe", "", "", "E:\\icons\\m.ico", 0, 7},
       "Mini | C:\\m.exe |  |  | %usb%\\icons\\m.ico | 0 | 2"},
      {"Plain.lnk", {"C:\\p.exe", "", "", "", 0, 1}, "Plain | C:\\p.exe |  |  |  | 0 | 0"},
      // An index the settings file cannot keep in its byte leaves the target's own icon.
      {"Odd.lnk", {"C:\\p.exe", "", "", "E:\\i.dll", -1, 0}, "Odd | C:\\p.exe |  |  |  | 0 | 0"},
      {"Big.lnk", {"C:\\p.exe", "", "", "C:\\windows\\system32\\imageres.dll", 256, 1},
       "Big | C:\\p.exe |  |  |  | 0 | 0"},
      {"Last.lnk", {"C:\\p.exe", "", "", "E:\\i.dll", 255, 1},
       "Last | C:\\p.exe |  |  | %usb%\\i.dll | 255 | 0"},
      // A shortcut to a shell object has no target path: the shortcut itself is opened.
      {"Printers.lnk", {"", "", "", "", 0, 2},
       "Printers | %usb%\\Links\\Printers.lnk |  |  |  | 0 | 2"},
      // A '|' of its own would launch as a quotation mark: the shell runs the shortcut.
      {"Sorted.lnk", {"C:\\cmd.exe", "/c dir | sort", "C:\\", "", 0, 3},
       "Sorted | %usb%\\Links\\Sorted.lnk |  | %usb%\\Links |  | 0 | 0"},
      {"Both.lnk", {"C:\\cmd.exe", "/c echo \"a|b\"", "", "", 0, 1},
       "Both | %usb%\\Links\\Both.lnk |  | %usb%\\Links |  | 0 | 0"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string("E:\\Links\\") + c.name;
    EXPECT_EQ(c.want, Describe(ItemFromShortcut(path, c.link, kExe))) << c.name;
  }
  // Fields the next load would cut (2,047 UTF-16 units, quotation marks stored as |): the
  // shortcut itself; an icon file too long leaves the target's own icon.
  const std::string head = "-x ";
  const std::string fits = head + std::string(kIniMaxValueLength - head.size() - 2, 'a') + "\"\"";
  const std::string cut = fits + "a", wide = std::string(1023, 'a') + "\xF0\x9F\x98\x80";  // 1,025 units
  std::string accents;
  for (int n = 0; n < 1500; ++n) accents += "\xC3\xA9";
  const std::string linkItself = "Long | %usb%\\Links\\Long.lnk |  | %usb%\\Links |  | 0 | 0";
  const struct {
    ShortcutInfo link;
    std::string want;
  } lengths[] = {
      {{"C:\\p.exe", fits, "", "", 0, 1},
       "Long | C:\\p.exe | " + BarsForQuotes(fits) + " |  |  | 0 | 0"},
      {{"C:\\p.exe", cut, "", "", 0, 1}, linkItself},
      {{"C:\\p.exe", wide + wide, "", "", 0, 1}, linkItself},
      // Units count, not bytes: 1,500 é take 3,000 bytes.
      {{"C:\\p.exe", accents, "", "", 0, 1}, "Long | C:\\p.exe | " + accents + " |  |  | 0 | 0"},
      {{"C:\\" + std::string(2045, 'p'), "", "", "", 0, 1}, linkItself},
      {{"C:\\p.exe", "", "C:\\" + std::string(2045, 'd'), "", 0, 1}, linkItself},
      {{"C:\\p.exe", "", "", "C:\\" + std::string(2045, 'i'), 2, 1},
       "Long | C:\\p.exe |  |  |  | 0 | 0"},
  };
  for (const auto& l : lengths)
    EXPECT_EQ(l.want, Describe(ItemFromShortcut("E:\\Links\\Long.lnk", l.link, kExe)))
        << l.link.arguments.size() << " " << l.link.target.size();
  const struct {
    int32_t show;
    WindowMode mode;
  } modes[] = {{1, WindowMode::Normal},    {3, WindowMode::Maximized}, {7, WindowMode::Minimized},
               {2, WindowMode::Minimized}, {6, WindowMode::Minimized}, {0, WindowMode::Normal},
               {5, WindowMode::Normal},    {99, WindowMode::Normal}};
  for (const auto& m : modes) EXPECT_EQ(m.mode, WindowModeFromShowCommand(m.show)) << m.show;
}

TEST(DroppedItems, ItemFromInternetShortcut) {
  struct Case {
    const char* text;
    const char* command;
  } cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/a?b=c&d=1\r\n", "https://example.org/a?b=c&d=1"},
      {"[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\n"
       "IDList=\r\nURL=e2e:hello\r\nIconIndex=1\r\n",
       "e2e:hello"},
      {"[internetshortcut]\nurl = ftp://host/f\n", "ftp://host/f"},
      // The launch makes every '|' a quotation mark.
      {"[InternetShortcut]\r\nURL=https://x.example/?q=a|b&t=\"c\"\r\n",
       "https://x.example/?q=a%7Cb&t=%22c%22"},
      // Without an address the shell gets the file itself.
      {"[InternetShortcut]\r\nIconIndex=1\r\n", "%usb%\\Links\\Site.url"},
      {"", "%usb%\\Links\\Site.url"},
      // An address outside the code page: the system's copy in UTF-7 is the one read.
      {"[InternetShortcut]\r\nURL=https://x.example/??\r\n[InternetShortcut.W]\r\n"
       "URL=https://x.example/+ZeVnLA-?a+-b=+ACI-\r\n",
       "https://x.example/\xE6\x97\xA5\xE6\x9C\xAC?a+b=%22"},
      {"[InternetShortcut.W]\r\nIconFile=C:+AFw-i.ico\r\n[InternetShortcut]\r\nURL=e2e:plain\r\n",
       "e2e:plain"},
  };
  for (const Case& c : cases) {
    const DroppedItem item = ItemFromInternetShortcut("E:\\Links\\Site.url", c.text, kExe);
    EXPECT_EQ("Site", item.title);
    EXPECT_EQ(c.command, item.command) << c.text;
    EXPECT_EQ("", item.directory);
    EXPECT_EQ(WindowMode::Normal, item.window);
  }
  // As long as a stored value may be; one character longer, read or once encoded.
  const std::string head = "https://x.example/";
  const struct {
    std::string url;
    bool kept;
  } lengths[] = {{head + std::string(kIniMaxValueLength - head.size(), 'a'), true},
                 {head + std::string(kIniMaxValueLength - head.size() + 1, 'a'), false},
                 {head + "|" + std::string(kIniMaxValueLength - head.size() - 2, 'a'), false}};
  for (const auto& l : lengths) {
    const DroppedItem item = ItemFromInternetShortcut(
        "E:\\Links\\Site.url", "[InternetShortcut]\r\nURL=" + l.url + "\r\n", kExe);
    EXPECT_EQ(l.kept ? l.url : "%usb%\\Links\\Site.url", item.command) << l.url.size();
  }
}

using tree_shape::Shape;

// Tools(Editor,Viewer),Games,Net(Mail), built through the tree's own calls.
MenuModel Example() {
  MenuModel m;
  auto add = [&](NodeId parent, const char* title) {
    return m.tree.AppendChild(parent, title, m.items.AppendFresh());
  };
  NodeId tools = add(kNoNode, "Tools");
  add(tools, "Editor");
  add(tools, "Viewer");
  add(kNoNode, "Games");
  NodeId net = add(kNoNode, "Net");
  add(net, "Mail");
  return m;
}

NodeId Find(const SettingsTree& t, const std::string& title) {
  for (NodeId n : t.ListingOrder())
    if (t.Text(n) == title) return n;
  return kNoNode;
}

TEST(DroppedItems, InsertedBehindTheSelectedBranchInDropOrder) {
  DroppedItem x{"X", "C:\\x.exe", "", "C:\\", "", 0, WindowMode::Normal};
  DroppedItem y{"Y", "E:\\y.lnk", "-a", "", "y.ico", 4, WindowMode::Minimized};
  struct Case {
    const char* selected;  // nullptr: nothing selected
    const char* shape;
  } cases[] = {
      {"Tools", "Tools(Editor,Viewer),X,Y,Games,Net(Mail)"},
      {"Editor", "Tools(Editor,X,Y,Viewer),Games,Net(Mail)"},
      {"Mail", "Tools(Editor,Viewer),Games,Net(Mail,X,Y)"},
      {nullptr, "Tools(Editor,Viewer),Games,Net(Mail),X,Y"},
  };
  for (const Case& c : cases) {
    MenuModel m = Example();
    const char* where = c.selected ? c.selected : "(none)";
    bool updatingWhenSelected = false;
    int selections = 0;
    const NodeId last = InsertDroppedItems(m, c.selected ? Find(m.tree, c.selected) : kNoNode,
                                           {x, y}, [&](NodeId) {
                                             updatingWhenSelected = m.treeUpdating;
                                             ++selections;
                                           });
    EXPECT_EQ(c.shape, Shape(m.tree, m.tree.FirstTopLevel())) << where;
    EXPECT_EQ("Y", m.tree.Text(last)) << where;
    EXPECT_EQ(1, selections) << where;
    EXPECT_TRUE(updatingWhenSelected) << where;
    EXPECT_FALSE(m.treeUpdating) << where;
    ASSERT_EQ(8, m.items.Count()) << where;
    const int32_t id = m.tree.ItemId(last);
    EXPECT_EQ(7, id) << where;
    EXPECT_EQ(ItemKind::Program, m.items.Kind(id));
    EXPECT_EQ("E:\\y.lnk", m.items.Command(id));
    EXPECT_EQ("-a", m.items.Parameters(id));
    EXPECT_EQ("y.ico", m.items.IconFile(id));
    EXPECT_EQ(4, m.items.IconIndex(id));
    EXPECT_EQ(WindowMode::Minimized, m.items.Window(id));
    EXPECT_EQ("C:\\", m.items.Directory(m.tree.ItemId(Find(m.tree, "X"))));
    for (NodeId p = m.tree.Parent(last); p != kNoNode; p = m.tree.Parent(p))
      EXPECT_TRUE(m.tree.Expanded(p)) << where;
  }
  MenuModel m = Example();
  EXPECT_EQ(kNoNode, InsertDroppedItems(m, Find(m.tree, "Games"), {}));
  EXPECT_EQ(6, m.items.Count());
}

}  // namespace
