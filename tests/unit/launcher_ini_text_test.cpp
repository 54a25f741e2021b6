#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ini_text.h"

using larkspan::IniText;
using larkspan::IniWriter;
using larkspan::ParseIniInt;

namespace {

constexpr const char* kMissing = "<missing>";

std::string Lookup(const std::string& text, const char* section, const char* key) {
  IniText ini(text);
  auto v = ini.Find(section, key);
  return v ? std::string(*v) : kMissing;
}

}  // namespace

TEST(IniText, ReadingRules) {
  const std::string longValue(3000, 'v');
  struct Case {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string want;
  } cases[] = {
      {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
      {"names ignore case", "[dAt]\r\nCNT=3\r\n", "Dat", "cnt", "3"},
      {"case folds only ASCII", "[S]\r\nk\xC4=1\r\n", "S", "k\xE4", kMissing},
      {"blanks around names and values", " \t[ S ]\v\r\n \t k \t= \v v w \t\r\n", "S", "k", "v w"},
      {"inner blanks of a name count", "[S]\r\na  b=1\r\n", "S", "a b", kMissing},
      {"form feed is no blank", "[S]\r\nk=\fv\f\r\n", "S", "k", "\fv\f"},
      {"lookup names are trimmed", "[S]\r\nk=v\r\n", " S ", " k\t", "v"},
      {"first = splits", "[S]\r\nk = a=b[c]\r\n", "S", "k", "a=b[c]"},
      {"empty value is no default", "[S]\r\nk=\r\n", "S", "k", ""},
      {"missing key", "[S]\r\nk=v\r\n", "S", "x", kMissing},
      {"missing section", "[S]\r\nk=v\r\n", "T", "k", kMissing},
      {"line without = is no value", "[S]\r\nk\r\n", "S", "k", kMissing},
      {"and hides a later k=", "[S]\r\nk\r\nk=v\r\n", "S", "k", kMissing},
      {"first key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
      {"first section wins", "[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "S", "k", "1"},
      {"second section is never searched", "[S]\r\na=1\r\n[S]\r\nk=2\r\n", "S", "k", kMissing},
      {"comment line", "[S]\r\n;k=1\r\n  ; x\r\nk=2\r\n", "S", "k", "2"},
      {"# is no comment", "[S]\r\n#k=1\r\n", "S", "#k", "1"},
      {"no inline comment", "[S]\r\nk=1 ;c\r\n", "S", "k", "1 ;c"},
      {"keys before any section", "k=1\r\n[S]\r\n", "", "k", kMissing},
      {"empty section name", "[]\r\nk=1\r\n", "", "k", kMissing},
      {"[x without ] is a line", "[S]\r\n[x=1\r\n", "S", "[x", "1"},
      {"[x without ] opens nothing", "[S]\r\n[T\r\nk=2\r\n", "S", "k", "2"},
      {"name runs to the first ]", "[T]junk]\r\nk=1\r\n", "T", "k", "1"},
      {"lone LF", "[S]\nk=1\nj=2", "S", "j", "2"},
      {"lone CR", "[S]\rk=1\rj=2\r", "S", "j", "2"},
      {"LF CR", "[S]\n\rk=1\n\rj=2", "S", "k", "1"},
      {"mixed ends", "[S]\r\n\r\n\rk=1\n\n\r\nj=2", "S", "j", "2"},
      {"double quotes", "[S]\r\nk=\"v\"\r\n", "S", "k", "v"},
      {"single quotes", "[S]\r\nk='v'\r\n", "S", "k", "v"},
      {"blanks inside quotes stay", "[S]\r\nk= \" v \" \r\n", "S", "k", " v "},
      {"only one pair", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
      {"outer pair only", "[S]\r\nk=\"a\" b \"c\"\r\n", "S", "k", "a\" b \"c"},
      {"unequal quotes stay", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
      {"open quote stays", "[S]\r\nk=\"v\r\n", "S", "k", "\"v"},
      {"lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "\""},
      {"empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
      {"bar stays", "[S]\r\nk=|C:\\a b|\r\n", "S", "k", "|C:\\a b|"},
      {"2047 characters", "[S]\r\nk=" + longValue + "\r\n", "S", "k", longValue.substr(0, 2047)},
      {"2047 inside quotes", "[S]\r\nk=\"" + longValue + "\"\r\n", "S", "k",
       longValue.substr(0, 2047)},
      {"no line end at all", "[S]\r\nk=v", "S", "k", "v"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lookup(c.text, c.section, c.key), c.want) << c.name;
}

TEST(IniText, ReadStringAndIntUseTheirDefaultsOnlyWhenMissing) {
  IniText ini("[S]\r\ne=\r\nn=12\r\nbad=12abc\r\n");
  EXPECT_EQ(ini.ReadString("S", "e", "def"), "");
  EXPECT_EQ(ini.ReadString("S", "x", "New Item"), "New Item");
  EXPECT_EQ(ini.ReadString("S", "x", "a b  "), "a b");  // as the profile functions
  EXPECT_EQ(ini.ReadInt("S", "n", -1), 12);
  EXPECT_EQ(ini.ReadInt("S", "bad", -1), -1);
  EXPECT_EQ(ini.ReadInt("S", "e", 7), 7);
  EXPECT_EQ(ini.ReadInt("T", "n", 7), 7);
  EXPECT_TRUE(ini.HasSection("s"));
  EXPECT_FALSE(ini.HasSection("T"));
}

TEST(IniText, ManySectionsAndKeysStayDistinct) {
  // Small sections are scanned, large ones hashed: both must keep the first key of a
  // name, hide keys behind a line without "=", and never mix sections up.
  std::string text;
  for (int s = 0; s < 2000; ++s) {
    const int keys = s % 40;
    text += "[" + std::to_string(s) + "]\r\nHidden\r\n";
    for (int k = 0; k < keys; ++k) text += "K" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\r\n";
    for (int k = 0; k < keys; ++k) text += "k" + std::to_string(k) + "=dup\r\n";
    text += "hidden=1\r\n";
  }
  text += "[7]\r\nK0=second section\r\n";
  IniText ini(text);
  for (int s = 0; s < 2000; ++s) {
    const std::string name = std::to_string(s);
    const IniText::Section sec = ini.FindSection(name);
    ASSERT_TRUE(sec) << s;
    for (int k = 0; k < s % 40; ++k)
      ASSERT_EQ(ini.ReadInt(sec, "k" + std::to_string(k), -1), s * 100 + k) << s << " " << k;
    ASSERT_FALSE(ini.Find(sec, "K" + std::to_string(s % 40))) << s;
    ASSERT_FALSE(ini.Find(name, "hidden")) << s;
  }
  EXPECT_FALSE(ini.FindSection("2000"));
}

TEST(ParseIniInt, Syntax) {
  const int32_t d = -777;
  struct Case {
    const char* text;
    int32_t want;
  } cases[] = {
      {"0", 0}, {"57382", 57382}, {"+5", 5}, {"-1", -1}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", d}, {"-2147483649", d}, {"99999999999999999999", d},
      {"$1", 1}, {"x1", 1}, {"X1", 1}, {"0x2", 2}, {"0X2", 2}, {"$e026", 0xE026},
      {"-$10", -16}, {"+0x10", 16},
      {"$7FFFFFFF", INT32_MAX}, {"$FFFFFFFF", -1}, {"$100000000", d}, {"$000000001", 1},
      {"", d}, {"-", d}, {"+", d}, {"$", d}, {"x", d}, {"0x", d}, {"--1", d}, {"+-1", d},
      {"12abc", d}, {"3.9", d}, {"1e3", d}, {"two", d}, {"$G", d}, {"0x1g", d}, {"00x1", d},
      {"h10", d}, {"10h", d}, {"$-1", d},
      // Blanks only survive the reader inside quotes, and then they spoil the number.
      {" 12", d}, {"12 ", d}, {"- 1", d}, {"\t1", d},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniInt(c.text, d), c.want) << "'" << c.text << "'";
}

TEST(IniWriter, DefaultSettingsFileBytes) {
  IniWriter w;
  w.BeginSection("Dat");
  w.WriteInt("Key", 57382);
  w.WriteInt("Cnt", 1);
  w.BeginSection("0");
  w.WriteString("Tit", "New Item");
  w.WriteInt("Art", 0);
  w.WriteString("Prg", "");
  w.WriteString("Par", "");
  w.WriteString("Dir", "");
  w.WriteInt("Win", 0);
  w.WriteString("Ico", "");
  w.WriteInt("Idx", 0);
  const std::string want =
      "[Dat]\r\nKey=57382\r\nCnt=1\r\n[0]\r\nTit=New Item\r\nArt=0\r\nPrg=\r\nPar=\r\n"
      "Dir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
  EXPECT_EQ(want.size(), 89u);
  EXPECT_EQ(w.Text(), want);
}

TEST(IniWriter, ValuesCannotBreakTheStructure) {
  struct Case {
    std::string value;
    const char* line;
  } cases[] = {
      {"a\r\n[X]\r\nz=1", "k=a[X]z=1\r\n"},
      {"a\rb\nc", "k=abc\r\n"},
      {"\r\n", "k=\r\n"},
      {"  lead and trail  ", "k=\"  lead and trail  \"\r\n"},  // quoted: read back as written
      {"\r\n  x", "k=\"  x\"\r\n"},
      {std::string("a\0b", 3), "k=ab\r\n"},  // a NUL would make the file unreadable
      {"|q| %usb%\\a", "k=|q| %usb%\\a\r\n"},
  };
  for (const auto& c : cases) {
    IniWriter w;
    w.BeginSection("S");
    w.WriteString("k", c.value);
    EXPECT_EQ(w.Text(), std::string("[S]\r\n") + c.line) << c.line;
    IniText back(w.Text());
    EXPECT_FALSE(back.HasSection("X"));
    EXPECT_FALSE(back.Find("S", "z"));
  }
  IniWriter names;
  names.BeginSection("a\r\nb");
  names.WriteString("k\n=", "v");
  EXPECT_EQ(names.Text(), "[ab]\r\nk==v\r\n");
}

TEST(IniWriter, WrittenValuesReadBack) {
  const std::string values[] = {"",    "x",  "New Item",         "#|#|Notes", "a=b",
                                "[0]", ";x", "|C:\\P F\\a.exe|", "1 2  3",    std::string(2047, 'z')};
  IniWriter w;
  w.BeginSection("0");
  int i = 0;
  for (const auto& v : values) w.WriteString("k" + std::to_string(i++), v);
  w.WriteInt("min", INT64_C(-2147483648));
  IniText ini(w.Text());
  i = 0;
  for (const auto& v : values) EXPECT_EQ(ini.ReadString("0", "k" + std::to_string(i++), "?"), v);
  EXPECT_EQ(ini.ReadInt("0", "min", 0), INT32_MIN);
}
