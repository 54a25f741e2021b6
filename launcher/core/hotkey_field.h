// Conversion between the shortcut word the settings keep and the value of the system's
// hotkey control (low byte the key code, high byte its Shift/Ctrl/Alt/extended flags).
#pragma once

#include <cstdint>

namespace larkspan {

// The control's modifier flags (HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT, HOTKEYF_EXT).
inline constexpr uint8_t kHotKeyFlagShift = 0x01;
inline constexpr uint8_t kHotKeyFlagControl = 0x02;
inline constexpr uint8_t kHotKeyFlagAlt = 0x04;
inline constexpr uint8_t kHotKeyFlagExt = 0x08;

// Navigation keys carry the extended flag so the control names them ("Up", not "Num 8").
uint16_t HotKeyControlValue(uint16_t shortCut);
uint16_t ShortCutFromHotKeyControl(uint16_t controlValue);

}  // namespace larkspan
