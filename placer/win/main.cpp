// Fenstra: moves and sizes the foreground window, or the one its options name, as its
// arguments say.
#include <windows.h>

#include <algorithm>

#include "command_line.h"
#include "run.h"
#include "options.h"
#include "usage_text.h"
#include "wide_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The statuses are fenstra::kExit...; an unexpected failure ends quietly with 0, as every
  // path did before there were statuses, since launchers and shortcuts may not look.
  try {
    fenstra::OpenQuote open;
    auto args = fenstra::SplitCommandLine(GetCommandLineA(),
                                          [](unsigned char c) { return IsDBCSLeadByte(c) != 0; }, &open);
    if (args.size() <= 1) {
      MessageBoxA(nullptr, fenstra::UsageText().c_str(), fenstra::kUsageCaption, MB_OK);
      return fenstra::kExitPlaced;
    }
    // Option values (a window title) may be in any script: read from the UTF-16 line then.
    if (std::any_of(args.begin() + 1, args.end(), fenstra::IsOption))
      args = fenstra::SplitCommandLine(fenstra::Narrow(GetCommandLineW()), nullptr, &open);
    // Indexes after the program path; a quote left open in the path itself (index 0) wraps
    // to -1, as if every quote closed.
    const fenstra::Options options = fenstra::ParseArguments(
        std::vector<std::string>(args.begin() + 1, args.end()), open.index - 1, open.text);
    if (!options.ok()) {
      MessageBoxW(nullptr, fenstra::Widen(fenstra::BadCommandLineText(options.badWord)).c_str(),
                  fenstra::Widen(fenstra::kUsageCaption).c_str(), MB_OK);
      return fenstra::kExitBadCommandLine;
    }
    return fenstra::Run(options);
  } catch (...) {
  }
  return fenstra::kExitPlaced;
}
