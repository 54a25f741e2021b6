#include "window_query.h"

#include <algorithm>
#include <string>
#include <utility>

#include "desktop_facts.h"
#include "owned_handle.h"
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

// The system's window events, taken on a thread of their own. Under Wine the thread that makes
// a window can wait until the hook's thread has taken the event (a launch through cmd then
// hung now and then while the hook's thread asked a console for its programs), so that thread
// never waits on another process: it only notes the window and wakes the looking thread.
class WindowEvents {
 public:
  WindowEvents() {
    InitializeCriticalSection(&lock_);
    wake_ = OwnedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ready_ = OwnedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = OwnedHandle(CreateThread(nullptr, 0, HookThread, this, 0, &threadId_));
    if (thread_) WaitForSingleObject(ready_.get(), INFINITE);
  }
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;
  ~WindowEvents() {
    if (thread_) {
      PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
      WaitForSingleObject(thread_.get(), INFINITE);
    }
    DeleteCriticalSection(&lock_);
  }

  // Waits until an event names a window or `ms` have passed; the windows named since the last
  // call (none where the hooks could not be set: the slow full look alone then).
  std::vector<HWND> Wait(DWORD ms) {
    if (wake_) WaitForSingleObject(wake_.get(), ms);
    else Sleep(ms);
    EnterCriticalSection(&lock_);
    std::vector<HWND> named;
    named.swap(named_);
    LeaveCriticalSection(&lock_);
    return named;
  }

 private:
  static WindowEvents* current_;  // the hook procedure has no context of its own

  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    WindowEvents* self = current_;
    if (!self || !window || object != OBJID_WINDOW || child != CHILDID_SELF || event == EVENT_OBJECT_DESTROY) return;
    EnterCriticalSection(&self->lock_);
    self->named_.push_back(window);
    LeaveCriticalSection(&self->lock_);
    SetEvent(self->wake_.get());
  }

  static DWORD WINAPI HookThread(void* data) {
    auto* self = static_cast<WindowEvents*>(data);
    current_ = self;
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    std::vector<HWINEVENTHOOK> hooks;
    for (auto range : {std::pair<DWORD, DWORD>{EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW},
                       {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE},
                       {EVENT_OBJECT_UNCLOAKED, EVENT_OBJECT_UNCLOAKED}})
      if (HWINEVENTHOOK h = SetWinEventHook(range.first, range.second, nullptr, OnEvent, 0, 0, flags))
        hooks.push_back(h);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue, before the owner may post the end
    SetEvent(self->ready_.get());
    // Out-of-context hooks are called from this thread's message queue.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    for (HWINEVENTHOOK h : hooks) UnhookWinEvent(h);
    current_ = nullptr;
    return 0;
  }

  CRITICAL_SECTION lock_;
  std::vector<HWND> named_;
  OwnedHandle wake_, ready_, thread_;
  DWORD threadId_ = 0;
};

WindowEvents* WindowEvents::current_ = nullptr;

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
  WindowEvents events;
  std::vector<std::pair<HWND, ULONGLONG>> settling;  // a window and when an event last named it
  ULONGLONG nextFullLook = GetTickCount64() + kFullLookMs;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      found = FindQueried(query);
      found.appeared = found.window != nullptr;
      return found;
    }
    ULONGLONG wake = std::min(deadline, nextFullLook);
    if (!settling.empty()) wake = std::min(wake, now + kSettleStepMs);
    const std::vector<HWND> named = events.Wait(static_cast<DWORD>(wake - now));

    now = GetTickCount64();
    for (HWND h : named) {
      const HWND root = GetAncestor(h, GA_ROOT);
      if (!root) continue;
      auto it = std::find_if(settling.begin(), settling.end(), [&](const auto& s) { return s.first == root; });
      if (it == settling.end()) settling.emplace_back(root, now);
      else it->second = now;
    }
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
    if (chosen && !look) return {chosen, {}, true};
    if (!look) continue;
    found = FindQueried(query);
    if (found.window) {
      found.appeared = true;
      return found;
    }
    nextFullLook = now + kFullLookMs;
  }
}

}  // namespace fenstra
