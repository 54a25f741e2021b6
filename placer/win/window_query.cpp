#include "window_query.h"

#include <string>

#include "desktop_facts.h"
#include "process_table.h"
#include "wide_text.h"
#include "window_rules.h"

namespace fenstra {
namespace {

BOOL CALLBACK AddTopLevel(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

}  // namespace

// The system's letter case rules, for matching titles in any script.
std::string FoldCase(const std::string& s) {
  std::wstring w = Widen(s);
  if (!w.empty()) CharLowerBuffW(&w[0], static_cast<DWORD>(w.size()));
  return Narrow(w);
}

// EnumWindows goes through the top-level windows from the top of the Z-order down.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

QueryResult FindQueried(const WindowQuery& query) {
  const std::vector<HWND> windows = TopLevelWindows();
  const ProcessTable processes;
  std::vector<WindowFacts> facts;
  facts.reserve(windows.size());
  for (HWND h : windows) {
    WindowFacts f = FactsOf(h, processes);
    // Only a program's name can reach a window that another process owns.
    if (!query.exe.empty()) f.alsoExes = AlsoPrograms(h, f.className, f.exe, processes);
    facts.push_back(std::move(f));
  }
  std::vector<SkippedWindow> skipped;
  const auto chosen = ChooseWindow(query, facts, FoldCase, &skipped);
  QueryResult result;
  if (chosen) result.window = windows[*chosen];
  for (const SkippedWindow& s : skipped)
    result.skipped.push_back({reinterpret_cast<uintptr_t>(windows[s.index]), facts[s.index], s.reason});
  return result;
}

QueryResult WaitForQueried(const WindowQuery& query, uint32_t seconds) {
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG{seconds} * 1000;
  for (;;) {
    QueryResult found = FindQueried(query);
    if (found.window || GetTickCount64() >= deadline) return found;
    Sleep(100);
  }
}

}  // namespace fenstra
