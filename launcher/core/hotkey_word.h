// The hotkey as the settings keep it (one shortcut word) and as RegisterHotKey takes it.
#pragma once

#include <cstdint>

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

}  // namespace larkspan
