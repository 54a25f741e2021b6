// The all-or-nothing write: each save makes a temporary file of its own beside the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "branch_file.h"
#include "file_io.h"
#include "ini_text.h"
#include "larkspan_error.h"
#include "leftover_temp.h"
#include "settings_file.h"
#include "temp_folder.h"

using namespace larkspan;

namespace {

class TempFiles : public TempFolderTest {
 protected:
  static std::string Read(const std::string& path) {
    std::string s;
    return ReadWholeFile(path, s) ? s : "<unreadable>";
  }
  static void Write(const std::string& path, const std::string& data) {
    WriteFileAtomically(path, data, RenameReplace);
  }

  // Puts something at the old fixed name `at`; `victim` is another file of the folder.
  using Occupy = std::function<void(const std::string& at, const std::string& victim)>;
  struct Occupant {
    const char* name;
    Occupy occupy;
  };

  // Two saves with `occupant` at the old fixed temporary name: each goes through a fresh
  // name of its own and leaves the folder as it found it, the occupant untouched.
  void ExpectSavesPastEach(std::initializer_list<Occupant> occupants) {
    for (const Occupant& c : occupants) {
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
};

}  // namespace

TEST_F(TempFiles, WhateverStandsAtTheOldFixedNameIsNeitherFollowedNorInTheWay) {
  ExpectSavesPastEach({
      {"nothing", [](const std::string&, const std::string&) {}},
      {"a folder", [](const std::string& at, const std::string&) { ASSERT_TRUE(MakeFolder(at)); }},
  });
}

TEST_F(TempFiles, ALinkAtTheOldFixedNameIsNeitherFollowedNorInTheWay) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links: making one needs a privilege on Windows";
#else
  const auto link = [](const std::string& to, const std::string& at) {
    std::error_code ec;
    std::filesystem::create_symlink(FsPath(to), FsPath(at), ec);
    ASSERT_FALSE(ec) << ec.message();
  };
  ExpectSavesPastEach({
      {"a link to another file",
       [&](const std::string& at, const std::string& victim) {
         Write(victim, "victim");
         link(victim, at);
       }},
      {"a link to nowhere", [&](const std::string& at, const std::string& victim) { link(victim, at); }},
  });
#endif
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

// Binary on every system: a text mode would turn line ends around and end a read at Ctrl+Z.
TEST_F(TempFiles, BytesComeBackExactly) {
  static const char kBytes[] = "[Dat]\r\nCnt=1\n\r\x1A\nTit=\0\xFF\r\r\n";
  const std::string bytes(kBytes, sizeof kBytes - 1);
  const std::string path = Path("Larkspan.ini");
  Write(path, bytes);
  EXPECT_EQ(Read(path), bytes);
  EXPECT_EQ(std::filesystem::file_size(FsPath(path)), bytes.size());
}

// A read held to a limit takes a file up to it and refuses one beyond it whole, also one
// of more than one read block.
TEST_F(TempFiles, AReadHeldToALimitRefusesALargerFileWhole) {
  const std::string path = Path("link.url");
  const std::string bytes(70000, 'x');
  Write(path, bytes);
  std::string out = "old";
  EXPECT_TRUE(ReadWholeFile(path, out, bytes.size()));
  EXPECT_EQ(out, bytes);
  for (uint64_t limit : {uint64_t{69999}, uint64_t{100}, uint64_t{0}}) {
    EXPECT_FALSE(ReadWholeFile(path, out, limit)) << limit;
    EXPECT_TRUE(out.empty()) << limit;
  }
  EXPECT_FALSE(ReadWholeFile(Path("missing.url"), out, 100));
}

// Paths are UTF-8; on Windows every call takes them as UTF-16, so names outside the ANSI code
// page are created, replaced, found and cleaned up like any other.
TEST_F(TempFiles, NamesOutsideTheAnsiCodePage) {
  const std::string folder = Path("\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E");                // Cyrillic
  const std::string target = folder + "/\xE8\x8F\x9C\xE5\x8D\x95 \xE2\x98\x83.ini";  // CJK, a snowman
  ASSERT_TRUE(MakeFolder(folder));
  EXPECT_FALSE(FileExists(target));
  Write(target, "old");
  EXPECT_TRUE(FileExists(target));
  Write(target, "new");  // over the existing file
  EXPECT_EQ(Read(target), "new");
  EXPECT_THROW(WriteFileAtomically(target, "lost", [](const std::string&, const std::string&) { return false; }),
               LarkspanError);
  EXPECT_EQ(Read(target), "new");
  EXPECT_FALSE(TempFileLeftBeside(target));
  EXPECT_TRUE(std::filesystem::exists(FsPath(target)));  // under that very name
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
