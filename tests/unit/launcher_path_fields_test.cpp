#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "field_panel.h"
#include "larkspan_error.h"
#include "path_fields.h"

using namespace larkspan;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";
constexpr const char* kUncExe = "\\\\srv\\pub\\Larkspan.exe";

std::optional<std::string> None() { return std::nullopt; }

}  // namespace

TEST(DriveToPlaceholder, OnlyASecondCharacterColonIsReplaced) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Tools\\app.exe", "%usb%\\Tools\\app.exe"},
      {"D:\\Work", "%usb%\\Work"},
      {"C:", "%usb%"},
      {"C:app.exe", "%usb%app.exe"},
      // Any first character: the drive is not compared with Larkspan's own.
      {"z:\\x", "%usb%\\x"},
      {"1:", "%usb%"},
      {"%usb%\\Tools\\app.exe", "%usb%\\Tools\\app.exe"},
      {"app.exe", "app.exe"},
      {"\\\\server\\share\\app.exe", "\\\\server\\share\\app.exe"},
      {"..\\bin\\app.exe", "..\\bin\\app.exe"},
      // Quoted with the bar sign: the second character is the drive letter.
      {"|C:\\a b\\x.exe|", "|C:\\a b\\x.exe|"},
      {"C", "C"},
      {":", ":"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DriveToPlaceholder(c.in), c.out) << c.in;
}

TEST(FolderPart, UpToTheLastBackslashOrColon) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"E:\\Tools\\app.exe", "E:\\Tools\\"},
      {"E:\\Tools\\", "E:\\Tools\\"},
      {"E:\\app.exe", "E:\\"},
      {"C:app.exe", "C:"},
      {"C:", "C:"},
      {"\\\\srv\\pub\\a.exe", "\\\\srv\\pub\\"},
      {"sub\\a.exe", "sub\\"},
      // The last of either sign counts, whichever comes later.
      {"a\\b:c", "a\\b:"},
      {"|C:\\a b\\x.exe| -x", "|C:\\a b\\"},
      {"notepad.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPart(c.in), c.out) << c.in;
}

TEST(PathBrowse, PresetsComeFromTheExpandedFieldOrStayAsTheyWere) {
  struct Case {
    const char* field;
    const char* exe;
    std::optional<std::string> fileDir, folder;
  } cases[] = {
      // The open dialog gets the whole path, file name included; the folder browser its folder.
      {"%usb%\\Tools\\app.exe", kExe, "E:\\Tools\\app.exe", "E:\\Tools\\"},
      {"%USB%\\Tools\\app.exe", kUncExe, "\\\\srv\\pub\\Tools\\app.exe", "\\\\srv\\pub\\Tools\\"},
      {"C:\\Apps\\a.exe", kExe, "C:\\Apps\\a.exe", "C:\\Apps\\"},
      // A command without a folder part clears the browser's preset: nothing is preselected.
      {"notepad.exe", kExe, "notepad.exe", ""},
      // Quote signs are not turned into quotation marks here.
      {"|%usb%\\a b\\x.exe|", kExe, "|E:\\a b\\x.exe|", "|E:\\a b\\"},
      // Empty, also after expansion: both dialogs keep the state of their previous use.
      {"", kExe, None(), None()},
      {"%usb%", "Larkspan.exe", None(), None()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileBrowseInitialDir(c.field, c.exe), c.fileDir) << c.field;
    EXPECT_EQ(FolderBrowsePreset(c.field, c.exe), c.folder) << c.field;
  }
}

TEST(ProposedFileName, TheInitialDirectoryDecidesWhenThereIsOne) {
  struct Case {
    const char* kept;
    const char* initialDir;
    const char* proposed;
  } cases[] = {
      {"Z:\\old\\diag.exe", "E:\\Tools\\app.exe", "diag.exe"},
      {"Z:\\old\\diag.exe", "", "Z:\\old\\diag.exe"},
      {"C:notes.set", "E:\\Tools", "notes.set"},
      {"plain.exe", "E:\\Tools", "plain.exe"},
      {"", "E:\\Tools", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedFileName(c.kept, c.initialDir), c.proposed) << c.kept;
}

TEST(IconPickerFile, IconFileAbsoluteExpandedOrBesideTheExeElseTheCommand) {
  struct Case {
    const char* iconFile;
    const char* command;
    const char* exe;
    std::optional<std::string> file;
  } cases[] = {
      {"icons\\app.ico", "C:\\x.exe", kExe, "E:\\Tools\\icons\\app.ico"},
      {"app.ico", "", kUncExe, "\\\\srv\\pub\\app.ico"},
      {"%USB%\\icons\\app.ico", "", kExe, "E:\\icons\\app.ico"},
      {"x%Usb%y.ico", "", kExe, "xE:y.ico"},
      {"C:\\Windows\\shell32.dll", "", kExe, "C:\\Windows\\shell32.dll"},
      // ":\" anywhere makes the path absolute; a drive-relative path is not.
      {"|C:\\i.ico|", "", kExe, "|C:\\i.ico|"},
      {"C:i.ico", "", kExe, "E:\\Tools\\C:i.ico"},
      {"\\\\srv\\icons\\a.ico", "", kExe, "\\\\srv\\icons\\a.ico"},
      // No icon file: the command, expanded, never relative, quote signs kept.
      {"", "%usb%\\Tools\\app.exe", kExe, "E:\\Tools\\app.exe"},
      {"", "notepad.exe", kExe, "notepad.exe"},
      {"", "|C:\\a b\\x.exe|", kExe, "|C:\\a b\\x.exe|"},
      // Both empty: no picker at all.
      {"", "", kExe, None()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IconPickerFile(c.iconFile, c.command, c.exe), c.file) << c.iconFile << c.command;
}

TEST(IconPosition, SameConversionAsTheFieldButTheWholeNumber) {
  struct Case {
    const char* text;
    int32_t position;
  } cases[] = {
      {"2", 2}, {"  7", 7}, {"$10", 16}, {"0x1F", 31}, {"+3", 3}, {"300", 300}, {"-1", -1},
      {"255", 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IconPositionFromField(c.text), c.position) << c.text;
    // The low byte is what the field's change handler stores.
    EXPECT_EQ(IconIndexFromField(c.text), static_cast<uint8_t>(c.position)) << c.text;
  }
  for (const char* bad : {"", "7 ", "abc", "1.5", "$", "2147483648"}) {
    try {
      IconPositionFromField(bad);
      ADD_FAILURE() << bad;
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
    EXPECT_THROW(IconIndexFromField(bad), LarkspanError) << bad;
  }
}

TEST(IconListSelection, AnIndexBeyondTheFileSelectsNothing) {
  EXPECT_EQ(IconListSelection(2, 5), 2);
  EXPECT_EQ(IconListSelection(0, 5), 0);
  EXPECT_EQ(IconListSelection(4, 5), 4);
  EXPECT_EQ(IconListSelection(5, 5), -1);
  EXPECT_EQ(IconListSelection(255, 5), -1);
  EXPECT_EQ(IconListSelection(-1, 5), -1);
  EXPECT_EQ(IconListSelection(0, 0), -1);
}
