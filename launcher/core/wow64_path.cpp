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

// Where the System32 folder under a Windows folder written as `windows` starts, or 0. The
// system reads doubled separators and "." folders between them as one separator.
size_t System32Under(std::string_view text, std::string_view windows) {
  while (!windows.empty() && IsSeparator(windows.back())) windows.remove_suffix(1);
  if (windows.empty() || !StartsWithFolded(text, windows)) return 0;
  size_t at = windows.size();
  if (at >= text.size() || !IsSeparator(text[at])) return 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
    } else if (text[at] == '.' && (at + 1 == text.size() || IsSeparator(text[at + 1]))) {
      ++at;
    } else {
      break;
    }
  }
  const std::string_view rest = text.substr(at);
  // The folder ends the path, or a separator or the closing quotation mark follows it.
  if (!StartsWithFolded(rest, "System32")) return 0;
  const size_t end = std::string_view("System32").size();
  return rest.size() == end || IsSeparator(rest[end]) || rest[end] == '"' || rest[end] == '|'
             ? at
             : 0;
}

// What goes before the path proper: blanks, a quotation mark as the settings file (|) or a
// launch (") writes it, and the \\?\ of a path that skips the system's parsing.
size_t LeadLength(std::string_view path) {
  size_t at = 0;
  while (at < path.size() && (path[at] == ' ' || path[at] == '\t')) ++at;
  if (at < path.size() && (path[at] == '"' || path[at] == '|')) ++at;
  while (at < path.size() && (path[at] == ' ' || path[at] == '\t')) ++at;
  if (path.substr(at, 4) == "\\\\?\\") at += 4;
  return at;
}

}  // namespace

std::string PathPastWow64Redirection(std::string_view path, std::string_view windowsDir,
                                     bool wow64) {
  if (!wow64) return std::string(path);
  const size_t lead = LeadLength(path);
  const std::string_view text = path.substr(lead);
  // Where "System32" starts, after the Windows folder in one of its written forms.
  for (std::string_view windows : {windowsDir, std::string_view("%windir%"), std::string_view("%SystemRoot%")}) {
    if (const size_t at = System32Under(text, windows))
      return std::string(path).replace(lead + at, 8, "Sysnative");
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
