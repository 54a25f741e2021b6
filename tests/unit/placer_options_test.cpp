#include <gtest/gtest.h>

#include "command_line.h"
#include "options.h"

using fenstra::Options;
using fenstra::ParseArguments;
using Words = std::vector<std::string>;

namespace {

// The options as one line: positional arguments, then what the options set, or the bad word.
std::string Show(const Options& o) {
  if (!o.ok()) return "bad " + o.badWord;
  std::string s;
  for (const auto& a : o.args) s += "[" + a + "]";
  if (!o.query.title.empty()) s += " title=" + o.query.title;
  if (!o.query.className.empty()) s += " class=" + o.query.className;
  if (!o.query.exe.empty()) s += " exe=" + o.query.exe;
  if (o.waitSeconds) s += " wait=" + std::to_string(o.waitSeconds);
  if (o.print) s += " print";
  return s;
}

}  // namespace

TEST(Options, Table) {
  struct Case {
    const char* line;  // after the program path, split as Fenstra splits it
    const char* want;
  } cases[] = {
      {"l t s2", "[l][t][s2][][]"},
      {"c c x s2 2 sixth", "[c][c][x][s2][2]"},
      {"/title:Untitled l t s2", "[l][t][s2][][] title=Untitled"},
      {"l /TITLE:\"Untitled - Notepad\" t", "[l][t][][][] title=Untitled - Notepad"},
      {"\"/title:a b\" r", "[r][][][][] title=a b"},
      {"/Class:Notepad /exe:notepad.exe /wait:10 l t s2", "[l][t][s2][][] class=Notepad exe=notepad.exe wait=10"},
      {"l t /print s2", "[l][t][s2][][] print"},
      {"/PRINT", "[][][][][] print"},
      {"/title:*Notepad /title:x", "bad /title:x"},
      {"/wait:0 /exe:a.exe", "[][][][][] exe=a.exe"},
      {"/wait:600", "[][][][][] wait=600"},
      {"/wait:601", "bad /wait:601"},
      {"/wait:-1", "bad /wait:-1"},
      {"/wait:1.5", "bad /wait:1.5"},
      {"/wait:", "bad /wait:"},
      {"/wait", "bad /wait"},
      {"/wait:0010", "bad /wait:0010"},
      {"/title:", "bad /title:"},
      {"/class", "bad /class"},
      {"/print:yes", "bad /print:yes"},
      {"/titles:x", "bad /titles:x"},
      {"/?", "bad /?"},
      {"/", "bad /"},
      {"l t s2 /bogus", "bad /bogus"},
      // A slash inside a word is no option; the value keeps its colons.
      {"l/2 t", "[l/2][t][][][]"},
      {"/title:a:b", "[][][][][] title=a:b"},
  };
  for (const auto& c : cases) {
    Words words = fenstra::SplitCommandLine(std::string("Fenstra.exe ") + c.line);
    words.erase(words.begin());
    EXPECT_EQ(Show(ParseArguments(words)), c.want) << c.line;
  }
}

