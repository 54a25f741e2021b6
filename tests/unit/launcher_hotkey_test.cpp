#include <gtest/gtest.h>

#include <string>

#include "hotkey.h"
#include "menu_commands.h"

using namespace larkspan;

TEST(HotKeyField, BothWays) {
  struct Case {
    uint16_t word;
    uint16_t control;
  } cases[] = {
      {57382, 0x0F26},  // Ctrl+Shift+Alt+Up: extended flag added
      {0xC070, 0x0670},  // Ctrl+Alt+F1
      {0x6041, 0x0341},  // Ctrl+Shift+A
      {0x8024, 0x0C24},  // Alt+Home
      {0x402E, 0x0A2E},  // Ctrl+Delete
      {24699, 0x037B},   // Ctrl+Shift+F12
      {0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyControlValue(c.word), c.control) << c.word;
    EXPECT_EQ(ShortCutFromHotKeyControl(c.control), c.word) << c.word;
  }
  // The extended flag alone never reaches the stored word; a key code of 0 is no hotkey.
  EXPECT_EQ(ShortCutFromHotKeyControl(0x0826), 0x26);
  EXPECT_EQ(ShortCutFromHotKeyControl(0x0600), 0);
}

namespace {

// Names as an English system gives them; the extended flag tells "Up" from "Num 8".
std::string EnglishKeyName(uint32_t vk, bool extended) {
  switch (vk) {
    case 0x10: return "Shift";
    case 0x11: return "Ctrl";
    case 0x12: return "Alt";
    case 0x26: return extended ? "Up" : "Num 8";
    case 0x2E: return extended ? "Del" : "Num Del";
    case 0x41: return "A";
    case 0x70: return "F1";
    case 0x7B: return "F12";
  }
  return "?";
}

}  // namespace

TEST(HotKeyText, NamesTheCombinationAsTheFieldShowsIt) {
  struct Case {
    uint16_t word;
    const char* shown;
  } cases[] = {
      {57382, "Ctrl + Shift + Alt + Up"},  // the default: navigation keys are extended
      {0xC070, "Ctrl + Alt + F1"},
      {24699, "Ctrl + Shift + F12"},
      {0x8041, "Alt + A"},
      {0x402E, "Ctrl + Del"},
      {0x0041, "A"},
      {0x1F41, "A"},  // bits 8-12 are no modifiers
      {0, ""},
      {0xE000, ""},   // modifiers without a key: no hotkey
  };
  for (const Case& c : cases)
    EXPECT_EQ(HotKeyDisplayText(c.word, EnglishKeyName), c.shown) << c.word;
}

TEST(HotKeyText, TakenWarningNamesTheCombinationAndNothingForNoHotKey) {
  EXPECT_EQ(HotKeyTakenText(57382, EnglishKeyName),
            "The hotkey Ctrl + Shift + Alt + Up is used by another program. "
            "Choose another one in the settings.");
  EXPECT_EQ(HotKeyTakenText(0, EnglishKeyName), "");
  EXPECT_EQ(HotKeyTakenText(0xE000, EnglishKeyName), "");
}

TEST(MenuCommands, IdsGoToTheirMenuWholeAtAnySize) {
  struct Case {
    uint32_t id, trayCount, launcherCount;
    MenuCommandTarget expected;
  } cases[] = {
      {1, 2, 5, {CommandMenu::Tray, 0}},           // "&Settings"
      {2, 2, 5, {CommandMenu::Tray, 1}},           // "E&xit"
      {3, 2, 5, {}},                               // no third tray entry
      {0, 2, 5, {}},
      {99, 2, 5, {}},
      {100, 2, 5, {CommandMenu::Launcher, 0}},
      {104, 2, 5, {CommandMenu::Launcher, 4}},
      {105, 2, 5, {}},
      {100, 2, 0, {}},                             // an empty launcher menu
      // Beyond 16 bits: 65,537 and 65,636 would wrap to "&Settings" and the first item.
      {65537, 2, 70000, {CommandMenu::Launcher, 65437}},
      {65636, 2, 70000, {CommandMenu::Launcher, 65536}},
      {70099, 2, 70000, {CommandMenu::Launcher, 69999}},
      {70100, 2, 70000, {}},
      {1000099, 2, 1000000, {CommandMenu::Launcher, 999999}},
      {0xFFFFFFFFu, 2, 1000000, {}},
      // A tray menu can never reach into the launcher's range.
      {100, 500, 0, {}},
  };
  for (const Case& c : cases) {
    MenuCommandTarget got = DispatchMenuCommand(c.id, c.trayCount, c.launcherCount);
    EXPECT_TRUE(got == c.expected) << "id " << c.id << ": menu " << static_cast<int>(got.menu)
                                   << " index " << got.index;
  }
}
