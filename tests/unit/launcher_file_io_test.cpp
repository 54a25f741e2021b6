// The all-or-nothing write: each save makes a temporary file of its own beside the target.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "branch_file.h"
#include "file_io.h"
#include "ini_text.h"
#include "larkspan_error.h"
#include "settings_file.h"

using namespace larkspan;

namespace {

class TempFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/larkspan_io_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
      closedir(d);
    }
    return names;
  }
  static std::string Read(const std::string& path) {
    std::string s;
    return ReadWholeFile(path, s) ? s : "<unreadable>";
  }
  static void Write(const std::string& path, const std::string& data) {
    WriteFileAtomically(path, data, RenameReplace);
  }

  std::string dir_;
};

}  // namespace

TEST_F(TempFiles, WhateverStandsAtTheOldFixedNameIsNeitherFollowedNorInTheWay) {
  struct Case {
    const char* name;
    // Puts something at the old fixed name `at`; `victim` is another file of the folder.
    std::function<void(const std::string& at, const std::string& victim)> occupy;
  } cases[] = {
      {"nothing", [](const std::string&, const std::string&) {}},
      {"a folder", [](const std::string& at, const std::string&) { ASSERT_EQ(mkdir(at.c_str(), 0755), 0); }},
      {"a link to another file",
       [](const std::string& at, const std::string& victim) {
         Write(victim, "victim");
         ASSERT_EQ(symlink(victim.c_str(), at.c_str()), 0);
       }},
      {"a link to nowhere",
       [](const std::string& at, const std::string& victim) {
         ASSERT_EQ(symlink(victim.c_str(), at.c_str()), 0);
       }},
  };
  for (auto& c : cases) {
    TearDown();
    SetUp();
    const std::string target = Path("Larkspan.ini");
    Write(target, "old");
    c.occupy(Path("Larkspan.ini.tmp"), Path("victim"));
    const std::set<std::string> before = Names();

    std::set<std::string> temps;
    for (const char* data : {"first", "second"}) {
      WriteFileAtomically(target, data, [&](const std::string& from, const std::string& to) {
        // A fresh name beside the target, holding the new bytes when it is put in place.
        EXPECT_EQ(from.rfind(target + ".", 0), 0u) << c.name << ": " << from;
        EXPECT_EQ(from.substr(from.size() - 4), ".tmp") << c.name;
        EXPECT_NE(from, target + ".tmp") << c.name;
        EXPECT_EQ(before.count(from.substr(dir_.size() + 1)), 0u) << c.name << ": " << from;
        EXPECT_EQ(Read(from), data) << c.name;
        temps.insert(from);
        return RenameReplace(from, to);
      });
      EXPECT_EQ(Read(target), data) << c.name;
    }
    EXPECT_EQ(temps.size(), 2u) << c.name;
    EXPECT_EQ(Names(), before) << c.name;  // nothing left over, the occupant untouched
    if (before.count("victim")) {
      EXPECT_EQ(Read(Path("victim")), "victim") << c.name;
    }
  }
}

TEST_F(TempFiles, AFailedSaveLeavesTheFolderAsItWas) {
  const std::string target = Path("Larkspan.ini");
  Write(target, "old");
  const std::set<std::string> before = Names();
  for (const bool raises : {false, true}) {
    std::string temp;
    const auto replace = [&](const std::string& from, const std::string&) -> bool {
      temp = from;
      if (raises) throw std::bad_alloc();
      return false;
    };
    if (raises) EXPECT_THROW(WriteFileAtomically(target, "new", replace), std::bad_alloc);
    else EXPECT_THROW(WriteFileAtomically(target, "new", replace), LarkspanError);
    EXPECT_FALSE(temp.empty());
    EXPECT_EQ(Names(), before) << raises;
    EXPECT_EQ(Read(target), "old");
  }
}

using LargeFiles = TempFiles;

// Millions of one-letter keys would take many times their bytes in lookup tables: such a
// file is refused by name, and nothing changes.
TEST_F(LargeFiles, AFileTooLargeToReadIsRefusedByName) {
  std::string huge = "[Dat]\r\nCnt=1\r\n[0]\r\n";
  const std::size_t lines = kMaxIniTableBytes / 24;  // 28 table bytes a key: beyond the limit
  huge.reserve(huge.size() + 2 * lines);
  for (std::size_t i = 0; i < lines; ++i) huge += "a\n";
  const std::string big = Path("big.ini"), ini = Path("Larkspan.ini");
  Write(big, huge);
  huge.clear();
  huge.shrink_to_fit();
  const std::string menu = "[Dat]\r\nKey=0\r\nCnt=1\r\n[0]\r\nTit=Kept\r\nArt=0\r\n";
  Write(ini, menu);

  MenuModel m;
  LoadSettings(ini, m, nullptr);
  bool registered = false;
  try {
    LoadSettings(big, m, [&](uint16_t) { registered = true; });
    ADD_FAILURE() << "no error";
  } catch (const LarkspanError& e) {
    EXPECT_EQ(std::string(e.what()), big + " is too large to be read");
  }
  EXPECT_FALSE(registered);
  // Not read, as a file held open is not: an empty model that OK may not write over it.
  EXPECT_TRUE(m.unreadFile);
  EXPECT_EQ(m.items.Count(), 0);
  EXPECT_EQ(m.tree.Count(), 0);
  m.tree.AppendChild(kNoNode, "Typed meanwhile", m.items.AppendFresh());
  EXPECT_THROW(SaveSettings(big, m, RenameReplace), LarkspanError);
  EXPECT_EQ(Names(), (std::set<std::string>{"Larkspan.ini", "big.ini"}));

  try {
    ImportBranch(ini, big, RenameReplace);
    ADD_FAILURE() << "no error";
  } catch (const LarkspanError& e) {
    EXPECT_EQ(std::string(e.what()), big + " is too large to be read");
  }
  EXPECT_EQ(Read(ini), menu);
}

// Memory that runs out while a file is read counts as a file too large to read: the load
// and the import refuse it by name, and nothing is written over it. The failure is
// injected where the text is turned into UTF-8: files of ANSI text go through the code
// page, the ASCII ones do not.
TEST_F(LargeFiles, MemoryThatRunsOutWhileReadingRefusesTheFileAsTooLarge) {
  const struct {
    const char* name;
    std::function<void()> fail;
  } failures[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }},
      {"length_error", [] { throw std::length_error("basic_string"); }},
  };
  const std::string ansiMenu = "[Dat]\r\nKey=0\r\nCnt=1\r\n[0]\r\nTit=Caf\xE9\r\nArt=0\r\n";
  const std::string asciiMenu = "[Dat]\r\nKey=0\r\nCnt=1\r\n[0]\r\nTit=Kept\r\nArt=0\r\n";
  const std::string ansiBranch = "[0]\r\nTit=Caf\xE9\r\nArt=0\r\n[Dat]\r\nCnt=1\r\n";
  for (const auto& f : failures) {
    AnsiCodePage exhausted = Latin1CodePage();
    exhausted.toUtf8 = [&f](std::string_view) -> std::string {
      f.fail();
      return {};
    };
    const std::string ini = Path("Larkspan.ini"), branch = Path("b.set");
    Write(ini, ansiMenu);
    Write(branch, ansiBranch);

    MenuModel m;
    LoadSettings(ini, m, nullptr);  // a menu before, which must not survive
    bool registered = false;
    try {
      LoadSettings(ini, m, [&](uint16_t) { registered = true; }, exhausted);
      ADD_FAILURE() << f.name << ": no error";
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), ini + " is too large to be read") << f.name;
    }
    EXPECT_FALSE(registered) << f.name;
    EXPECT_TRUE(m.unreadFile) << f.name;
    EXPECT_EQ(m.items.Count(), 0) << f.name;
    EXPECT_EQ(m.tree.Count(), 0) << f.name;
    EXPECT_EQ(m.titles.size(), 0u) << f.name;
    m.tree.AppendChild(kNoNode, "Typed meanwhile", m.items.AppendFresh());
    EXPECT_THROW(SaveSettings(ini, m, RenameReplace), LarkspanError) << f.name;

    const struct {
      const char* settings;
      const std::string& refused;
    } imports[] = {{ansiMenu.c_str(), ini}, {asciiMenu.c_str(), branch}};
    for (const auto& im : imports) {
      Write(ini, im.settings);
      try {
        ImportBranch(ini, branch, RenameReplace, exhausted);
        ADD_FAILURE() << f.name << ": no error";
      } catch (const LarkspanError& e) {
        EXPECT_EQ(std::string(e.what()), im.refused + " is too large to be read") << f.name;
      }
      EXPECT_EQ(Read(ini), im.settings) << f.name;
      EXPECT_EQ(Names(), (std::set<std::string>{"Larkspan.ini", "b.set"})) << f.name;
    }
  }
}
