#include "window_query.h"

#include <algorithm>
#include <string>
#include <utility>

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
    WindowFacts f = NamesOf(h, processes);
    // Only a program's name can reach a window that another process owns.
    if (!query.exe.empty()) f.alsoExes = AlsoPrograms(h, f.className, f.exe, processes);
    // The states decide only among the windows that match: a look costs little more than the
    // names of the others.
    if (Matches(query, f, FoldCase)) AddStates(h, f);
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

namespace {

// The windows the event hooks named since the last look. Out-of-context hooks are called on
// this thread, from its message queue, so nothing else touches the list.
std::vector<HWND>* g_named = nullptr;

void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (g_named && window && object == OBJID_WINDOW && child == CHILDID_SELF && event != EVENT_OBJECT_DESTROY)
    g_named->push_back(window);
}

// The hooks for windows created, shown, renamed and uncloaked, for as long as the owner lives.
class WindowEventHooks {
 public:
  explicit WindowEventHooks(std::vector<HWND>& named) {
    g_named = &named;
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    for (auto range : {std::pair<DWORD, DWORD>{EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW},
                       {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE},
                       {EVENT_OBJECT_UNCLOAKED, EVENT_OBJECT_UNCLOAKED}})
      if (HWINEVENTHOOK h = SetWinEventHook(range.first, range.second, nullptr, OnWindowEvent, 0, 0, flags))
        hooks_.push_back(h);
  }
  WindowEventHooks(const WindowEventHooks&) = delete;
  WindowEventHooks& operator=(const WindowEventHooks&) = delete;
  ~WindowEventHooks() {
    for (HWINEVENTHOOK h : hooks_) UnhookWinEvent(h);
    g_named = nullptr;
  }

 private:
  std::vector<HWINEVENTHOOK> hooks_;
};

// A window an event named (or the top-level window it is part of) that the query may choose,
// looked at alone: the last full look found none, so a window that became one since is the one.
bool IsChoosable(HWND window, const WindowQuery& query, const ProcessTable& processes) {
  if (!IsWindow(window)) return false;
  WindowFacts f = FactsOf(window, processes);
  if (query.exe.empty()) f.exe = ProgramOf(ProcessOf(window));  // for the shell's hosts
  else f.alsoExes = AlsoPrograms(window, f.className, f.exe, processes);
  return Matches(query, f, FoldCase) && SkipReason(f).empty();
}

// A new window often gets its title, or is shown, a moment after it is made, and not every
// system sends an event for that (Wine 8 sends out-of-context hooks only the creation): a
// window an event named is looked at again this often, for this long.
constexpr ULONGLONG kSettleStepMs = 15;
constexpr ULONGLONG kSettleMs = 2000;
// The slow full look, for what no event tells (a window that starts to answer again).
constexpr ULONGLONG kFullLookMs = 1000;

}  // namespace

QueryResult WaitForQueried(const WindowQuery& query, uint32_t seconds, bool listSkipped) {
  QueryResult found = FindQueried(query);
  if (found.window || seconds == 0) return found;
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG{seconds} * 1000;
  std::vector<HWND> named;
  const WindowEventHooks hooks(named);
  std::vector<std::pair<HWND, ULONGLONG>> settling;  // a window and when an event last named it
  ULONGLONG nextFullLook = GetTickCount64() + kFullLookMs;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) return FindQueried(query);
    ULONGLONG wake = std::min(deadline, nextFullLook);
    if (!settling.empty()) wake = std::min(wake, now + kSettleStepMs);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wake - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);  // runs the hooks

    now = GetTickCount64();
    for (HWND h : named) {
      const HWND root = GetAncestor(h, GA_ROOT);
      if (!root) continue;
      auto it = std::find_if(settling.begin(), settling.end(), [&](const auto& s) { return s.first == root; });
      if (it == settling.end()) settling.emplace_back(root, now);
      else it->second = now;
    }
    named.clear();
    settling.erase(std::remove_if(settling.begin(), settling.end(),
                                  [&](const auto& s) { return now - s.second > kSettleMs || !IsWindow(s.first); }),
                   settling.end());
    // One window that became choosable is placed at once; two or more at once (or a report,
    // which lists what it passed over) take a full look, which orders them as always.
    bool look = now >= nextFullLook;
    HWND chosen = nullptr;
    if (!look && !settling.empty()) {
      const ProcessTable processes(!query.exe.empty());
      for (const auto& s : settling)
        if (IsChoosable(s.first, query, processes)) {
          look = chosen != nullptr || listSkipped;
          chosen = s.first;
        }
    }
    if (chosen && !look) return {chosen, {}};
    if (!look) continue;
    found = FindQueried(query);
    if (found.window) return found;
    nextFullLook = now + kFullLookMs;
  }
}

}  // namespace fenstra
