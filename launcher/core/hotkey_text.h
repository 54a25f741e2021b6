// What the user is told about the hotkey: the combination as the hotkey field shows it,
// and the warning when another program holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace larkspan {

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
