// Fenstra: moves and sizes the foreground window as its arguments say.
#include <windows.h>

#include "command_line.h"
#include "gather.h"
#include "usage_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Only a move the system refused is reported as a failure; a launcher or a shortcut sees
  // success on every other path.
  int status = 0;
  try {
    auto args = fenstra::SplitCommandLine(GetCommandLineA(),
                                          [](unsigned char c) { return IsDBCSLeadByte(c) != 0; });
    if (args.size() <= 1) {
      MessageBoxA(nullptr, fenstra::UsageText().c_str(), fenstra::kUsageCaption, MB_OK);
    } else {
      std::array<std::string, 5> placement;
      for (size_t i = 1; i < args.size() && i <= placement.size(); ++i)
        placement[i - 1] = args[i];
      status = fenstra::PlaceForegroundWindow(placement);
    }
  } catch (...) {
  }
  return status;
}
