#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "branch_file.h"
#include "ini_text.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "text_form.h"

using namespace larkspan;

namespace {

// Windows-1252 as the system converts it: 0x80-0x9F hold the typographic characters, the
// five unassigned bytes stand for the control characters of the same number.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252ToUnit(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
}

std::string UnitsToUtf8(const std::u16string& units) {
  std::string le;
  for (char16_t u : units) {
    le += static_cast<char>(u & 0xFF);
    le += static_cast<char>(u >> 8);
  }
  return Utf16LeToUtf8(le);
}

const AnsiCodePage& Cp1252() {
  static const AnsiCodePage page{
      [](std::string_view ansi) {
        std::u16string units;
        for (char c : ansi) units += Cp1252ToUnit(static_cast<unsigned char>(c));
        return UnitsToUtf8(units);
      },
      [](std::string_view utf8) -> std::optional<std::string> {
        if (!IsValidUtf8(utf8)) return std::nullopt;
        std::string out;
        for (char16_t u : Utf8ToUtf16(utf8)) {
          int b = 0;
          while (b < 256 && Cp1252ToUnit(static_cast<unsigned char>(b)) != u) ++b;
          if (b == 256) return std::nullopt;
          out += static_cast<char>(b);
        }
        return out;
      }};
  return page;
}

std::string Le(const std::u16string& units) {
  std::string out;
  for (char16_t u : units) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

const std::string kMark = "\xEF\xBB\xBF";

}  // namespace

TEST(TextForm, ReadingAndWritingBack) {
  struct Case {
    const char* name;
    std::string bytes;
    TextForm form;
    std::string text;     // UTF-8 inside
    std::string written;  // written back unchanged ("" = the same bytes)
  };
  const std::vector<Case> cases = {
      {"ASCII", "[Dat]\r\nCnt=0\r\n", TextForm::Ansi, "[Dat]\r\nCnt=0\r\n", ""},
      {"cp1252 Cafe", "Tit=Caf\xE9\r\n", TextForm::Ansi, "Tit=Caf\xC3\xA9\r\n", ""},
      {"cp1252 euro and unassigned", "\x80\x81", TextForm::Ansi, "\xE2\x82\xAC\xC2\x81", ""},
      {"UTF-8 without mark", "Tit=Caf\xC3\xA9", TextForm::Utf8, "Tit=Caf\xC3\xA9", ""},
      {"UTF-8, mark on its own line", kMark + "\r\n[Dat]\r\n", TextForm::Utf8WithMark,
       "[Dat]\r\n", ""},
      // Notepad's mark right before the first section moves onto a line of its own.
      {"UTF-8, mark before the section", kMark + "[Dat]\r\n", TextForm::Utf8WithMark, "[Dat]\r\n",
       kMark + "\r\n[Dat]\r\n"},
      // A marked file's stray byte comes in as U+FFFD, as the system's conversion gives it.
      {"UTF-8 mark, a broken byte", kMark + "\r\na\xFFz", TextForm::Utf8WithMark, "a\xEF\xBF\xBDz",
       kMark + "\r\na\xEF\xBF\xBDz"},
      {"UTF-16 LE with mark", "\xFF\xFE" + Le(u"[0]\r\nTit=\u65E5\U0001F600"),
       TextForm::Utf16WithMark, "[0]\r\nTit=\xE6\x97\xA5\xF0\x9F\x98\x80", ""},
      {"UTF-16 BE with mark", std::string("\xFE\xFF\0[\0" "0\0]\x65\xE5\xD8\x3D\xDE\x00", 14),
       TextForm::Utf16BeWithMark, "[0]\xE6\x97\xA5\xF0\x9F\x98\x80", ""},
      {"UTF-16 BE, a lone surrogate", std::string("\xFE\xFF\xD8\x3D\0x", 6),
       TextForm::Utf16BeWithMark, "\xEF\xBF\xBDx", std::string("\xFE\xFF\xFF\xFD\0x", 6)},
      {"UTF-8, mark twice", kMark + kMark + "[Dat]\r\n", TextForm::Utf8WithMark, "[Dat]\r\n",
       kMark + "\r\n[Dat]\r\n"},
      {"UTF-16 LE, mark twice", "\xFF\xFE" + Le(u"\uFEFF[0]"), TextForm::Utf16WithMark, "[0]",
       "\xFF\xFE" + Le(u"[0]")},
      // Not valid UTF-8: a lead byte without its trail, an overlong form, a surrogate.
      {"broken UTF-8 is ANSI", "a\xC3(", TextForm::Ansi, "a\xC3\x83(", ""},
      {"overlong is ANSI", "\xC0\xAF", TextForm::Ansi, "\xC3\x80\xC2\xAF", ""},
      {"surrogate is ANSI", "\xED\xA0\x80", TextForm::Ansi, "\xC3\xAD\xC2\xA0\xE2\x82\xAC", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedText d = DecodeText(c.bytes, Cp1252());
    EXPECT_EQ(d.form, c.form);
    EXPECT_EQ(d.text, c.text);
    TextForm written = TextForm::Ansi;
    EXPECT_EQ(EncodeText(d.text, d.form, Cp1252(), &written), c.written.empty() ? c.bytes : c.written);
    EXPECT_EQ(written, c.form);
  }
}

TEST(TextForm, TextWithANulIsNoFormWeRead) {
  const struct {
    std::string bytes;
    bool isText;
  } cases[] = {
      {"", true},
      {"[Dat]", true},
      {"\xFF\xFE", true},
      {Le(u"[Dat]"), false},                                    // UTF-16 without a mark
      {std::string("\xFF\xFE\0\0[\0\0\0", 8), false},         // UTF-32 LE with its mark
      {std::string("\0\0\xFE\xFF\0\0\0[", 8), false},         // UTF-32 BE with its mark
      {std::string("a\0", 2), false},
      {"\xFE\xFF" + std::string("\0a\0\0", 4), false},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes, Cp1252()).isText, c.isText) << c.bytes.size();
}

// The system calls' text and back, as the Win32 layer converts it for every call: what the
// system gives that is no pair of surrogates becomes U+FFFD, never a byte that is no UTF-8.
TEST(TextForm, TheSystemsUnitsAndBack) {
  const struct {
    std::u16string units;
    const char* utf8;
  } cases[] = {
      {u"", ""},
      {u"C:\\Jos\u00E9", "C:\\Jos\xC3\xA9"},
      {u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},        // a surrogate pair
      {std::u16string(1, char16_t{0xD83D}) + u"x", "\xEF\xBF\xBDx"},  // a lone high one
      {std::u16string(1, char16_t{0xDE00}), "\xEF\xBF\xBD"},       // a lone low one
  };
  for (const auto& c : cases) {
    const std::string utf8 = Utf16ToUtf8(c.units);
    EXPECT_EQ(utf8, c.utf8) << c.utf8;
    EXPECT_TRUE(IsValidUtf8(utf8)) << c.utf8;
  }
  // Valid text goes there and back unchanged, a character beyond the BMP as two units.
  for (const char* text : {"plain", "C:\\Jos\xC3\xA9", "\xF0\x9F\x98\x80!"})
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << text;
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(TextForm, Utf7AsInternetShortcutsHoldIt) {
  const struct {
    const char* utf7;
    const char* utf8;
  } cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"C:+AFw-Users+AFw-Jos+AOk-", "C:\\Users\\Jos\xC3\xA9"},
      {"+ZeVnLA-", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"+ZeVnLA.x", "\xE6\x97\xA5\xE6\x9C\xAC.x"},  // a character outside base64 ends the run
      {"a+-b", "a+b"},
      {"+2D3eAA-", "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"+2D0-x", "\xEF\xBF\xBDx"},         // a lone surrogate
      {"+", ""},
      {"x+A", "x"},  // fewer bits than one unit
  };
  for (const auto& c : cases) EXPECT_EQ(Utf7ToUtf8(c.utf7), c.utf8) << c.utf7;
}

TEST(TextForm, AnsiTextWithACharacterOutsideTheCodePageBecomesUtf8WithTheMark) {
  const std::string text = "[Dat]\r\nCnt=1\r\n[0]\r\nTit=\xC5\x81ukasz\r\n";  // Ł
  TextForm written = TextForm::Ansi;
  const std::string bytes = EncodeText(text, TextForm::Ansi, Cp1252(), &written);
  EXPECT_EQ(written, TextForm::Utf8WithMark);
  EXPECT_EQ(bytes, kMark + "\r\n" + text);
  // Read without knowing the mark, the file still has every section and ASCII value.
  const IniText plain{bytes};
  EXPECT_EQ(plain.ReadInt("Dat", "Cnt", -1), 1);
  EXPECT_TRUE(plain.HasSection("0"));
  // And it reads back as it was.
  const DecodedText back = DecodeText(bytes, Cp1252());
  EXPECT_EQ(back.form, TextForm::Utf8WithMark);
  EXPECT_EQ(back.text, text);
  // Characters the code page holds stay ANSI; the other forms never change.
  EXPECT_EQ(EncodeText("\xE2\x82\xAC", TextForm::Ansi, Cp1252()), "\x80");
  EXPECT_EQ(EncodeText("\xC5\x81", TextForm::Utf8, Cp1252()), "\xC5\x81");
  EXPECT_EQ(EncodeText("\xC5\x81", TextForm::Utf16WithMark, Cp1252()), "\xFF\xFE\x41\x01");
}

TEST(TextForm, LongValuesKeep2047CharactersAndNeverHalfOfOne) {
  // As the profile functions count: characters (UTF-16 units), not bytes of UTF-8.
  const std::string e = "\xC3\xA9", smile = "\xF0\x9F\x98\x80";
  std::string accented;
  for (int i = 0; i < 3000; ++i) accented += e;
  struct Case {
    std::string value, read;
  } cases[] = {
      {accented, accented.substr(0, 2 * 2047)},
      {std::string(2046, 'a') + smile, std::string(2046, 'a')},  // a pair would make 2048
      {std::string(2045, 'a') + smile + "b", std::string(2045, 'a') + smile},
  };
  for (const Case& c : cases) {
    const IniText ini{"[s]\r\nk=" + c.value + "\r\n"};
    EXPECT_EQ(ini.ReadString("s", "k", ""), c.read);
  }
}

class TextFormOnDisk : public TempFolderTest {
 protected:
  static void Write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
};

TEST_F(TextFormOnDisk, SettingsKeepTheirFormUntilACharacterNeedsMore) {
  const std::string path = Path("Larkspan.ini");
  const std::string cafe =
      "[Dat]\r\nKey=57382\r\nCnt=1\r\n[0]\r\nTit=Caf\xE9\r\nArt=0\r\nPrg=C:\\Caf\xE9\\a.exe\r\n"
      "Par=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
  Write(path, cafe);
  MenuModel m;
  LoadSettings(path, m, nullptr, Cp1252());
  EXPECT_EQ(m.titles, std::vector<std::string>{"Caf\xC3\xA9"});
  EXPECT_EQ(m.items.Command(0), "C:\\Caf\xC3\xA9\\a.exe");
  SaveSettings(path, m, RenameReplace, Cp1252());
  EXPECT_EQ(Read(path), cafe);  // byte for byte

  // A Japanese title: the whole file becomes UTF-8, the mark on a line of its own.
  LoadSettings(path, m, nullptr, Cp1252());
  m.tree.SetText(m.tree.FirstTopLevel(), "\xE6\x97\xA5\xE6\x9C\xAC");
  SaveSettings(path, m, RenameReplace, Cp1252());
  std::string upgraded = Read(path);
  ASSERT_EQ(upgraded.substr(0, 5), kMark + "\r\n");
  EXPECT_NE(upgraded.find("Tit=\xE6\x97\xA5\xE6\x9C\xAC\r\n"), std::string::npos);
  EXPECT_NE(upgraded.find("Prg=C:\\Caf\xC3\xA9\\a.exe\r\n"), std::string::npos);
  MenuModel again;
  LoadSettings(path, again, nullptr, Cp1252());
  EXPECT_EQ(again.fileForm, TextForm::Utf8WithMark);
  EXPECT_EQ(again.titles, std::vector<std::string>{"\xE6\x97\xA5\xE6\x9C\xAC"});
  // It stays UTF-8 when written again.
  SaveSettings(path, again, RenameReplace, Cp1252());
  EXPECT_EQ(Read(path), upgraded);
}

TEST_F(TextFormOnDisk, ExportAndImportEachByTheirOwnForm) {
  const std::string ini = Path("Larkspan.ini");
  const std::string set = Path("Tools.set");
  const std::string one = "[Dat]\r\nKey=0\r\nCnt=1\r\n[0]\r\nTit=Caf\xE9\r\nArt=1\r\n";
  MenuModel m;
  Write(ini, one);
  LoadSettings(ini, m, nullptr, Cp1252());
  ExportBranch(set, m, 0, RenameReplace, Cp1252());
  EXPECT_EQ(Read(set), "[0]\r\nTit=Caf\xE9\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n");

  // A UTF-16 branch whose characters the code page holds: the settings stay ANSI.
  Write(set, "\xFF\xFE" + Le(u"[0]\r\nTit=\u00C9t\u00E9\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n"));
  ASSERT_TRUE(ImportBranch(ini, set, RenameReplace, Cp1252()));
  std::string after = Read(ini);
  EXPECT_EQ(after.substr(0, 5), "[Dat]");
  EXPECT_NE(after.find("Tit=Caf\xE9\r\n"), std::string::npos);
  EXPECT_NE(after.find("Tit=\xC9t\xE9\r\n"), std::string::npos);

  // A UTF-8 branch with Cyrillic: the settings become UTF-8 with the mark.
  Write(set, "[0]\r\nTit=\xD0\x94\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n");
  ASSERT_TRUE(ImportBranch(ini, set, RenameReplace, Cp1252()));
  after = Read(ini);
  EXPECT_EQ(after.substr(0, 5), kMark + "\r\n");
  LoadSettings(ini, m, nullptr, Cp1252());
  EXPECT_EQ(m.titles.back(), "\xD0\x94");
  EXPECT_EQ(m.titles.front(), "Caf\xC3\xA9");
  // An export of that branch cannot be ANSI either.
  ExportBranch(set, m, static_cast<int32_t>(m.titles.size()) - 1, RenameReplace, Cp1252());
  EXPECT_EQ(Read(set), kMark + "\r\n[0]\r\nTit=\xD0\x94\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n");
}
