#include "window_rules.h"

#include "ascii.h"

namespace fenstra {
namespace {

// Bytes of the UTF-8 character at `i`: its lead byte and the continuation bytes after it.
size_t CharBytes(const std::string& s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

const std::vector<std::string>& ShellWindowClasses() {
  static const std::vector<std::string> classes{
      "Shell_TrayWnd",                         // the taskbar
      "Shell_SecondaryTrayWnd",                // the taskbar of another monitor
      "NotifyIconOverflowWindow",              // the hidden-icons flyout
      "TopLevelWindowForOverflowXamlIsland",   // the hidden-icons flyout of Windows 11
      "Progman",                               // the desktop
      "WorkerW",                               // the desktop behind its wallpaper
  };
  return classes;
}

const std::vector<std::string>& ShellHostPrograms() {
  static const std::vector<std::string> programs{
      "StartMenuExperienceHost.exe",  // Start, Windows 10 1903 on
      "SearchHost.exe",               // search, Windows 11
      "SearchApp.exe",                // search, Windows 10 2004 on
      "SearchUI.exe",                 // search and Start before
      "ShellExperienceHost.exe",      // the shell's flyouts (the clock, the action centre)
  };
  return programs;
}

namespace {

bool InList(const std::vector<std::string>& list, const std::string& name) {
  for (const std::string& entry : list)
    if (EqualAsciiNoCase(entry, name)) return true;
  return false;
}

}  // namespace

bool IsShellWindowClass(const std::string& className) { return InList(ShellWindowClasses(), className); }

bool IsShellHostProgram(const std::string& exe) { return InList(ShellHostPrograms(), exe); }

bool IsConsoleHostProgram(const std::string& exe) {
  static const std::vector<std::string> hosts{"conhost.exe", "OpenConsole.exe"};
  return InList(hosts, exe);
}

std::string LeaveAloneReason(const WindowFacts& w) {
  if (w.desktop || IsShellWindowClass(w.className) || IsShellHostProgram(w.exe)) return "a window of the shell";
  if (!w.visible) return "the window is hidden";
  if (w.cloaked) return "the window is cloaked";
  if (w.hung) return "the window does not respond";
  return {};
}

std::string SkipReason(const WindowFacts& w) {
  std::string reason = LeaveAloneReason(w);
  if (!reason.empty()) return reason;
  if (w.hasOwner) return "an owned window";
  if (w.toolWindow) return "a tool window";
  return {};
}

bool Matches(const WindowQuery& q, const WindowFacts& w, const CaseFold& fold) {
  auto match = [&](const std::string& pattern, const std::string& text) {
    if (pattern.empty()) return true;
    return fold ? WildcardMatch(fold(pattern), fold(text)) : WildcardMatch(pattern, text);
  };
  if (!match(q.title, w.title) || !match(q.className, w.className)) return false;
  if (match(q.exe, w.exe)) return true;
  for (const std::string& also : w.alsoExes)
    if (match(q.exe, also)) return true;
  return false;
}

std::optional<size_t> ChooseWindow(const WindowQuery& query, const std::vector<WindowFacts>& zOrder,
                                   const CaseFold& fold, std::vector<SkippedWindow>* skipped) {
  for (size_t i = 0; i < zOrder.size(); ++i) {
    const WindowFacts& w = zOrder[i];
    if (!Matches(query, w, fold)) continue;
    std::string reason = SkipReason(w);
    if (reason.empty()) return i;
    if (skipped) skipped->push_back({i, std::move(reason)});
  }
  return std::nullopt;
}

bool WildcardMatch(const std::string& pattern, const std::string& text) {
  // Greedy with one point to come back to: the last *, and where its run ended.
  size_t p = 0, t = 0, star = std::string::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      t += CharBytes(text, t);
    } else if (p < pattern.size() && AsciiLower(pattern[p]) == AsciiLower(text[t])) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      resume += CharBytes(text, resume);
      t = resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace fenstra
