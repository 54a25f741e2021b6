#include <gtest/gtest.h>

#include "hotkey_field.h"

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
