// A settings file in every byte form it may come in: read, written back in that form (an
// ANSI file as UTF-8 when its bytes would read as that), and the same model read again;
// forms that are no text we read are never written over. Typed quotes and outer blanks in
// every field come back as typed, through OK, export and import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "branch_file.h"
#include "field_panel.h"
#include "ini_text.h"
#include "larkspan_error.h"
#include "launch_request.h"
#include "settings_file.h"
#include "text_form.h"

using namespace larkspan;

namespace {

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";
constexpr const char* kPath = "E:\\Tools\\Larkspan.ini";
const std::string kMark = "\xEF\xBB\xBF";

// UTF-16 code units as bytes, low byte first or high byte first.
std::string Units(const std::u16string& units, bool bigEndian) {
  std::string out;
  for (char16_t u : units) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

// What a load made of the file: the tree's lines and each item's kind and launch.
std::vector<std::string> Described(const MenuModel& m) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < m.items.Count(); ++i) {
    std::string line = m.titles[static_cast<size_t>(i)] + " | " +
                       std::to_string(static_cast<int>(m.items.Kind(i)));
    if (auto r = MakeLaunchRequest(m.items, i, kExe))
      line += " | " + r->file + " | " + r->parameters + " | " + r->directory.value_or("(none)");
    out.push_back(line);
  }
  return out;
}

MenuModel LoadedBytes(const std::string& bytes) {
  MenuModel m;
  LoadSettingsBytes(bytes, kPath, m, nullptr);
  return m;
}

// The canonical text of a small menu, as SaveSettingsText writes it; `title` holds what
// the form under test must carry.
std::string MenuText(const std::string& title) {
  return "[Dat]\r\nKey=57382\r\nCnt=2\r\n"
         "[0]\r\nTit=Tools\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
         "[1]\r\nTit=#|" + title + "\r\nArt=0\r\nPrg=C:\\x.exe\r\nPar=-a |b c|\r\nDir=\r\nWin=0\r\n"
         "Ico=\r\nIdx=0\r\n";
}

}  // namespace

TEST(StoredForms, EveryFormWeReadIsWrittenBackInItAndReadsTheSame) {
  const std::string latin = MenuText("Caf\xC3\xA9");                     // é: in the code page
  const std::string wide = MenuText("\xE6\x97\xA5\xF0\x9F\x98\x80 \xCE\xA9");  // 日😀 Ω
  const std::u16string wideUnits =
      u"[Dat]\r\nKey=57382\r\nCnt=2\r\n[0]\r\nTit=Tools\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
      u"[1]\r\nTit=#|\u65E5\U0001F600 \u03A9\r\nArt=0\r\nPrg=C:\\x.exe\r\nPar=-a |b c|\r\nDir=\r\n"
      u"Win=0\r\nIco=\r\nIdx=0\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    TextForm form;
    std::string written;  // the first save; "" = the same bytes
  };
  const std::vector<Case> cases = {
      {"ANSI", "[Dat]\r\nKey=57382\r\nCnt=2\r\n[0]\r\nTit=Tools\r\nArt=2\r\nIco=\r\nIdx=0\r\n"
               "[1]\r\nTit=#|Caf\xE9\r\nArt=0\r\nPrg=C:\\x.exe\r\nPar=-a |b c|\r\nDir=\r\nWin=0\r\n"
               "Ico=\r\nIdx=0\r\n",
       TextForm::Ansi, ""},
      {"UTF-8 without a mark", wide, TextForm::Utf8, ""},
      {"UTF-8, mark on its own line", kMark + "\r\n" + wide, TextForm::Utf8WithMark, ""},
      {"UTF-8, mark twice", kMark + kMark + wide, TextForm::Utf8WithMark, kMark + "\r\n" + wide},
      {"UTF-8, mark twice on lines of their own", kMark + "\r\n" + kMark + "\r\n" + latin,
       TextForm::Utf8WithMark, kMark + "\r\n" + latin},
      {"UTF-16 LE with mark", "\xFF\xFE" + Units(wideUnits, false), TextForm::Utf16WithMark, ""},
      {"UTF-16 BE with mark", "\xFE\xFF" + Units(wideUnits, true), TextForm::Utf16BeWithMark, ""},
      {"UTF-16 BE, mark twice", "\xFE\xFF" + Units(u"\uFEFF" + wideUnits, true),
       TextForm::Utf16BeWithMark, "\xFE\xFF" + Units(wideUnits, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuModel first = LoadedBytes(c.bytes);
    EXPECT_EQ(first.fileForm, c.form);
    ASSERT_EQ(first.tree.Count(), 2);
    EXPECT_EQ(first.tree.Depth(first.tree.NodeAt(1)), 1);
    const std::string saved = SaveSettingsBytes(first);
    EXPECT_EQ(saved, c.written.empty() ? c.bytes : c.written);
    const MenuModel again = LoadedBytes(saved);
    EXPECT_EQ(again.fileForm, c.form);
    EXPECT_EQ(Described(again), Described(first));
    EXPECT_EQ(SaveSettingsBytes(again), saved);
  }
}

TEST(StoredForms, TextInNoFormWeReadIsNeverWrittenOver) {
  const std::u16string units = u"[Dat]\r\nKey=57382\r\nCnt=1\r\n[0]\r\nTit=A\r\n";
  std::string utf32;
  for (char16_t u : units) utf32 += std::string(1, static_cast<char>(u)) + std::string(3, '\0');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-16 LE without a mark", Units(units, false)},
      {"UTF-16 BE without a mark", Units(units, true)},
      {"UTF-32 LE with its mark", std::string("\xFF\xFE\0\0", 4) + utf32},
      {"UTF-32 BE with its mark", std::string("\0\0\xFE\xFF", 4) + std::string(3, '\0') + utf32},
      {"a NUL in an ANSI file", std::string("[Dat]\r\nCnt=1\r\n[0]\r\nTit=A") + '\0' + "B\r\n"},
      {"a NUL in a marked UTF-8 file", kMark + "[Dat]\r\nCnt=0" + '\0' + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuModel m;
    LoadSettingsText(MenuText("x"), m, nullptr);
    int registered = 0;
    try {
      LoadSettingsBytes(c.bytes, kPath, m, [&](uint16_t) { ++registered; });
      ADD_FAILURE() << "read as text";
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unable to read ") + kPath);
    }
    EXPECT_TRUE(m.unreadFile);
    EXPECT_EQ(m.items.Count(), 0);
    EXPECT_EQ(m.tree.Count(), 0);
    EXPECT_EQ(registered, 0);
    // OK then writes nothing: the save refuses before it touches the file.
    m.tree.AppendChild(kNoNode, "Typed meanwhile", m.items.AppendFresh());
    bool replaced = false;
    try {
      SaveSettings(kPath, m, [&](const std::string&, const std::string&) { return replaced = true; });
      ADD_FAILURE() << "saved over it";
    } catch (const LarkspanError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unable to read ") + kPath);
    }
    EXPECT_FALSE(replaced);
  }
}

TEST(StoredForms, AnsiWrittenBackThatWouldReadAsUtf8IsWrittenAsUtf8) {
  // ISO 8859-1 here: "Ã©" is C3 A9, "NESTLÉ®" ends in C9 AE, both valid UTF-8; the comment
  // with ü (FC) kept the file invalid UTF-8, and a save drops comments.
  const struct {
    const char* name;
    std::string file;
    std::string typed;  // a new title for item 0, or "" for a save without changes
    std::string title;  // item 0's title after OK and a new load
  } cases[] = {
      {"typed into an ASCII file", MenuText("x"), "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
      {"kept from a file whose comment made it ANSI",
       "[Dat]\r\nKey=57382\r\nCnt=1\r\n; Men\xFC\r\n[0]\r\nTit=NESTL\xC9\xAE\r\nArt=2\r\n", "",
       "NESTL\xC3\x89\xC2\xAE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuModel m = LoadedBytes(c.file);
    ASSERT_EQ(m.fileForm, TextForm::Ansi);
    if (!c.typed.empty()) ApplyFieldEdit(m, m.tree.NodeAt(0), PanelField::Title, c.typed);
    const std::string saved = SaveSettingsBytes(m);
    EXPECT_EQ(saved.substr(0, 5), kMark + "\r\n");
    const MenuModel again = LoadedBytes(saved);
    EXPECT_EQ(again.fileForm, TextForm::Utf8WithMark);
    EXPECT_EQ(again.titles[0], c.title);
    // Exported, the branch reads back the same way.
    m.titles = m.tree.TextLines();
    const DecodedText branch =
        DecodeText(EncodeText(ExportBranchText(m, 0), TextForm::Ansi, Latin1CodePage()),
                   Latin1CodePage());
    EXPECT_EQ(branch.form, TextForm::Utf8WithMark);
    EXPECT_EQ(IniText(branch.text).ReadString("0", "Tit", ""), c.title);
  }
  // Bytes that would start with another form's mark go the same way.
  EXPECT_EQ(EncodeText("\xC3\xBF\xC3\xBE[0]", TextForm::Ansi, Latin1CodePage()),
            kMark + "\r\n\xC3\xBF\xC3\xBE[0]");
  EXPECT_EQ(EncodeText("\xC3\xBE\xC3\xBF[0]", TextForm::Ansi, Latin1CodePage()),
            kMark + "\r\n\xC3\xBE\xC3\xBF[0]");
  EXPECT_EQ(EncodeText("Caf\xC3\xA9", TextForm::Ansi, Latin1CodePage()), "Caf\xE9");
}

TEST(StoredForms, TypedQuotesAndOuterBlanksComeBackAsTyped) {
  const std::vector<std::string> typed = {
      "\"#|Sub\"", "'#|Sub'", "\t\"#|Sub\"", "'foo bar' 'my file.txt'", "'C:\\a b\\x.exe'",
      " lead", "trail ", "\"\"", "''", "\"", "'a\"", " \"x\" ", "\t'x'\t",
  };
  for (const std::string& value : typed) {
    for (int32_t depth : {0, 1}) {
      SCOPED_TRACE("'" + value + "' at depth " + std::to_string(depth));
      MenuModel m;
      m.items.Reset(depth + 2);
      NodeId node = m.tree.AppendChild(kNoNode, "Top", 0);
      if (depth == 1) node = m.tree.AppendChild(node, "Item", 1);
      m.tree.AppendChild(kNoNode, "After", depth + 1);
      const int32_t id = m.tree.ItemId(node);
      for (PanelField f : {PanelField::Title, PanelField::Command, PanelField::Parameters,
                           PanelField::Directory, PanelField::IconFile})
        ApplyFieldEdit(m, node, f, value);
      const std::string title = m.tree.Text(node);
      const auto launch = MakeLaunchRequest(m.items, id, kExe);
      ASSERT_TRUE(launch);

      // OK, and an export imported into an empty file: the item where it was, as typed.
      m.titles = m.tree.TextLines();
      const std::string imported =
          ImportBranchText("[Dat]\r\nCnt=0\r\n", ExportBranchText(m, 0)).value_or("");
      const std::string files[] = {SaveSettingsText(m), imported};
      for (const std::string& file : files) {
        MenuModel again;
        LoadSettingsText(file, again, nullptr);
        const int32_t at = &file == &files[1] ? depth + 1 : depth;  // behind the separator
        ASSERT_GT(again.tree.Count(), at);
        const NodeId back = again.tree.NodeAt(at);
        EXPECT_EQ(again.tree.Depth(back), depth);
        EXPECT_EQ(again.tree.Text(back), title);
        const int32_t backId = again.tree.ItemId(back);
        EXPECT_EQ(again.items.IconFile(backId), value);
        const auto launched = MakeLaunchRequest(again.items, backId, kExe);
        ASSERT_TRUE(launched);
        EXPECT_EQ(*launched, *launch);
      }
    }
  }
}
