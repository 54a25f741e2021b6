#include "hotkey_text.h"

#include "hotkey_field.h"
#include "hotkey_word.h"

namespace larkspan {
namespace {

// Virtual-key codes of the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU).
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkAlt = 0x12;

}  // namespace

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
