// Larkspan and Fenstra share no code, yet both must know the same windows of the shell: the
// one hands the foreground back past them, the other never moves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "remembered_window.h"
#include "window_rules.h"

namespace {

std::vector<std::string> Folded(std::vector<std::string> names) {
  for (std::string& n : names)
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(ShellWindowLists, BothProgramsKnowTheSameClassesAndHostPrograms) {
  EXPECT_EQ(Folded(larkspan::ShellWindowClasses()), Folded(fenstra::ShellWindowClasses()));
  EXPECT_EQ(Folded(larkspan::ShellHostPrograms()), Folded(fenstra::ShellHostPrograms()));
  // Each side's own test of a name agrees with the other side's list.
  for (const std::string& cls : fenstra::ShellWindowClasses())
    EXPECT_TRUE(larkspan::IsShellForegroundClass(cls)) << cls;
  for (const std::string& cls : larkspan::ShellWindowClasses())
    EXPECT_TRUE(fenstra::IsShellWindowClass(cls)) << cls;
}
