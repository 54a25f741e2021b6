#include "wow64_path.h"

#include "ascii_text.h"

namespace larkspan {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether `text` starts with `prefix`, letters in any case, either slash for a separator.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i], b = prefix[i];
    if (IsSeparator(a) && IsSeparator(b)) continue;
    if (AsciiLower(a) != AsciiLower(b))
      return false;
  }
  return true;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithFolded(a, b);
}

// The length of a folder `prefix` at the start of `text` (the whole text or up to a
// separator), or 0.
size_t FolderPrefix(std::string_view text, std::string_view prefix) {
  if (prefix.empty() || !StartsWithFolded(text, prefix)) return 0;
  return text.size() == prefix.size() || IsSeparator(text[prefix.size()]) ? prefix.size() : 0;
}

// The System32 folder under a Windows folder written as `windows`: its length, or 0.
size_t System32Under(std::string_view text, std::string_view windows) {
  while (!windows.empty() && IsSeparator(windows.back())) windows.remove_suffix(1);
  if (windows.empty() || !StartsWithFolded(text, windows)) return 0;
  const std::string_view rest = text.substr(windows.size());
  if (rest.empty() || !IsSeparator(rest[0])) return 0;
  return FolderPrefix(rest.substr(1), "System32") ? windows.size() + 1 : 0;
}

// A leading quotation mark, as the settings file (|) or a launch (") writes it.
size_t QuoteLength(std::string_view path) {
  return !path.empty() && (path[0] == '"' || path[0] == '|') ? 1 : 0;
}

}  // namespace

std::string PathPastWow64Redirection(std::string_view path, std::string_view windowsDir,
                                     bool wow64) {
  if (!wow64) return std::string(path);
  const size_t quote = QuoteLength(path);
  const std::string_view text = path.substr(quote);
  // Where "System32" starts, after the Windows folder in one of its written forms.
  for (std::string_view windows : {windowsDir, std::string_view("%windir%"), std::string_view("%SystemRoot%")}) {
    if (const size_t at = System32Under(text, windows))
      return std::string(path).replace(quote + at, 8, "Sysnative");
  }
  return std::string(path);
}

std::string EnvironmentNameForWow64(std::string_view name, bool wow64) {
  if (wow64) {
    if (EqualFolded(name, "ProgramFiles")) return "ProgramW6432";
    if (EqualFolded(name, "CommonProgramFiles")) return "CommonProgramW6432";
  }
  return std::string(name);
}

}  // namespace larkspan
