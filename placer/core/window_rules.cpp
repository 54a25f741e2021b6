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

std::string LeaveAloneReason(const WindowFacts& w) {
  if (w.desktop || IsShellWindowClass(w.className)) return "a window of the shell";
  if (!w.visible) return "the window is hidden";
  if (w.cloaked) return "the window is cloaked";
  if (w.hung) return "the window does not respond";
  return {};
}

bool Matches(const WindowQuery& q, const WindowFacts& w, const CaseFold& fold) {
  auto match = [&](const std::string& pattern, const std::string& text) {
    if (pattern.empty()) return true;
    return fold ? WildcardMatch(fold(pattern), fold(text)) : WildcardMatch(pattern, text);
  };
  return match(q.title, w.title) && match(q.className, w.className) && match(q.exe, w.exe);
}

std::optional<size_t> ChooseWindow(const WindowQuery& query, const std::vector<WindowFacts>& zOrder,
                                   const CaseFold& fold) {
  for (size_t i = 0; i < zOrder.size(); ++i) {
    const WindowFacts& w = zOrder[i];
    if (w.visible && !w.cloaked && !w.hasOwner && Matches(query, w, fold)) return i;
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

bool IsShellWindowClass(const std::string& className) {
  static const char* const kShell[] = {"Progman", "WorkerW", "Shell_TrayWnd",
                                       "Shell_SecondaryTrayWnd"};
  for (const char* name : kShell)
    if (EqualAsciiNoCase(name, className)) return true;
  return false;
}

}  // namespace fenstra
