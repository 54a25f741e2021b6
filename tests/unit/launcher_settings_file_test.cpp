#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "larkspan_error.h"
#include "leftover_temp.h"
#include "settings_file.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace larkspan;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kDefaultFile =
    "[Dat]\r\nKey=57382\r\nCnt=1\r\n[0]\r\nTit=New Item\r\nArt=0\r\nPrg=\r\nPar=\r\nDir=\r\n"
    "Win=0\r\nIco=\r\nIdx=0\r\n";

struct Loaded {
  MenuModel model;
  std::vector<uint16_t> registered;
  bool updatingWhenRegistered = true;
};

// Loads `text` into a model that already holds something, so leftovers would show.
void Load(const std::string& text, Loaded& l) {
  l.model.items.Reset(2);
  l.model.titles = {"old", "\told"};
  l.model.tree.FillFromLines(l.model.titles);
  l.model.hotKey = 1;
  LoadSettingsText(text, l.model, [&l](uint16_t key) {
    l.registered.push_back(key);
    l.updatingWhenRegistered = l.model.treeUpdating;
  });
}

std::string Item(int i, const std::string& keys) {
  return "[" + std::to_string(i) + "]\r\n" + keys;
}

// Tree lines in listing order with each node's ItemId, e.g. "\tEditor#1".
Lines TreeLines(const SettingsTree& t) {
  Lines lines = t.TextLines();
  std::vector<NodeId> order = t.ListingOrder();
  for (size_t i = 0; i < lines.size(); ++i) lines[i] += "#" + std::to_string(t.ItemId(order[i]));
  return lines;
}

std::string ReadAll(const std::string& path) {
  std::string s;
  EXPECT_TRUE(ReadWholeFile(path, s)) << path;
  return s;
}

void WriteAll(const std::string& path, const std::string& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

}  // namespace

TEST(LoadSettings, DefaultFile) {
  Loaded l;
  Load(kDefaultFile, l);
  const MenuModel& m = l.model;
  EXPECT_EQ(m.hotKey, kDefaultHotKey);
  EXPECT_EQ(l.registered, std::vector<uint16_t>{kDefaultHotKey});
  EXPECT_FALSE(l.updatingWhenRegistered);
  EXPECT_EQ(m.items.Count(), 1);
  EXPECT_EQ(m.titles, Lines{"New Item"});
  EXPECT_EQ(TreeLines(m.tree), Lines{"New Item#0"});
}

TEST(LoadSettings, NumbersKeepTheirLowBits) {
  struct Case {
    const char* art;
    const char* win;
    const char* idx;
    int kind, window, index;
  } cases[] = {
      {"0x2", "1", "0", 2, 1, 0},  {"$1", "2", "7", 1, 2, 7},   {"x1", "0", "255", 1, 0, 255},
      {"258", "256", "300", 2, 0, 44}, {"two", "-1", "-1", 0, 255, 255},
      {"\"2\"", "' 1'", "3.9", 2, 0, 0},  // quotes go; a blank inside them spoils the number
      {"-2147483648", "$FFFFFFFF", "99999999999", 0, 255, 0},
  };
  for (const auto& c : cases) {
    Loaded l;
    Load(std::string("[Dat]\r\nCnt=1\r\n[0]\r\nArt=") + c.art + "\r\nWin=" + c.win + "\r\nIdx=" +
             c.idx + "\r\n",
         l);
    EXPECT_EQ(static_cast<int>(l.model.items.Kind(0)), c.kind) << c.art;
    EXPECT_EQ(static_cast<int>(l.model.items.Window(0)), c.window) << c.win;
    EXPECT_EQ(l.model.items.IconIndex(0), c.index) << c.idx;
  }
}

TEST(LoadSettings, HotkeyFieldKeepsKeyCodeAndModifiers) {
  struct Case {
    const char* key;
    uint16_t field;
  } cases[] = {
      {"57382", 0xE026}, {"0", 0},     {"", 0},          {"junk", 0},
      {"$1E026", 0xE026}, {"-1", 0xE0FF}, {"$1F41", 0x0041}, {"24699", 24699},
  };
  for (const auto& c : cases) {
    Loaded l;
    Load(std::string("[Dat]\r\nKey=") + c.key + "\r\nCnt=0\r\n", l);
    EXPECT_EQ(l.model.hotKey, c.field) << c.key;
    EXPECT_EQ(l.registered, std::vector<uint16_t>{c.field}) << c.key;
  }
}

TEST(LoadSettings, MissingOrBadCountIsARangeErrorLeavingAnEmptyConsistentModel) {
  const char* files[] = {
      "",
      "[Dat]\r\nKey=24699\r\n",
      "[Dat]\r\nKey=24699\r\nCnt=-1\r\n[0]\r\nTit=x\r\n",
      "[Dat]\r\nKey=24699\r\nCnt=-5\r\n",
      "[Dat]\r\nKey=24699\r\nCnt=many\r\n",
      "[Dat]\r\nKey=24699\r\nCnt\r\nCnt=1\r\n",  // a line without "=" hides the later key
      "[Dat]\r\nKey=24699\r\nCnt=1000001\r\n",
      "[Dat]\r\nKey=24699\r\nCnt=2147483647\r\n",
  };
  for (const char* f : files) {
    Loaded l;
    try {
      Load(f, l);
      ADD_FAILURE() << "no error for " << f;
    } catch (const LarkspanError& e) {
      EXPECT_STREQ(e.what(), "Range check error") << f;
    }
    const MenuModel& m = l.model;
    EXPECT_EQ(m.items.Count(), 0) << f;
    EXPECT_TRUE(m.titles.empty()) << f;
    EXPECT_EQ(m.tree.Count(), 0) << f;
    EXPECT_FALSE(m.treeUpdating) << f;
    EXPECT_TRUE(l.registered.empty()) << f;
    EXPECT_EQ(m.hotKey, std::string(f).empty() ? 0 : 24699) << f;
  }
}

TEST(LoadSettings, CountZeroGivesAnEmptyModel) {
  Loaded l;
  Load("[Dat]\r\nKey=0\r\nCnt=0\r\n[0]\r\nTit=ignored\r\n", l);
  EXPECT_EQ(l.model.items.Count(), 0);
  EXPECT_TRUE(l.model.titles.empty());
  EXPECT_EQ(l.model.tree.Count(), 0);
  EXPECT_EQ(l.registered, std::vector<uint16_t>{0});
}

TEST(LoadSettings, ItemsFieldsTitlesAndTree) {
  const std::string file =
      "[Dat]\r\nKey=57382\r\nCnt=5\r\n"
      "[extra]\r\nfoo=bar\r\n" +
      Item(0, "Tit=Tools\r\nArt=2\r\nIco=%usb%\\t.ico\r\nIdx=3\r\nUnknown=1\r\n") +
      Item(1, "Tit=#|Editor\r\nArt=0\r\nPrg=\"C:\\Ed\\ed.exe\"\r\nPar=|a b| -x\r\nDir=%USB%\\Ed\r\n"
              "Win=1\r\nIco=\r\nIdx=0\r\n") +
      // Keys not written for a separator are still taken over.
      Item(2, "Tit=#|--\r\nArt=1\r\nPrg=kept.exe\r\nIco=kept.ico\r\nIdx=4\r\n") +
      Item(3, "tit=  Games  \r\nART=0\r\n") + "[4]\r\n";
  Loaded l;
  Load(file, l);
  const MenuModel& m = l.model;
  ASSERT_EQ(m.items.Count(), 5);
  EXPECT_EQ(m.titles, (Lines{"Tools", "\tEditor", "\t--", "Games", "New Item"}));
  EXPECT_EQ(TreeLines(m.tree), (Lines{"Tools#0", "\tEditor#1", "\t--#2", "Games#3", "New Item#4"}));
  EXPECT_EQ(m.items.Kind(0), ItemKind::Submenu);
  EXPECT_EQ(m.items.IconFile(0), "%usb%\\t.ico");
  EXPECT_EQ(m.items.IconIndex(0), 3);
  EXPECT_EQ(m.items.Command(1), "C:\\Ed\\ed.exe");
  EXPECT_EQ(m.items.Parameters(1), "|a b| -x");
  EXPECT_EQ(m.items.Directory(1), "%USB%\\Ed");
  EXPECT_EQ(m.items.Window(1), WindowMode::Maximized);
  EXPECT_EQ(m.items.Kind(2), ItemKind::Separator);
  EXPECT_EQ(m.items.Command(2), "kept.exe");
  EXPECT_EQ(m.items.IconFile(2), "kept.ico");
  EXPECT_EQ(m.items.IconIndex(2), 4);
  EXPECT_EQ(m.items.Kind(4), ItemKind::Program);
  EXPECT_EQ(m.items.Command(4), "");
}

TEST(LoadSettings, CountBeyondTheSectionsGivesNewItems) {
  Loaded l;
  Load("[Dat]\r\nCnt=3\r\n" + Item(0, "Tit=Only\r\nArt=2\r\n"), l);
  EXPECT_EQ(l.model.titles, (Lines{"Only", "New Item", "New Item"}));
  for (int32_t id : {1, 2}) {
    EXPECT_EQ(l.model.items.Kind(id), ItemKind::Program);
    EXPECT_EQ(l.model.items.Command(id), "");
    EXPECT_EQ(l.model.items.IconIndex(id), 0);
  }
}

TEST(LoadSettings, DamagedFilesStillLoadWhole) {
  struct Case {
    const char* name;
    std::string text;
    Lines titles;
    Lines tree;
  } cases[] = {
      {"depth jumps", "[Dat]\r\nCnt=3\r\n" + Item(0, "Tit=#|#|a\r\n") + Item(1, "Tit=#|#|#|b\r\n") +
                          Item(2, "Tit=#|c\r\n"),
       {"\t\ta", "\t\t\tb", "\tc"}, {"a#0", "\tb#1", "\tc#2"}},
      {"tab or #| inside a title", "[Dat]\r\nCnt=2\r\n" + Item(0, "Tit=Tools\tOld\r\n") +
                                       Item(1, "Tit=#|##|x#|\r\n"),
       {"Tools\tOld", "\t##|x#|"}, {"Tools\tOld#0", "\t##|x#|#1"}},
      {"lone CR and LF line ends, duplicates", "[Dat]\rCnt=2\n[0]\rTit=a\n[0]\nTit=b\r[1]\n\rTit=c",
       {"a", "c"}, {"a#0", "c#1"}},
      {"garbage around", std::string("\0\xff[Dat\r\n=\r\n[Dat]junk\r\nCnt= 2 \r\n]]\r\n", 35) +
                             Item(1, "Tit=\r\n"),
       {"New Item", ""}, {"New Item#0", "#1"}},
  };
  for (const auto& c : cases) {
    Loaded l;
    Load(c.text, l);
    EXPECT_EQ(l.model.titles, c.titles) << c.name;
    EXPECT_EQ(TreeLines(l.model.tree), c.tree) << c.name;
    EXPECT_EQ(l.model.items.Count(), static_cast<int32_t>(c.titles.size())) << c.name;
  }
}

TEST(SaveSettings, WritesKeysPerKindInListingOrderFromEachNodesItem) {
  MenuModel m;
  m.hotKey = 24699;
  m.items.Reset(6);
  // Entry 5 is referenced by no node (deleted in the window) and must vanish.
  auto set = [&m](int32_t id, ItemKind kind, const char* prg) {
    m.items.Kind(id) = kind;
    m.items.Command(id) = prg;
    m.items.Parameters(id) = "p" + std::to_string(id);
    m.items.Directory(id) = "%usb%\\d";
    m.items.Window(id) = static_cast<WindowMode>(255);
    m.items.IconFile(id) = "i.ico";
    m.items.IconIndex(id) = static_cast<uint8_t>(200 + id);
  };
  set(0, ItemKind::Submenu, "");
  set(1, ItemKind::Program, "|C:\\a b\\x.exe|");
  set(2, ItemKind::Separator, "ignored");
  set(3, static_cast<ItemKind>(7), "ignored");
  set(4, ItemKind::Program, "");
  set(5, ItemKind::Program, "gone");
  // The tree as edited: ItemIds no longer follow the listing order.
  NodeId tools = m.tree.AppendChild(kNoNode, "Tools", 3);
  m.tree.AppendChild(tools, "Ed\tit", 1);
  m.tree.AppendChild(tools, "-", 2);
  m.tree.AppendChild(kNoNode, "  Games #|", 0);
  m.tree.InsertBefore(tools, "First", 4);

  const std::string want =
      "[Dat]\r\nKey=24699\r\nCnt=5\r\n"
      "[0]\r\nTit=First\r\nArt=0\r\nPrg=\r\nPar=p4\r\nDir=%usb%\\d\r\nWin=255\r\nIco=i.ico\r\nIdx=204\r\n"
      "[1]\r\nTit=Tools\r\nArt=7\r\nIco=i.ico\r\nIdx=203\r\n"
      "[2]\r\nTit=#|Ed\tit\r\nArt=0\r\nPrg=|C:\\a b\\x.exe|\r\nPar=p1\r\nDir=%usb%\\d\r\nWin=255\r\n"
      "Ico=i.ico\r\nIdx=201\r\n"
      "[3]\r\nTit=#|-\r\nArt=1\r\n"
      "[4]\r\nTit=\"  Games #|\"\r\nArt=2\r\nIco=i.ico\r\nIdx=200\r\n";
  EXPECT_EQ(SaveSettingsText(m), want);

  // The next load numbers the items in listing order; a "#|" or a tab inside a title
  // stays part of it.
  Loaded l;
  Load(want, l);
  EXPECT_EQ(TreeLines(l.model.tree),
            (Lines{"First#0", "Tools#1", "\tEd\tit#2", "\t-#3", "  Games #|#4"}));
  EXPECT_EQ(l.model.items.Command(2), "|C:\\a b\\x.exe|");
  EXPECT_EQ(static_cast<int>(l.model.items.Kind(1)), 7);
  EXPECT_EQ(l.model.items.Command(3), "");  // not written for a separator
  EXPECT_EQ(l.model.hotKey, 24699);
}

TEST(SaveSettings, ShrinkingAndOddNumbersRoundTrip) {
  std::string file = "[Dat]\r\nKey=57382\r\nCnt=8\r\n";
  for (int i = 0; i < 8; ++i) file += Item(i, "Tit=i" + std::to_string(i) + "\r\nIdx=300\r\nWin=-1\r\nX=1\r\n");
  file += "[Other]\r\nk=v\r\n";
  Loaded l;
  Load(file, l);
  for (int i = 0; i < 3; ++i) l.model.tree.Remove(l.model.tree.NodeAt(5));
  const std::string saved = SaveSettingsText(l.model);
  std::string want = "[Dat]\r\nKey=57382\r\nCnt=5\r\n";
  for (int i = 0; i < 5; ++i)
    want += Item(i, "Tit=i" + std::to_string(i) +
                        "\r\nArt=0\r\nPrg=\r\nPar=\r\nDir=\r\nWin=255\r\nIco=\r\nIdx=44\r\n");
  EXPECT_EQ(saved, want);
}

TEST(SaveSettings, DefaultFileIsTheKnown89Bytes) {
  EXPECT_EQ(DefaultSettingsText(kDefaultHotKey), kDefaultFile);
  Loaded l;
  Load(kDefaultFile, l);
  EXPECT_EQ(SaveSettingsText(l.model), kDefaultFile);
}

class SettingsFileOnDisk : public TempFolderTest {
 protected:
  // SaveSettings must fail with the path in the message and leave everything as it was.
  void ExpectUnableToWrite(const std::string& path, const ReplaceFileFn& replace) {
    MenuModel m;
    LoadSettingsText(kDefaultFile, m, nullptr);
    m.tree.SetText(m.tree.FirstTopLevel(), "Changed");
    try {
      SaveSettings(path, m, replace);
      ADD_FAILURE() << "no error for " << path;
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(m.titles, Lines{"New Item"});  // the menu still matches the table
    EXPECT_FALSE(TempFileLeftBeside(path));
  }
};

TEST_F(SettingsFileOnDisk, SaveReplacesTheWholeFileAndLoadReadsIt) {
  const std::string path = Path("Larkspan.ini");
  WriteDefaultSettings(path, kDefaultHotKey, RenameReplace);
  EXPECT_EQ(ReadAll(path), kDefaultFile);

  MenuModel m;
  std::vector<uint16_t> registered;
  LoadSettings(path, m, [&](uint16_t k) { registered.push_back(k); });
  EXPECT_EQ(registered, std::vector<uint16_t>{kDefaultHotKey});
  m.tree.SetText(m.tree.FirstTopLevel(), "Renamed");
  m.tree.AppendChild(m.tree.FirstTopLevel(), "Child", m.items.AppendFresh());
  SaveSettings(path, m, RenameReplace);
  EXPECT_EQ(m.titles, (Lines{"Renamed", "\tChild"}));
  EXPECT_EQ(ReadAll(path), SaveSettingsText(m));
  EXPECT_FALSE(TempFileLeftBeside(path));

  MenuModel again;
  LoadSettings(path, again, nullptr);
  EXPECT_EQ(again.titles, (Lines{"Renamed", "\tChild"}));
}

TEST_F(SettingsFileOnDisk, MissingFileLoadsAsARangeError) {
  MenuModel m;
  EXPECT_THROW(LoadSettings(Path("none.ini"), m, nullptr), LarkspanError);
  EXPECT_FALSE(FileExists(Path("none.ini")));
  EXPECT_FALSE(m.unreadFile);  // nothing there to protect: OK may write it
}

// Only "not found" is missing: a name under a file is not found either.
TEST_F(SettingsFileOnDisk, FileExistsSaysMissingOnlyForWhatIsNotFound) {
  const std::string file = Path("there.ini");
  WriteFileAtomically(file, "x", RenameReplace);
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {file, true},
      {Path("none.ini"), false},
      {Path("no-folder/none.ini"), false},
      {file + "/under-a-file.ini", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

// A file that is there but cannot be read (here a folder in its place: even root cannot
// read that) is no missing file: the load fails, and no save may write over the file until
// a load has read it.
TEST_F(SettingsFileOnDisk, UnreadableFileIsNeverWrittenOver) {
  const std::string path = Path("Larkspan.ini");
  ASSERT_TRUE(MakeFolder(path));
  MenuModel m;
  LoadSettingsText(kDefaultFile, m, nullptr);
  std::vector<uint16_t> registered;
  try {
    LoadSettings(path, m, [&](uint16_t k) { registered.push_back(k); });
    ADD_FAILURE() << "no error for an unreadable file";
  } catch (const LarkspanError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to read " + path);
  }
  EXPECT_TRUE(m.unreadFile);
  EXPECT_EQ(m.items.Count(), 0);
  EXPECT_TRUE(m.titles.empty());
  EXPECT_EQ(m.tree.Count(), 0);
  EXPECT_FALSE(m.treeUpdating);
  EXPECT_TRUE(registered.empty());

  // The holder lets go; the model still is not the file's, so OK writes nothing.
  ASSERT_TRUE(std::filesystem::remove(FsPath(path)));
  WriteAll(path, kDefaultFile);
  m.tree.AppendChild(kNoNode, "Typed meanwhile", m.items.AppendFresh());
  try {
    SaveSettings(path, m, RenameReplace);
    ADD_FAILURE() << "a model that was not read from the file was saved over it";
  } catch (const LarkspanError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to read " + path);
  }
  EXPECT_EQ(ReadAll(path), kDefaultFile);
  EXPECT_FALSE(TempFileLeftBeside(path));

  // Once a load has read it, saving works again.
  LoadSettings(path, m, nullptr);
  EXPECT_FALSE(m.unreadFile);
  m.tree.SetText(m.tree.FirstTopLevel(), "Renamed");
  SaveSettings(path, m, RenameReplace);
  EXPECT_EQ(ReadAll(path), SaveSettingsText(m));
}

TEST_F(SettingsFileOnDisk, MissingFolderOrFileAsFolder) {
  ExpectUnableToWrite(Path("missing/Larkspan.ini"), RenameReplace);
  WriteAll(Path("plain"), "x");
  ExpectUnableToWrite(Path("plain/Larkspan.ini"), RenameReplace);
  EXPECT_EQ(ReadAll(Path("plain")), "x");
  try {
    WriteDefaultSettings(Path("missing/L.ini"), kDefaultHotKey, RenameReplace);
    ADD_FAILURE();
  } catch (const LarkspanError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("missing/L.ini"));
  }
}

TEST_F(SettingsFileOnDisk, FailedReplaceLeavesTheOldFileByteIdentical) {
  const std::string path = Path("Larkspan.ini");
  const std::string old = std::string(kDefaultFile) + "[9]\r\nodd=1\r\n";
  WriteAll(path, old);
  ExpectUnableToWrite(path, [](const std::string&, const std::string&) { return false; });
  EXPECT_EQ(ReadAll(path), old);
  // A folder standing where the file should go cannot be replaced either.
  ASSERT_TRUE(MakeFolder(Path("dir.ini")));
  ExpectUnableToWrite(Path("dir.ini"), RenameReplace);
}

TEST_F(SettingsFileOnDisk, ReadOnlyFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permissions: a folder's read-only attribute does not stop writes on Windows";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string ro = Path("ro");
  ASSERT_TRUE(MakeFolder(ro));
  WriteAll(ro + "/Larkspan.ini", kDefaultFile);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  ExpectUnableToWrite(ro + "/Larkspan.ini", RenameReplace);
  EXPECT_EQ(ReadAll(ro + "/Larkspan.ini"), kDefaultFile);
  chmod(ro.c_str(), 0755);
#endif
}
