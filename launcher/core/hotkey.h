// The hotkey in its three forms: the shortcut word the settings keep, the value of the
// system's hotkey control (low byte the key code, high byte its Shift/Ctrl/Alt/extended
// flags) and what RegisterHotKey takes; and what the user is told about it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace larkspan {

// Bits of the shortcut word above its 13-bit key code.
inline constexpr uint16_t kShortCutKeyMask = 0x1FFF;
inline constexpr uint16_t kShortCutShift = 0x2000;
inline constexpr uint16_t kShortCutCtrl = 0x4000;
inline constexpr uint16_t kShortCutAlt = 0x8000;

// RegisterHotKey's modifier bits (MOD_ALT, MOD_CONTROL, MOD_SHIFT).
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;

struct HotKey {
  uint32_t virtualKey = 0;
  uint32_t modifiers = 0;
  bool operator==(const HotKey& o) const {
    return virtualKey == o.virtualKey && modifiers == o.modifiers;
  }
};

// The Windows key is never among the modifiers: the word has no bit for it.
HotKey ShortCutToHotKey(uint16_t shortCut);

// The control's modifier flags (HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT, HOTKEYF_EXT).
inline constexpr uint8_t kHotKeyFlagShift = 0x01;
inline constexpr uint8_t kHotKeyFlagControl = 0x02;
inline constexpr uint8_t kHotKeyFlagAlt = 0x04;
inline constexpr uint8_t kHotKeyFlagExt = 0x08;

// Navigation keys carry the extended flag so the control names them ("Up", not "Num 8").
uint16_t HotKeyControlValue(uint16_t shortCut);
uint16_t ShortCutFromHotKeyControl(uint16_t controlValue);

// The system's name of a key ("Ctrl", "Up", "F12") by its virtual-key code; extended tells
// the navigation keys from the keypad's. Supplied by the platform layer.
using KeyNameFn = std::function<std::string(uint32_t virtualKey, bool extended)>;

// "Ctrl + Shift + Alt + Up": the modifiers in the field's order, then the key, joined by
// " + ". Empty for the word 0 (no hotkey).
std::string HotKeyDisplayText(uint16_t shortCut, const KeyNameFn& keyName);

// The warning shown after OK and, once, as the tray balloon at start when registering the
// hotkey failed because another program holds the combination. Empty for the word 0:
// no hotkey, nothing to say.
std::string HotKeyTakenText(uint16_t shortCut, const KeyNameFn& keyName);

}  // namespace larkspan
