// Fenstra's options beside its five positional arguments, and its exit statuses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fenstra {

inline constexpr int kExitPlaced = 0;          // placed, or nothing to do
inline constexpr int kExitRefused = 1;         // the system refused the move
inline constexpr int kExitNoWindow = 2;        // no window matched the options in time
inline constexpr int kExitBadCommandLine = 3;  // the command line did not parse

inline constexpr uint32_t kMaxWaitSeconds = 600;

// Which window to place instead of the foreground one; all given parts must hold.
struct WindowQuery {
  std::string title;      // the window text; * and ? as wildcards, whole text
  std::string className;  // the window class, whole name (wildcards too)
  std::string exe;        // the image name of the owning process, such as "notepad.exe"
  bool empty() const { return title.empty() && className.empty() && exe.empty(); }
};

struct Options {
  std::array<std::string, 5> args;  // the positional arguments 1 to 5, empty where absent
  WindowQuery query;
  uint32_t waitSeconds = 0;
  bool print = false;
  std::string saveFile;     // /save:FILE: write the layout of the windows a user can place
  std::string restoreFile;  // /restore:FILE: put a saved layout back
  bool cycle = false;       // /cycle: a repeated size keyword steps s2 -> s5 -> s3
  std::string badWord;  // not empty: the argument that did not parse
  bool ok() const { return badWord.empty(); }
};

// True when an argument is an option: it starts with "/".
bool IsOption(const std::string& arg);

// Reads the arguments after the program path: options ("/name" or "/name:value", the name in
// any letter case, anywhere on the line, each at most once) and the positional arguments in
// their order, of which the first five count. An unknown option, a repeated one, a missing or
// malformed value, and a positional word ending in "%" that is no percentage from 0 to 100
// name themselves in badWord, the first on the line. `openQuote` (an index into `arguments`)
// is an argument whose quote was never closed: an option so written is bad too, named by
// `openQuoteText`, its text as written. /save: takes only the window options, /restore:
// only /wait: and /print, and neither takes positional arguments; /cycle needs s2, s3 or s5
// as argument 3 or 4. A word against these rules is the bad word.
Options ParseArguments(const std::vector<std::string>& arguments, size_t openQuote = static_cast<size_t>(-1),
                       const std::string& openQuoteText = {});

}  // namespace fenstra
