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
  if (!o.saveFile.empty()) s += " save=" + o.saveFile;
  if (!o.restoreFile.empty()) s += " restore=" + o.restoreFile;
  if (o.cycle) s += " cycle";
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
      // A share it cannot read is refused, wherever it stands among the five.
      {"33.33% 0% 33.33% 100%", "[33.33%][0%][33.33%][100%][]"},
      {"l t 101%", "bad 101%"},
      {"1e2% t", "bad 1e2%"},
      {"l -0%", "bad -0%"},
      {"+5%", "bad +5%"},
      {"l t s2 s2 %", "bad %"},
      {"\"5 %\" t", "bad 5 %"},
      {"l t s2 s2 2 101%", "[l][t][s2][s2][2]"},  // a sixth word is not read
      {"50%x l", "[50%x][l][][][]"},              // no share: read as today
      {"101% /bogus", "bad 101%"},                // the first bad word
      // A quoted option value must end in a quote.
      {"/title:\"E2E Back l t", "bad /title:\"E2E Back l t"},
      {"l \"/class:Note pad", "bad \"/class:Note pad"},
      {"/title:\"a\" \"l", "[l][][][][] title=a"},  // a positional word keeps today's reading
  };
  for (const auto& c : cases) {
    fenstra::OpenQuote open;
    Words words = fenstra::SplitCommandLine(std::string("Fenstra.exe ") + c.line, nullptr, &open);
    words.erase(words.begin());
    EXPECT_EQ(Show(ParseArguments(words, open.index - 1, open.text)), c.want) << c.line;
  }
}

TEST(Options, LayoutsAndCycle) {
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"/save:\"C:\\My layouts\\desk.layout\"", "[][][][][] save=C:\\My layouts\\desk.layout"},
      {"/SAVE:d.layout /exe:code.exe /title:*", "[][][][][] title=* exe=code.exe save=d.layout"},
      {"/restore:E:\\d.layout /wait:30 /print", "[][][][][] wait=30 print restore=E:\\d.layout"},
      {"/save:a /restore:b", "bad /restore:b"},
      {"/restore:b /save:a", "bad /save:a"},
      {"/save:a /save:b", "bad /save:b"},
      {"/save:", "bad /save:"},
      {"/restore", "bad /restore"},
      {"/save:a l t", "bad l"},
      {"/save:a /wait:5", "bad /wait:5"},
      {"/print /save:a", "bad /print"},
      {"/restore:a r", "bad r"},
      {"/title:x /restore:a", "bad /title:x"},
      {"/restore:a /cycle", "bad /cycle"},
      {"/cycle l t s2", "[l][t][s2][][] cycle"},
      {"r b s4 /cycle S3", "[r][b][s4][S3][] cycle"},
      {"/cycle l t s4", "bad /cycle"},
      {"/cycle l t", "bad /cycle"},
      {"/cycle:1 l t s2", "bad /cycle:1"},
      {"/cycle /cycle l t s2", "bad /cycle"},
      {"/title:x /cycle c c s2 s2", "[c][c][s2][s2][] title=x cycle"},
  };
  for (const auto& c : cases) {
    Words words = fenstra::SplitCommandLine(std::string("Fenstra.exe ") + c.line);
    words.erase(words.begin());
    EXPECT_EQ(Show(ParseArguments(words)), c.want) << c.line;
  }
}
