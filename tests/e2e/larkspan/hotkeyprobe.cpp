// e2e_hotkeyprobe.exe WORD: exit 0 when the hotkey of this shortcut word can be
// registered now (so nobody holds it), 1 when it is taken.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  unsigned word = static_cast<unsigned>(strtoul(argv[1], nullptr, 0));
  UINT mods = ((word & 0x2000) ? MOD_SHIFT : 0) | ((word & 0x4000) ? MOD_CONTROL : 0) |
              ((word & 0x8000) ? MOD_ALT : 0);
  if (!RegisterHotKey(nullptr, 1, mods, word & 0xFF)) return 1;
  UnregisterHotKey(nullptr, 1);
  return 0;
}
