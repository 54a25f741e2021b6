#include "hotkey_field.h"

#include "hotkey_word.h"

namespace larkspan {
namespace {

bool IsExtendedKey(uint8_t vk) {
  return (vk >= 0x21 && vk <= 0x28)       // Page Up/Down, End, Home, the arrows
         || vk == 0x2D || vk == 0x2E      // Insert, Delete
         || vk == 0x6F || vk == 0x90;     // keypad divide, Num Lock
}

}  // namespace

uint16_t HotKeyControlValue(uint16_t shortCut) {
  uint8_t vk = static_cast<uint8_t>(shortCut & 0xFF);
  if (vk == 0) return 0;
  uint8_t flags = 0;
  if (shortCut & kShortCutShift) flags |= kHotKeyFlagShift;
  if (shortCut & kShortCutCtrl) flags |= kHotKeyFlagControl;
  if (shortCut & kShortCutAlt) flags |= kHotKeyFlagAlt;
  if (IsExtendedKey(vk)) flags |= kHotKeyFlagExt;
  return static_cast<uint16_t>(flags << 8 | vk);
}

uint16_t ShortCutFromHotKeyControl(uint16_t controlValue) {
  uint8_t vk = static_cast<uint8_t>(controlValue & 0xFF);
  if (vk == 0) return 0;
  uint8_t flags = static_cast<uint8_t>(controlValue >> 8);
  uint16_t word = vk;
  if (flags & kHotKeyFlagShift) word |= kShortCutShift;
  if (flags & kHotKeyFlagControl) word |= kShortCutCtrl;
  if (flags & kHotKeyFlagAlt) word |= kShortCutAlt;
  return word;
}

}  // namespace larkspan
