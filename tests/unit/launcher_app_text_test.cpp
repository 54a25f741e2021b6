#include <gtest/gtest.h>

#include "app_text.h"
#include "version.h"

using namespace larkspan;

TEST(AppText, TrayHintIsCutFromTheAboutText) {
  EXPECT_EQ(TrayHintFromAbout(AboutText()), "Larkspan " LARKSPAN_VERSION_TEXT);
  struct Case {
    const char* about;
    const char* hint;
  } cases[] = {
      {"Name 1.0 - x", "Name 1.0"},
      {"Name-1.0 - x", "Name-1.0"},  // a dash without a blank after it is part of the name
      {"- x", ""},                   // position 1 gives a negative count
      {"a- x", ""},
      {"no dash", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrayHintFromAbout(c.about), c.hint) << c.about;
}

TEST(AppText, ErrorReportAddsAFullStopOnlyAfterCharactersAboveIt) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Range check error", "Range check error."},
      {"Unable to write to C:\\x.ini", "Unable to write to C:\\x.ini."},
      {"done.", "done."},
      {"why?", "why?."},      // '?' sorts above '.', so it gets one
      {"wow!", "wow!"},       // '!' sorts below '.'
      {"trailing blank ", "trailing blank "},
      {"quoted '1x'", "quoted '1x'"},  // '\'' sorts below '.'
      {"", ""},
      {"\xe9", "\xe9."},      // bytes above 127 sort above '.'
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorReportText(c.in), c.out) << c.in;
}

TEST(AppText, WelcomeNamesTheHotKeyWhenThereIsOne) {
  EXPECT_EQ(larkspan::WelcomeText("Ctrl + Shift + Alt + Up"),
            "Click here or press Ctrl + Shift + Alt + Up to open your menu. Right-click for "
            "Settings, where you add your programs.");
  EXPECT_EQ(larkspan::WelcomeText(""),
            "Click here to open your menu. Right-click for Settings, where you add your programs.");
}
