// The Find box's folding: case and accents of every script from the Unicode data, and
// precomposed letters meeting decomposed ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_finder.h"
#include "launcher_menu.h"
#include "menu_model.h"
#include "text_fold.h"

using namespace larkspan;

namespace {

ItemFinder Finder(const std::vector<std::string>& titles, const TextFolder& folder) {
  MenuItemTable table;
  table.Reset(static_cast<int32_t>(titles.size()));
  for (int32_t i = 0; i < table.Count(); ++i) table.Command(i) = "C:\\Apps\\a.exe";
  return ItemFinder(
      FindEntries(BuildLauncherMenu(TitleList(titles.begin(), titles.end()), table, "C:\\L.exe")),
      folder);
}

std::vector<std::string> Titles(const ItemFinder& finder, const std::string& typed) {
  std::vector<std::string> out;
  for (int32_t n : finder.Find(typed))
    out.push_back(finder.Entries()[static_cast<std::size_t>(n)].title);
  return out;
}

}  // namespace

TEST(TextFolder, EveryScriptInBothCasesPrecomposedAndDecomposed) {
  struct Case {
    const char* script;
    std::vector<std::string> forms;  // every one folds as the last, the bare lower case
  } cases[] = {
      {"Vietnamese", {"ƠƯ TIẾNG VIỆT", "ơư tiếng việt", "O\u031BU\u031B TIE\u0302\u0301NG VIE\u0323\u0302T",
                      // marks typed in another order still meet
                      "ou tie\u0301\u0302ng vie\u0302\u0323t", "ou tieng viet"}},
      {"Azerbaijani", {"ƏLİFBA", "əlifba", "\u018FLI\u0307FBA", "əlifba"}},
      {"West African", {"ƁƐƆ", "ɓɛɔ", "ɓɛɔ"}},
      {"Romanian", {"BUCUREȘTI ȚARA", "București Țara", "Bucures\u0326ti T\u0326ara",
                    "bucuresti tara"}},
      {"Latin", {"ÉLAN CRÈME BRÛLÉE Ǆ", "élan crème brûlée ǆ", "E\u0301lan cre\u0300me bru\u0302le\u0301e ǅ",
                 "elan creme brulee ǆ"}},
      {"Greek", {"ἈΘΉΝΑ ΟΔΥΣΣΕΎΣ ᾼ", "ἀθήνα οδυσσεύς ᾳ", "Α\u0313ΘΗ\u0301ΝΑ οδυσσευς α\u0345",
                 "αθηνα οδυσσευσ α"}},
      {"Georgian", {"ᲡᲐᲥᲐᲠᲗᲕᲔᲚᲝ", "საქართველო", "საქართველო"}},
      {"Cyrillic", {"ЁЛКА ЙОД Ї", "ёлка йод ї", "Е\u0308лка И\u0306од І\u0308", "елка иод і"}},
      {"Armenian", {"ՀԱՅԵՐԵՆ", "հայերեն", "հայերեն"}},
      {"Cherokee", {"ᏣᎳᎩ", "ꮳꮃꭹ", "ᏣᎳᎩ"}},
      {"Hangul", {"한국어", "\u1112\u1161\u11AB\u1100\u116E\u11A8\u110B\u1165",
                  "\u1112\u1161\u11AB\u1100\u116E\u11A8\u110B\u1165"}},
      {"full width", {"ＡＢＣ", "ａｂｃ", "ａｂｃ"}},
      {"letters of their own", {"ÆØ STRASSE ẞ İ", "æø strasse ß i\u0307", "æø strasse ß i"}},
  };
  const TextFolder folder;
  for (const Case& c : cases) {
    const std::string want = c.forms.back();
    for (const std::string& form : c.forms) EXPECT_EQ(folder.Fold(form), want) << c.script << ": " << form;
  }
  // Dotless ı is a letter of its own; bytes that are not UTF-8 stay as they are.
  EXPECT_NE(folder.Fold("ı"), folder.Fold("I"));
  EXPECT_EQ(folder.Fold("a\xFF" "B\xCC"), "a\xFF" "b\xCC");
  EXPECT_EQ(folder.Fold("\u0301x"), "x");
  EXPECT_STREQ(TextFolder::UnicodeVersion(), "15.0.0");
}

TEST(TextFolder, FindsAcrossAccentsAndForms) {
  const TextFolder folder;
  const ItemFinder finder = Finder({"București", "Tiếng Việt", "Ελληνικά", "한국어 사전", "Ханой"},
                                   folder);
  struct Case {
    const char* typed;
    std::vector<std::string> titles;
  } cases[] = {
      {"bucuresti", {"București"}},
      {"BUCUREȘ", {"București"}},
      {"tieng viet", {"Tiếng Việt"}},
      {"vie\u0323\u0302t", {"Tiếng Việt"}},
      {"ελληνικα", {"Ελληνικά"}},
      // A syllable typed so far finds the word it begins.
      {"한국", {"한국어 사전"}},
      {"\u1112\u1161\u11AB", {"한국어 사전"}},
      {"сад", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Titles(finder, c.typed), c.titles) << c.typed;
}

TEST(TextFolder, LettersTheLocaleKeepsMeetInEitherForm) {
  // A locale in which å, ä and ö are letters of their own and é is e with an accent.
  std::vector<char32_t> asked;
  const TextFolder folder([&](char32_t accented, char32_t base) {
    asked.push_back(accented);
    EXPECT_NE(accented, base);
    return accented != U'å' && accented != U'ä' && accented != U'ö';
  });
  // The folded forms are asked: lower case, Latin and the other scripts alike.
  EXPECT_NE(std::find(asked.begin(), asked.end(), U'ș'), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), U'ά'), asked.end());
  EXPECT_EQ(std::find(asked.begin(), asked.end(), U'Å'), asked.end());
  EXPECT_EQ(folder.Fold("ÅTGÄRDER"), "åtgärder");
  EXPECT_EQ(folder.Fold("A\u030Atga\u0308rder"), "åtgärder");
  EXPECT_EQ(folder.Fold("Café Cafe\u0301"), "cafe cafe");

  const ItemFinder finder = Finder({"Smörgås", "Åtgärder", "Café"}, folder);
  EXPECT_EQ(Titles(finder, "smo"), std::vector<std::string>{});
  EXPECT_EQ(Titles(finder, "smo\u0308rga\u030A"), std::vector<std::string>{"Smörgås"});
  EXPECT_EQ(Titles(finder, "ÅTG"), std::vector<std::string>{"Åtgärder"});
  EXPECT_EQ(Titles(finder, "atg"), std::vector<std::string>{});
  EXPECT_EQ(Titles(finder, "cafe"), std::vector<std::string>{"Café"});

  // A locale that drops no accent keeps every mark, in one form.
  const TextFolder keeping([](char32_t, char32_t) { return false; });
  EXPECT_EQ(keeping.Fold("Café"), keeping.Fold("cafe\u0301"));
  EXPECT_NE(keeping.Fold("café"), "cafe");
  EXPECT_EQ(keeping.Fold("x\u0301"), "x\u0301");
}
