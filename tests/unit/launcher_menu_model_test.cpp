#include <gtest/gtest.h>

#include "larkspan_error.h"
#include "menu_model.h"
#include "settings_file.h"

using namespace larkspan;

TEST(MenuItemTable, ResetAppendAndCopyKeepTheColumnsTogether) {
  MenuItemTable t;
  t.Reset(2);
  EXPECT_EQ(t.Count(), 2);
  t.Kind(1) = ItemKind::Submenu;
  t.Command(1) = "|C:\\a b\\x.exe|";
  t.Parameters(1) = "-p";
  t.Directory(1) = "%usb%\\d";
  t.IconFile(1) = "i.ico";
  t.IconIndex(1) = 255;
  t.Window(1) = static_cast<WindowMode>(200);

  EXPECT_EQ(t.AppendFresh(), 2);
  EXPECT_EQ(t.Kind(2), ItemKind::Program);
  EXPECT_EQ(t.Command(2), "");
  EXPECT_EQ(t.IconIndex(2), 0);
  EXPECT_EQ(t.Window(2), WindowMode::Normal);

  // Copying out of a column while it grows must not read freed memory.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(t.AppendCopy(1), 3 + i);
  const MenuItemTable& c = t;
  EXPECT_EQ(c.Count(), 43);
  for (int32_t id : {1, 3, 42}) {
    EXPECT_EQ(c.Kind(id), ItemKind::Submenu);
    EXPECT_EQ(c.Command(id), "|C:\\a b\\x.exe|");
    EXPECT_EQ(c.Parameters(id), "-p");
    EXPECT_EQ(c.Directory(id), "%usb%\\d");
    EXPECT_EQ(c.IconFile(id), "i.ico");
    EXPECT_EQ(c.IconIndex(id), 255);
    EXPECT_EQ(static_cast<int>(c.Window(id)), 200);
  }
  t.Reset(1);
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.Command(0), "");
  EXPECT_EQ(t.Kind(0), ItemKind::Program);
}

TEST(MenuItemTable, BadIdsAndNegativeSizesAreRangeErrors) {
  MenuItemTable t;
  t.Reset(3);
  EXPECT_THROW(t.Command(3), LarkspanError);
  EXPECT_THROW(t.Kind(-1), LarkspanError);
  EXPECT_THROW(t.AppendCopy(5), LarkspanError);
  EXPECT_EQ(t.Count(), 3);
  try {
    t.Reset(-1);
    FAIL();
  } catch (const LarkspanError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
  EXPECT_EQ(t.Count(), 0);
}

TEST(CharCount, CountsEveryPosition) {
  EXPECT_EQ(CharCount('\t', "\t\tA"), 2);
  EXPECT_EQ(CharCount('\t', "A\tB"), 1);
  EXPECT_EQ(CharCount('\t', ""), 0);
  EXPECT_EQ(CharCount('\t', "Tools\tOld\t"), 2);
}

TEST(ExpandDrive, DriveOfTheExeAndPlaceholderInAnyCase) {
  struct Case {
    const char* exe;
    const char* in;
    const char* out;
  } cases[] = {
      {"E:\\Tools\\Larkspan.exe", "%USB%\\Apps\\a.exe", "E:\\Apps\\a.exe"},
      {"E:\\Tools\\Larkspan.exe", "%usb%\\x;%Usb%\\y", "E:\\x;E:\\y"},
      {"E:\\Tools\\Larkspan.exe", "%uSb%%usb%", "E:E:"},
      {"E:\\Tools\\Larkspan.exe", "no placeholder |q|", "no placeholder |q|"},
      {"E:\\Tools\\Larkspan.exe", "%usb", "%usb"},
      {"E:\\Tools\\Larkspan.exe", "%%usb%%", "%E:%"},
      {"E:\\Tools\\Larkspan.exe", "%us b%", "%us b%"},
      {"\\\\srv\\pub\\Larkspan.exe", "%usb%\\a", "\\\\srv\\pub\\a"},
      {"\\\\srv\\pub\\deep\\er\\Larkspan.exe", "%usb%", "\\\\srv\\pub"},
      {"Larkspan.exe", "%usb%\\a", "\\a"},
      {"", "%usb%", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandDrive(c.in, c.exe), c.out) << c.exe << " " << c.in;
}

TEST(ExeDrive, Rule) {
  struct Case {
    const char* exe;
    const char* drive;
  } cases[] = {
      {"E:\\Tools\\Larkspan.exe", "E:"}, {"c:", "c:"},  {"E:Larkspan.exe", "E:"},
      {"\\\\srv\\pub\\L.exe", "\\\\srv\\pub"},          {"\\\\srv\\pub", "\\\\srv\\pub"},
      {"\\\\srv\\pub\\", "\\\\srv\\pub"},               {"\\\\srv\\", "\\\\srv"},
      {"\\\\srv", "\\\\srv"},                           {"\\Tools\\L.exe", ""},
      {"L.exe", ""},                                    {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExeDrive(c.exe), c.drive) << c.exe;
}

TEST(SettingsPathForExe, ReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char* exe;
    const char* ini;
  } cases[] = {
      {"C:\\Tools\\Larkspan.exe", "C:\\Tools\\Larkspan.ini"},
      // A dot in a folder name is not the extension: no shared file beside the folder.
      {"C:\\Tools.old\\Larkspan.exe", "C:\\Tools.old\\Larkspan.ini"},
      {"D:\\v1.2\\a\\Larkspan.exe", "D:\\v1.2\\a\\Larkspan.ini"},
      {"D:\\v1.3\\b\\Larkspan.exe", "D:\\v1.3\\b\\Larkspan.ini"},
      {"C:\\Tools.old\\Larkspan", "C:\\Tools.old\\Larkspan.ini"},
      {"C:\\x\\my.launcher.exe", "C:\\x\\my.launcher.ini"},
      {"C:\\x\\Larkspan.", "C:\\x\\Larkspan.ini"},
      {"\\\\srv\\pub.1\\Larkspan.exe", "\\\\srv\\pub.1\\Larkspan.ini"},
      {"E:Larkspan.exe", "E:Larkspan.ini"},
      {"/opt/a.b/larkspan", "/opt/a.b/larkspan.ini"},
      {"Larkspan.exe", "Larkspan.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsPathForExe(c.exe), c.ini) << c.exe;
}
