#include "window_rules.h"

#include "placement.h"

namespace fenstra {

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

}  // namespace fenstra
