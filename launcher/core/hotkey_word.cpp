#include "hotkey_word.h"

namespace larkspan {

HotKey ShortCutToHotKey(uint16_t shortCut) {
  HotKey key;
  key.virtualKey = shortCut & kShortCutKeyMask;
  if (shortCut & kShortCutShift) key.modifiers |= kModShift;
  if (shortCut & kShortCutCtrl) key.modifiers |= kModControl;
  if (shortCut & kShortCutAlt) key.modifiers |= kModAlt;
  return key;
}

}  // namespace larkspan
