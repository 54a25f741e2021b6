// e2e_holder.exe file PATH FLAG | hotkey WORD FLAG: another program that holds something
// while the file FLAG exists. "file" opens PATH without any sharing, as an editor or a
// backup tool might; "hotkey" registers the hotkey of a shortcut word. FLAG.held appears once
// it holds. Exit 0 after FLAG is gone, 1 when it could not take hold, 2 for bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void HoldWhile(const std::string& flag) {
  std::string held = flag + ".held";
  if (FILE* f = std::fopen(held.c_str(), "wb")) std::fclose(f);
  while (Exists(flag)) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    Sleep(50);
  }
  DeleteFileA(held.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string what = argv[1], flag = argv[3];
  if (what == "file") {
    HANDLE h = CreateFileA(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    HoldWhile(flag);
    CloseHandle(h);
    return 0;
  }
  if (what == "hotkey") {
    unsigned word = static_cast<unsigned>(strtoul(argv[2], nullptr, 0));
    UINT mods = ((word & 0x2000) ? MOD_SHIFT : 0) | ((word & 0x4000) ? MOD_CONTROL : 0) |
                ((word & 0x8000) ? MOD_ALT : 0);
    if (!RegisterHotKey(nullptr, 1, mods, word & 0xFF)) return 1;
    HoldWhile(flag);
    UnregisterHotKey(nullptr, 1);
    return 0;
  }
  return 2;
}
