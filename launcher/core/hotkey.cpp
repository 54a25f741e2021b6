#include "hotkey.h"

namespace larkspan {
namespace {

bool IsExtendedKey(uint8_t vk) {
  return (vk >= 0x21 && vk <= 0x28)       // Page Up/Down, End, Home, the arrows
         || vk == 0x2D || vk == 0x2E      // Insert, Delete
         || vk == 0x6F || vk == 0x90;     // keypad divide, Num Lock
}

// Virtual-key codes of the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU).
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkAlt = 0x12;

}  // namespace

HotKey ShortCutToHotKey(uint16_t shortCut) {
  HotKey key;
  key.virtualKey = shortCut & kShortCutKeyMask;
  if (shortCut & kShortCutShift) key.modifiers |= kModShift;
  if (shortCut & kShortCutCtrl) key.modifiers |= kModControl;
  if (shortCut & kShortCutAlt) key.modifiers |= kModAlt;
  return key;
}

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

std::string HotKeyDisplayText(uint16_t shortCut, const KeyNameFn& keyName) {
  // What the field holds of the word: the same key and modifiers it would show.
  const uint16_t field = HotKeyControlValue(shortCut);
  const uint32_t vk = field & 0xFFu;
  if (vk == 0 || !keyName) return std::string();
  const uint8_t flags = static_cast<uint8_t>(field >> 8);
  std::string text;
  auto add = [&](uint32_t key, bool extended) {
    if (!text.empty()) text += " + ";
    text += keyName(key, extended);
  };
  if (flags & kHotKeyFlagControl) add(kVkControl, false);
  if (flags & kHotKeyFlagShift) add(kVkShift, false);
  if (flags & kHotKeyFlagAlt) add(kVkAlt, false);
  add(vk, (flags & kHotKeyFlagExt) != 0);
  return text;
}

std::string HotKeyTakenText(uint16_t shortCut, const KeyNameFn& keyName) {
  const std::string combination = HotKeyDisplayText(shortCut, keyName);
  if (combination.empty()) return std::string();
  return "The hotkey " + combination +
         " is used by another program. Choose another one in the settings.";
}

}  // namespace larkspan
