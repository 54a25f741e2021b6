#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hotkey.h"
#include "launch_request.h"
#include "menu_model.h"

using larkspan::LaunchRequest;
using larkspan::MakeLaunchRequest;
using larkspan::WindowMode;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";

WindowMode Mode(int m) { return static_cast<WindowMode>(m); }

}  // namespace

TEST(LaunchRequest, Table) {
  struct Case {
    const char* command;
    const char* parameters;
    const char* directory;
    int mode;
    const char* exe;
    const char* file;
    const char* wantParameters;
    std::optional<std::string> wantDirectory;
    int show;
  } cases[] = {
      {"C:\\Apps\\tool.exe", "", "", 0, kExe, "C:\\Apps\\tool.exe", "", std::nullopt, 1},
      // "|" becomes a quotation mark in the file, the parameters and the directory.
      {"|C:\\Program Files\\Editor\\ed.exe|", "a |b c|", "|C:\\My Dir|", 0, kExe,
       "\"C:\\Program Files\\Editor\\ed.exe\"", "a \"b c\"", "\"C:\\My Dir\"", 1},
      // %usb% is expanded, in any case, in the file and the directory only.
      {"%USB%\\Apps\\a.exe", "-f |%usb%\\notes.txt|", "%usb%\\Data", 0, kExe, "E:\\Apps\\a.exe",
       "-f \"%usb%\\notes.txt\"", "E:\\Data", 1},
      {"|%Usb%\\x y\\a.exe|", "", "%uSb%", 0, "\\\\srv\\pub\\Larkspan.exe",
       "\"\\\\srv\\pub\\x y\\a.exe\"", "", "\\\\srv\\pub", 1},
      // Web addresses and folders go to the shell as they are.
      {"https://example.org/?a=1", "", "", 0, kExe, "https://example.org/?a=1", "", std::nullopt, 1},
      // Show commands by window mode; modes from hand-edited files start normally.
      {"a.exe", "", "", 1, kExe, "a.exe", "", std::nullopt, 3},
      {"a.exe", "", "", 2, kExe, "a.exe", "", std::nullopt, 6},
      {"a.exe", "", "", 3, kExe, "a.exe", "", std::nullopt, 1},
      {"a.exe", "", "", 255, kExe, "a.exe", "", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto r = MakeLaunchRequest(c.command, c.parameters, c.directory, Mode(c.mode), c.exe);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->verb, "open");
    EXPECT_EQ(r->file, c.file);
    EXPECT_EQ(r->parameters, c.wantParameters);
    EXPECT_EQ(r->directory, c.wantDirectory);
    EXPECT_EQ(r->showCommand, c.show);
  }
}

TEST(LaunchRequest, EmptyCommandStartsNothing) {
  EXPECT_FALSE(MakeLaunchRequest("", "-x", "C:\\", WindowMode::Maximized, kExe).has_value());
}

TEST(LaunchRequest, ReadsTheEntryOfTheChosenItem) {
  larkspan::MenuItemTable table;
  table.Reset(3);
  table.Command(1) = "%usb%\\ed.exe";
  table.Parameters(1) = "|a b|";
  table.Directory(1) = "%usb%\\w";
  table.Window(1) = WindowMode::Minimized;
  table.IconFile(1) = "ignored.ico";

  LaunchRequest want;
  want.file = "E:\\ed.exe";
  want.parameters = "\"a b\"";
  want.directory = "E:\\w";
  want.showCommand = 6;
  EXPECT_EQ(MakeLaunchRequest(table, 1, kExe), want);
  // A fresh entry has no command; ids outside the table (a stale tag) start nothing.
  EXPECT_FALSE(MakeLaunchRequest(table, 0, kExe).has_value());
  EXPECT_FALSE(MakeLaunchRequest(table, 3, kExe).has_value());
  EXPECT_FALSE(MakeLaunchRequest(table, -1, kExe).has_value());
}

TEST(ShortCutToHotkey, Table) {
  struct Case {
    uint16_t word;
    uint32_t vk, mods;
  } cases[] = {
      {0xC070, 0x70, 3},   // Ctrl+Alt+F1
      {57382, 0x26, 7},    // the default: Ctrl+Shift+Alt+Up
      {0x2041, 0x41, 4},   // Shift+A
      {0x0041, 0x41, 0},
      {0, 0, 0},
      {0x1FFF, 0x1FFF, 0},  // the key keeps all 13 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(larkspan::ShortCutToHotKey(c.word), (larkspan::HotKey{c.vk, c.mods})) << c.word;
  }
}
