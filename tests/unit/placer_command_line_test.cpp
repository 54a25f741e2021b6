#include <gtest/gtest.h>

#include "command_line.h"
#include "usage_text.h"
#include "version.h"

using fenstra::ArgToInt;
using fenstra::IsKeyword;
using fenstra::SplitCommandLine;
using Args = std::vector<std::string>;

TEST(SplitCommandLine, Table) {
  struct Case {
    const char* line;
    Args want;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"Fenstra.exe", {"Fenstra.exe"}},
      {"\"C:\\Program Files\\Fenstra.exe\" c c", {"C:\\Program Files\\Fenstra.exe", "c", "c"}},
      {"f  a\tb\r\nc", {"f", "a", "b", "c"}},
      // An empty pair where an argument would begin is skipped, later ones move up.
      {"f \"\" c \"\"\"\" t", {"f", "c", "t"}},
      {"f \"\"c", {"f", "c"}},
      // Quotes open a stretch in which blanks belong to the argument; the quotes vanish.
      {"f \" 12\" \"a b\"c", {"f", " 12", "a bc"}},
      {"f a\"b c\"d e", {"f", "ab cd", "e"}},
      {"f \"unterminated tail", {"f", "unterminated tail"}},
      // An empty quoted pair inside an argument is nothing; a lone trailing quote too.
      {"f a\"\"b \"", {"f", "ab"}},
      // Codes 1 to 32 separate; bytes above 127 are ordinary characters.
      {"f a\x01" "b\x1f" "c \xe9t\xe9", {"f", "a", "b", "c", "\xe9t\xe9"}},
      // Only a pair is skipped: a third quote opens a stretch.
      {"f \"\"\" x", {"f", " x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.want) << c.line;
}

TEST(SplitCommandLine, DoubleByteCharacterIsOneCharacter) {
  auto lead = [](unsigned char c) { return c == 0x81; };
  // The trail byte of a lead byte is taken along even where it would be a quote or blank.
  EXPECT_EQ(SplitCommandLine("f a\x81\x20" "b c", lead), (Args{"f", "a\x81\x20" "b", "c"}));
  EXPECT_EQ(SplitCommandLine("f \"a\x81\"b\" c", lead), (Args{"f", "a\x81\"b", "c"}));
  EXPECT_EQ(SplitCommandLine("f a\x81", lead), (Args{"f", "a\x81"}));
  // Without the test the same bytes split.
  EXPECT_EQ(SplitCommandLine("f a\x81\x20" "b c"), (Args{"f", "a\x81", "b", "c"}));
}

TEST(ArgToInt, Table) {
  const int32_t d = -777;
  struct Case {
    const char* text;
    int32_t want;
  } cases[] = {
      {"", d},        {"0", 0},       {"-40", -40},   {"+7", 7},       {"  12", 12},
      {"12 ", d},     {" 12", 12},    {"1.5", d},     {"--1", d},      {"- 1", d},
      {"+-1", d},     {"1e3", d},     {"s2", d},      {"full", d},     {"007", 7},
      {"2147483647", 2147483647},     {"2147483648", d},
      {"-2147483648", INT32_MIN},     {"-2147483649", d},
      {"99999999999999999999", d},
      {"$1F", 31},    {"x1F", 31},    {"X1f", 31},    {"0x1f", 31},    {"0X1F", 31},
      {"+$1F", 31},   {"-$1F", -31},  {"x", d},       {"$", d},        {"0x", d},
      {"-$", d},      {"$ 1", d},     {"$1G", d},     {"0x0x1", d},    {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},       {"-$80000000", INT32_MIN},       {"-$FFFFFFFF", 1},
      {"$100000000", d},              {"$000000001F", 31},             {"\t1", d},
  };
  for (const auto& c : cases) EXPECT_EQ(ArgToInt(c.text, d), c.want) << "'" << c.text << "'";
}

TEST(IsKeyword, OnlyAsciiLettersFoldAndNothingIsTrimmed) {
  EXPECT_TRUE(IsKeyword("s2", "s2"));
  EXPECT_TRUE(IsKeyword("S2", "s2"));
  EXPECT_TRUE(IsKeyword("X", "x"));
  EXPECT_TRUE(IsKeyword("N", "n"));
  EXPECT_FALSE(IsKeyword("s2 ", "s2"));
  EXPECT_FALSE(IsKeyword(" s2", "s2"));
  EXPECT_FALSE(IsKeyword("s25", "s2"));
  EXPECT_FALSE(IsKeyword("s", "s2"));
  EXPECT_FALSE(IsKeyword("", "x"));
  EXPECT_FALSE(IsKeyword("\xd8", "\xf8"));  // no code-page folding beyond A-Z
}

TEST(UsageText, ExactBytes) {
  const std::string want =
      "Fenstra " FENSTRA_VERSION_TEXT " - free software by the Larkspan and Fenstra developers\r"
      "\r"
      "Changes size and position of the active window.\r"
      "\r"
      "Usage:\tFenstra  \"X (Left)\"  \"Y (Top)\"  \"Width\"  \"Height\"  [\"Monitor\"]\r"
      "\r"
      "X (Left):\tl\t= left\t\tor pixel from the left\r"
      "\tc\t= center\r"
      "\tr\t= right\r"
      "\r"
      "Y (Top):\tt\t= top\t\tor pixel from the top\r"
      "\tc\t= center\r"
      "\tb\t= bottom\r"
      "\r"
      "Width:\ts1\t= 1/1 screen\tor pixel\r"
      "Height:\ts2\t= 1/2 screen\r"
      "\ts3\t= 1/3 screen\r"
      "\ts4\t= 1/4 screen\r"
      "\ts5\t= 2/3 screen\r"
      "\r"
      "Monitor:\t1\t= main monitor\r"
      "\t2\t= second monitor\tetc.\r"
      "\tn\t= next monitor\r"
      "\r"
      "use:\tx\tfor current position or size\r"
      "\r"
      "f.e.:  Fenstra  c  c  x  s2  2\tor:  Fenstra  c  t  1024  768";
  EXPECT_EQ(fenstra::UsageText(), want);
  EXPECT_EQ(std::count(want.begin(), want.end(), '\r'), 26);
  EXPECT_EQ(want.find('\n'), std::string::npos);
}

// The box for a bad command line: the word first, then the usage text unchanged, then every
// option and exit status.
TEST(UsageText, FullTextNamesEveryOptionAndStatus) {
  const std::string bad = fenstra::BadCommandLineText("/wait:601");
  const std::string head = "Not understood: /wait:601\r";
  ASSERT_EQ(bad.substr(0, head.size()), head);
  EXPECT_EQ(bad.substr(head.size(), fenstra::UsageText().size()), fenstra::UsageText());
  for (const char* word : {"/title:", "/class:", "/exe:", "/wait:", "/print", "%", "\t0\t", "\t1\t", "\t2\t", "\t3\t"})
    EXPECT_NE(fenstra::FullUsageText().find(word, fenstra::UsageText().size()), std::string::npos) << word;
  EXPECT_EQ(bad.find('\n'), std::string::npos);  // CR alone parts the lines, as in the usage box
}
