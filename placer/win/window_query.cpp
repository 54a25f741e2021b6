#include "window_query.h"

#include <tlhelp32.h>

#include <map>
#include <string>
#include <vector>

#include "desktop_facts.h"
#include "owned_handle.h"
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

// The image names of the running processes by id, from one snapshot.
std::map<DWORD, std::string> ProcessNames() {
  std::map<DWORD, std::string> names;
  const OwnedHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snap) return names;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snap.get(), &entry); more; more = Process32NextW(snap.get(), &entry))
    names[entry.th32ProcessID] = Narrow(entry.szExeFile);
  return names;
}

// EnumWindows goes through the top-level windows from the top of the Z-order down.
HWND FindQueried(const WindowQuery& query) {
  std::vector<HWND> windows;
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
  std::map<DWORD, std::string> names;
  if (!query.exe.empty()) names = ProcessNames();
  std::vector<WindowFacts> facts;
  facts.reserve(windows.size());
  for (HWND h : windows) {
    WindowFacts f = FactsOf(h);
    if (!query.exe.empty()) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      f.exe = names[pid];
    }
    facts.push_back(std::move(f));
  }
  const auto chosen = ChooseWindow(query, facts, FoldCase);
  return chosen ? windows[*chosen] : nullptr;
}

HWND WaitForQueried(const WindowQuery& query, uint32_t seconds) {
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG{seconds} * 1000;
  for (;;) {
    if (HWND found = FindQueried(query)) return found;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(100);
  }
}

}  // namespace fenstra
