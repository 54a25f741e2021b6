#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "branch_file.h"
#include "larkspan_error.h"
#include "leftover_temp.h"
#include "settings_file.h"
#include "temp_folder.h"

using namespace larkspan;

namespace {

// Tools (Editor, separator), Games (Board (Chess (Rules), Go)), Net (Mail).
const std::string kMenu =
    "[Dat]\r\nKey=0\r\nCnt=11\r\n"
    "[0]\r\nTit=Tools\r\nArt=2\r\nIco=%usb%\\t.ico\r\nIdx=3\r\n"
    "[1]\r\nTit=#|Editor\r\nArt=0\r\nPrg=%usb%\\ed.exe\r\nPar=|a b|\r\nDir=\r\nWin=1\r\nIco=\r\nIdx=0\r\n"
    "[2]\r\nTit=#|--------------------\r\nArt=1\r\n"
    "[3]\r\nTit=Games\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
    "[4]\r\nTit=#|Board\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
    "[5]\r\nTit=#|#|Chess\r\nArt=2\r\nIco=c.ico\r\nIdx=1\r\n"
    "[6]\r\nTit=#|#|#|Rules\r\nArt=0\r\nPrg=rules.txt\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n"
    "[7]\r\nTit=#|#|Go\r\nArt=0\r\nPrg=go.exe\r\nPar=\r\nDir=\r\nWin=2\r\nIco=\r\nIdx=0\r\n"
    "[8]\r\nTit=Net\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
    "[9]\r\nTit=#|Mail\r\nArt=0\r\nPrg=mail.exe\r\nPar=-n\r\nDir=C:\\\r\nWin=0\r\nIco=m.ico\r\nIdx=255\r\n"
    "[10]\r\nTit=#|Chat\r\nArt=0\r\nPrg=chat.exe\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";

const std::string kOneItem =
    "[Dat]\r\nKey=57382\r\nCnt=1\r\n"
    "[0]\r\nTit=New Item\r\nArt=0\r\nPrg=\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";

constexpr const char* kSeparator = "Tit=-------------------- Import\r\nArt=1\r\n";
constexpr const char* kEmptyProgram = "Art=0\r\nPrg=\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";

MenuModel Loaded(const std::string& text) {
  MenuModel m;
  LoadSettingsText(text, m, nullptr);
  return m;
}

// The loaded menu as "depth:title" per item in listing order.
std::vector<std::string> Listing(const std::string& settingsText) {
  MenuModel m = Loaded(settingsText);
  std::vector<std::string> out;
  for (NodeId n : m.tree.ListingOrder())
    out.push_back(std::to_string(m.tree.Depth(n)) + ":" + m.tree.Text(n));
  return out;
}

}  // namespace

TEST(BranchExport, Content) {
  struct Case {
    const char* name;
    int32_t first;
    std::string want;
  } cases[] = {
      {"leaf", 1,
       "[0]\r\nTit=Editor\r\nArt=0\r\nPrg=%usb%\\ed.exe\r\nPar=|a b|\r\nDir=\r\nWin=1\r\nIco=\r\n"
       "Idx=0\r\n[Dat]\r\nCnt=1\r\n"},
      {"top-level submenu stops at the next top-level item", 0,
       "[0]\r\nTit=Tools\r\nArt=2\r\nIco=%usb%\\t.ico\r\nIdx=3\r\n"
       "[1]\r\nTit=#|Editor\r\nArt=0\r\nPrg=%usb%\\ed.exe\r\nPar=|a b|\r\nDir=\r\nWin=1\r\nIco=\r\n"
       "Idx=0\r\n"
       "[2]\r\nTit=#|--------------------\r\nArt=1\r\n[Dat]\r\nCnt=3\r\n"},
      {"two levels deep, stops at its sibling", 5,
       "[0]\r\nTit=Chess\r\nArt=2\r\nIco=c.ico\r\nIdx=1\r\n"
       "[1]\r\nTit=#|Rules\r\nArt=0\r\nPrg=rules.txt\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n"
       "[Dat]\r\nCnt=2\r\n"},
      {"separator", 2, "[0]\r\nTit=--------------------\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n"},
      {"last submenu runs to the end", 8,
       "[0]\r\nTit=Net\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
       "[1]\r\nTit=#|Mail\r\nArt=0\r\nPrg=mail.exe\r\nPar=-n\r\nDir=C:\\\r\nWin=0\r\nIco=m.ico\r\n"
       "Idx=255\r\n"
       "[2]\r\nTit=#|Chat\r\nArt=0\r\nPrg=chat.exe\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n"
       "[Dat]\r\nCnt=3\r\n"},
      {"last item", 10,
       "[0]\r\nTit=Chat\r\nArt=0\r\nPrg=chat.exe\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n"
       "[Dat]\r\nCnt=1\r\n"},
  };
  const MenuModel m = Loaded(kMenu);
  for (const auto& c : cases) EXPECT_EQ(ExportBranchText(m, c.first), c.want) << c.name;
  EXPECT_THROW(ExportBranchText(m, -1), LarkspanError);
  EXPECT_THROW(ExportBranchText(m, 11), LarkspanError);
}

TEST(BranchExport, FieldsFollowTheNodesItemId) {
  // Kinds and fields come by each node's ItemId, whatever the table order.
  MenuModel m;
  m.items.Reset(2);
  m.items.Kind(1) = ItemKind::Submenu;
  m.items.Command(0) = "child.exe";
  const NodeId top = m.tree.AppendChild(kNoNode, "Top", 1);
  m.tree.AppendChild(top, "Child", 0);
  m.titles = m.tree.TextLines();
  EXPECT_EQ(ExportBranchText(m, 0),
            "[0]\r\nTit=Top\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
            "[1]\r\nTit=#|Child\r\nArt=0\r\nPrg=child.exe\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n"
            "[Dat]\r\nCnt=2\r\n");
}

TEST(BranchImport, Content) {
  struct Case {
    const char* name;
    std::string settings;
    std::string branch;
    std::optional<std::string> want;
  } cases[] = {
      {"count 0 appends the separator only", kOneItem, "[Dat]\r\nCnt=0\r\n",
       "[Dat]\r\nKey=57382\r\nCnt=2\r\n[0]\r\nTit=New Item\r\n" + std::string(kEmptyProgram) +
           "[1]\r\n" + kSeparator},
      {"no count imports nothing", kOneItem, "[0]\r\nTit=A\r\nArt=0\r\n", std::nullopt},
      {"negative count", kOneItem, "[Dat]\r\nCnt=-1\r\n", std::nullopt},
      {"no file", kOneItem, "", std::nullopt},
      {"count above the sections gives New Items", kOneItem,
       "[0]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=2\r\n",
       "[Dat]\r\nKey=57382\r\nCnt=4\r\n[0]\r\nTit=New Item\r\n" + std::string(kEmptyProgram) +
           "[1]\r\n" + kSeparator + "[2]\r\nTit=A\r\nArt=1\r\n[3]\r\nTit=New Item\r\n" +
           kEmptyProgram},
      {"values as read: quotes gone, numbers unchecked, keys by the source's kind", kOneItem,
       "[dat]\r\ncnt=2\r\n"
       "[0]\r\nTit=#|Sub\r\nArt=258\r\nPrg=dropped\r\nIco=\"%usb%\\a b.ico\"\r\nIdx=0x10\r\n"
       "[1]\r\nTit=Run\r\nArt=0\r\nPrg=  x.exe  \r\nWin=-1\r\nIdx=300\r\n",
       "[Dat]\r\nKey=57382\r\nCnt=4\r\n[0]\r\nTit=New Item\r\n" + std::string(kEmptyProgram) +
           "[1]\r\n" + kSeparator + "[2]\r\nTit=Sub\r\nArt=258\r\nIco=%usb%\\a b.ico\r\nIdx=16\r\n" +
           "[3]\r\nTit=Run\r\nArt=0\r\nPrg=x.exe\r\nPar=\r\nDir=\r\nWin=-1\r\nIco=\r\nIdx=300\r\n"},
      {"the kind that picks the keys is the low 8 bits of Art, as a load reads it", kOneItem,
       "[Dat]\r\nCnt=3\r\n"
       "[0]\r\nTit=P\r\nArt=256\r\nPrg=\"C:\\a b.exe\"\r\nPar=\"x\" \"y\"\r\nWin=1\r\nIco=i\r\n"
       "[1]\r\nTit=S\r\nArt=257\r\nPrg=p\r\nIco=i\r\nIdx=1\r\n"
       "[2]\r\nTit=M\r\nArt=-254\r\nPrg=p\r\nIco=i\r\n",
       "[Dat]\r\nKey=57382\r\nCnt=5\r\n[0]\r\nTit=New Item\r\n" + std::string(kEmptyProgram) +
           "[1]\r\n" + kSeparator +
           "[2]\r\nTit=P\r\nArt=256\r\nPrg=C:\\a b.exe\r\nPar=x| |y\r\nDir=\r\nWin=1\r\nIco=i\r\n"
           "Idx=0\r\n[3]\r\nTit=S\r\nArt=257\r\n[4]\r\nTit=M\r\nArt=-254\r\nIco=i\r\nIdx=0\r\n"},
      {"no count in the settings: the separator goes to section 0",
       "[Dat]\r\nKey=5\r\n", "[0]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n",
       "[Dat]\r\nKey=5\r\nCnt=2\r\n[0]\r\n" + std::string(kSeparator) + "[1]\r\nTit=A\r\nArt=1\r\n"},
      {"no settings file", "", "[0]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n",
       "[0]\r\n" + std::string(kSeparator) + "[1]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=2\r\n"},
      // Hand-edited settings: the count is replaced where it stands, untouched bytes stay,
      // names match in any case; a section behind the count is written whole, so no key
      // left there (a Prg under the separator) joins an imported item.
      {"existing sections behind the count are written whole",
       "; menu\n[DAT]\ncnt = 1\n[0]\nTit=X\n[1]\nTit=Old\nPrg=keep\n\n[2]\nArt=7\r\nTit=y",
       "[0]\r\nTit=A\r\nArt=2\r\n[Dat]\r\nCnt=1\r\n",
       "; menu\n[DAT]\nCnt=3\r\n[0]\nTit=X\n[1]\nTit=-------------------- Import\r\n"
       "Art=1\r\n[2]\nTit=A\r\nArt=2\r\nIco=\r\nIdx=0\r\n"},
      {"only the first section of a name is written, keys before any section are none",
       "Cnt=9\r\n[Dat]\r\nCnt=1\r\n[x]\r\n[DAT]\r\nCnt=5\r\n", "[Dat]\r\nCnt=0\r\n",
       "Cnt=9\r\n[Dat]\r\nCnt=2\r\n[x]\r\n[DAT]\r\nCnt=5\r\n[1]\r\n" + std::string(kSeparator)},
      {"an unfinished last line stays so when nothing follows it",
       "[Dat]\r\nCnt=1\r\n[1]\r\nTit=a\r\nArt=1\r\n[z]\r\nx=y", "[Dat]\r\nCnt=0\r\n",
       "[Dat]\r\nCnt=2\r\n[1]\r\n" + std::string(kSeparator) + "[z]\r\nx=y"},
      {"refused beyond the largest count", kOneItem,
       "[Dat]\r\nCnt=" + std::to_string(kMaxItemCount) + "\r\n", std::nullopt},
      {"refused when the settings are at the largest count",
       "[Dat]\r\nCnt=" + std::to_string(kMaxItemCount) + "\r\n", "[Dat]\r\nCnt=0\r\n",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportBranchText(c.settings, c.branch), c.want) << c.name;
}

TEST(BranchImport, BadDepthsAreClampedSoTheFileLoads) {
  const std::string branch =
      "[0]\r\nTit=#|#|A\r\nArt=0\r\n[1]\r\nTit=#|#|#|#|B\r\nArt=0\r\n[2]\r\nTit=C\r\nArt=0\r\n"
      "[3]\r\nTit=#|D\r\nArt=0\r\n[4]\r\nTit=#|#|#|E#|F\r\nArt=0\r\n[Dat]\r\nCnt=5\r\n";
  const std::optional<std::string> text = ImportBranchText(kOneItem, branch);
  ASSERT_TRUE(text);
  for (const char* title : {"Tit=A\r\n", "Tit=#|B\r\n", "Tit=C\r\n", "Tit=#|D\r\n", "Tit=#|#|E#|F\r\n"})
    EXPECT_NE(text->find(title), std::string::npos) << title;
  EXPECT_EQ(Listing(*text),
            (std::vector<std::string>{"0:New Item", "0:-------------------- Import", "0:A", "1:B",
                                      "0:C", "1:D", "2:E#|F"}));
}

TEST(BranchImport, DepthIsReadAsTheLoadReadsIt) {
  // Tabs behind the "#|" marks, or a quoted title starting with a tab, are depth to the
  // load: the import places each item where loading the branch alone puts it.
  const std::vector<std::vector<std::string>> branches = {
      {"#|\tx", "y"},
      {"\"\tx\"", "#|y"},
      {"#|#|\t\tx", "#|\ty", "#|\t#|z", "\"\t\tw\""},
      {"A", "\"\tB\"", "#|\tC", "\"\t\t\t\tD\""},
  };
  for (const auto& titles : branches) {
    std::string branch = "[Dat]\r\nCnt=" + std::to_string(titles.size()) + "\r\n";
    for (std::size_t i = 0; i < titles.size(); ++i)
      branch += "[" + std::to_string(i) + "]\r\nTit=" + titles[i] + "\r\nArt=0\r\n";
    std::vector<std::string> want = {"0:New Item", "0:-------------------- Import"};
    for (const std::string& line : Listing(branch)) want.push_back(line);
    const std::optional<std::string> text = ImportBranchText(kOneItem, branch);
    ASSERT_TRUE(text);
    EXPECT_EQ(Listing(*text), want) << titles[0];
  }
}

TEST(BranchImport, ExportedBranchComesBackAtTheTopLevel) {
  const std::string branch = ExportBranchText(Loaded(kMenu), 5);  // Chess, two levels deep
  const std::optional<std::string> once = ImportBranchText(kMenu, branch);
  ASSERT_TRUE(once);
  const std::optional<std::string> twice = ImportBranchText(*once, branch);
  ASSERT_TRUE(twice);
  std::vector<std::string> want = Listing(kMenu);
  for (int round = 0; round < 2; ++round)
    for (const char* line : {"0:-------------------- Import", "0:Chess", "1:Rules"})
      want.push_back(line);
  EXPECT_EQ(Listing(*twice), want);
  // The second import starts behind the first: sections 11 to 13, then 14 to 16.
  MenuModel m = Loaded(*twice);
  EXPECT_EQ(m.items.Count(), 17);
  EXPECT_EQ(m.items.Command(16), "rules.txt");
  EXPECT_EQ(m.items.IconFile(15), "c.ico");
  EXPECT_EQ(m.items.Kind(14), ItemKind::Separator);
}

TEST(BranchImport, TheSettingsFileItself) {
  const std::optional<std::string> text = ImportBranchText(kMenu, kMenu);
  ASSERT_TRUE(text);
  std::vector<std::string> want = Listing(kMenu);
  want.push_back("0:-------------------- Import");
  for (const std::string& line : Listing(kMenu)) want.push_back(line);
  EXPECT_EQ(Listing(*text), want);
  // Canonical input: the result is what a fresh save of the same menu writes.
  EXPECT_EQ(*text, SaveSettingsText(Loaded(*text)));
}

TEST(ExeFolder, Paths) {
  EXPECT_EQ(ExeFolder("C:\\Tools\\Larkspan.exe"), "C:\\Tools");
  EXPECT_EQ(ExeFolder("C:\\Larkspan.exe"), "C:\\");
  EXPECT_EQ(ExeFolder("\\\\srv\\pub\\Larkspan.exe"), "\\\\srv\\pub");
  EXPECT_EQ(ExeFolder("Larkspan.exe"), "");
}

class BranchFileOnDisk : public TempFolderTest {
 protected:
  static void Write(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  static std::string Read(const std::string& path) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(path, text)) << path;
    return text;
  }
  static void ExpectUnableToWrite(const std::function<void()>& action, const std::string& path) {
    try {
      action();
      ADD_FAILURE() << "no error for " << path;
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
  }
};

TEST_F(BranchFileOnDisk, ExportReplacesTheFileWhole) {
  const std::string set = Path("Tools.set");
  Write(set, "[0]\r\nTit=old\r\nExtra=1\r\n[Dat]\r\nCnt=1\r\nKey=1\r\n");
  ExportBranch(set, Loaded(kMenu), 0, RenameReplace);
  EXPECT_EQ(Read(set), ExportBranchText(Loaded(kMenu), 0));

  // A failed write leaves the old file as it was and names the file.
  const auto failing = [](const std::string&, const std::string&) { return false; };
  ExpectUnableToWrite([&] { ExportBranch(set, Loaded(kMenu), 1, failing); }, set);
  EXPECT_EQ(Read(set), ExportBranchText(Loaded(kMenu), 0));
  EXPECT_FALSE(TempFileLeftBeside(set));
  const std::string nowhere = Path("missing/x.set");
  ExpectUnableToWrite([&] { ExportBranch(nowhere, Loaded(kMenu), 1, RenameReplace); }, nowhere);
}

TEST_F(BranchFileOnDisk, Import) {
  const std::string ini = Path("Larkspan.ini");
  const std::string set = Path("Tools.set");
  Write(ini, kOneItem);
  Write(set, "[0]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n");

  EXPECT_FALSE(ImportBranch(ini, Path("none.set"), RenameReplace));
  EXPECT_EQ(Read(ini), kOneItem);

  const auto failing = [](const std::string&, const std::string&) { return false; };
  ExpectUnableToWrite([&] { ImportBranch(ini, set, failing); }, ini);
  EXPECT_EQ(Read(ini), kOneItem);
  EXPECT_FALSE(TempFileLeftBeside(ini));

  EXPECT_TRUE(ImportBranch(ini, set, RenameReplace));
  EXPECT_EQ(Read(ini), *ImportBranchText(kOneItem, Read(set)));

  const std::string fresh = Path("fresh.ini");
  EXPECT_TRUE(ImportBranch(fresh, set, RenameReplace));
  EXPECT_EQ(Listing(Read(fresh)),
            (std::vector<std::string>{"0:-------------------- Import", "0:A"}));
}

TEST_F(BranchFileOnDisk, UnreadableSettingsAreNotReplaced) {
  // A settings path that exists but cannot be read as a file: extending it would lose it.
  const std::string ini = Path("Larkspan.ini");
  ASSERT_TRUE(MakeFolder(ini));
  const std::string set = Path("Tools.set");
  Write(set, "[Dat]\r\nCnt=0\r\n");
  ExpectUnableToWrite([&] { ImportBranch(ini, set, RenameReplace); }, ini);
  // Without a count nothing is to be written, so nothing is reported.
  Write(set, "[0]\r\nTit=A\r\n");
  EXPECT_FALSE(ImportBranch(ini, set, RenameReplace));
}
