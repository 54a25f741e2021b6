#include "layout_commands.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout_desktop.h"
#include "layout_file.h"
#include "layout_match.h"
#include "owned_handle.h"
#include "report_output.h"
#include "usage_text.h"
#include "wide_text.h"
#include "window_move.h"
#include "window_query.h"

namespace fenstra {
namespace {

constexpr LONGLONG kMaxLayoutBytes = 16 * 1024 * 1024;  // far past any desktop's windows

void ShowProblem(const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(kUsageCaption).c_str(), MB_OK | MB_ICONWARNING);
}

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer ? std::wstring(buffer, n) : L"error " + std::to_wstring(code);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return Narrow(text);
}

bool ReadWholeFile(const std::wstring& path, std::string& text, std::string& problem) {
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    problem = SystemMessage(GetLastError());
    return false;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxLayoutBytes) {
    problem = "the file is too large to be a layout";
    return false;
  }
  text.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  if (!text.empty() && (!ReadFile(file.get(), &text[0], static_cast<DWORD>(text.size()), &got, nullptr) ||
                        got != text.size())) {
    problem = SystemMessage(GetLastError());
    return false;
  }
  return true;
}

// Whole or not at all: a temporary file in the same folder, flushed, then moved over the old
// one. When anything fails the old file stays as it was and the temporary one goes.
bool WriteWholeFile(const std::wstring& path, const std::string& text, std::string& problem) {
  std::vector<wchar_t> full(32768);
  wchar_t* name = nullptr;
  const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &name);
  if (n == 0 || n >= full.size() || !name) {
    problem = "the path names no file";
    return false;
  }
  const std::wstring target(full.data(), n);
  const std::wstring temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  bool written = false;
  {
    const OwnedHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      problem = SystemMessage(GetLastError());
      return false;
    }
    DWORD put = 0;
    written = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &put, nullptr) &&
              put == text.size() && FlushFileBuffers(file.get());
    if (!written) problem = SystemMessage(GetLastError());
  }
  if (written && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    problem = SystemMessage(GetLastError());
    written = false;
  }
  if (!written) DeleteFileW(temp.c_str());
  return written;
}

}  // namespace

int SaveLayout(const Options& options) {
  const std::vector<LiveMonitor> monitors = ReadMonitors();
  Layout layout;
  for (const LiveMonitor& m : monitors) layout.monitors.push_back(m.facts);
  for (const LiveWindow& w : PlaceableWindows()) {
    if (!options.query.empty() && !Matches(options.query, w.facts, FoldCase)) continue;
    SavedWindow s;
    s.program = w.key.program;
    s.className = w.key.className;
    s.title = w.key.title;
    s.state = StateNow(w.handle);
    s.frame = NormalFrame(w.handle);
    // The monitor it is on; a minimized window's is the one of its restored place.
    const HMONITOR on = MonitorFromWindow(w.handle, MONITOR_DEFAULTTONEAREST);
    const auto it = std::find_if(monitors.begin(), monitors.end(), [&](const LiveMonitor& m) { return m.handle == on; });
    s.monitor = it != monitors.end() ? static_cast<size_t>(it - monitors.begin()) : 0;
    layout.windows.push_back(std::move(s));
  }
  std::string problem;
  if (!WriteWholeFile(Widen(options.saveFile), LayoutText(layout), problem)) {
    ShowProblem("Cannot write the layout " + options.saveFile + "\r" + problem);
    return kExitBadCommandLine;
  }
  return kExitPlaced;
}

int RestoreLayout(const Options& options) {
  std::string text, problem;
  Layout layout;
  LayoutError error;
  if (!ReadWholeFile(Widen(options.restoreFile), text, problem)) {
    ShowProblem(LayoutErrorText(options.restoreFile, {0, problem}));
    return kExitBadCommandLine;
  }
  if (!ReadLayout(text, layout, error)) {
    ShowProblem(LayoutErrorText(options.restoreFile, error));
    return kExitBadCommandLine;
  }
  const std::vector<MonitorFacts> monitors = MonitorFactsOf(ReadMonitors());
  const HWND foreground = GetForegroundWindow();
  std::vector<size_t> pending(layout.windows.size());
  for (size_t i = 0; i < pending.size(); ++i) pending[i] = i;
  std::vector<HWND> taken;
  std::vector<RestorePlan> plans(layout.windows.size());
  for (size_t i = 0; i < plans.size(); ++i) {
    plans[i].saved = &layout.windows[i];
    plans[i].frame = RestoredFrame(layout, layout.windows[i], monitors);
  }
  bool refused = false;
  std::vector<HWND> appeared;  // put normal after the first look: their programs are starting
  bool firstLook = true;
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG{options.waitSeconds} * 1000;
  for (;;) {
    // Windows already placed are not looked at again, nor taken by another saved window.
    std::vector<LiveWindow> live = PlaceableWindows();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](const LiveWindow& w) {
                                return std::find(taken.begin(), taken.end(), w.handle) != taken.end();
                              }),
               live.end());
    std::vector<WindowKey> savedKeys, liveKeys;
    for (size_t i : pending)
      savedKeys.push_back({layout.windows[i].program, layout.windows[i].className, layout.windows[i].title});
    for (const LiveWindow& w : live) liveKeys.push_back(w.key);
    const std::vector<size_t> match = MatchWindows(savedKeys, liveKeys);
    std::vector<size_t> still;
    for (size_t k = 0; k < pending.size(); ++k) {
      const size_t i = pending[k];
      if (match[k] == kNotFound) {
        still.push_back(i);
        continue;
      }
      const HWND h = live[match[k]].handle;
      taken.push_back(h);
      plans[i].found = true;
      plans[i].handle = reinterpret_cast<uintptr_t>(h);
      if (options.print) continue;
      if (!PutWindow(h, layout.windows[i].state, plans[i].frame)) refused = true;
      else if (!firstLook && layout.windows[i].state == WindowState::normal) appeared.push_back(h);
    }
    pending.swap(still);
    firstLook = false;
    // A report looks once; a restore looks again for the windows of programs still starting.
    if (pending.empty() || options.print || GetTickCount64() >= deadline) break;
    Sleep(250);
  }
  KeepNewWindowsPlaced(appeared);
  if (options.print) {
    Emit(RestoreReportText(options.restoreFile, plans));
  } else if (foreground && IsWindow(foreground) && !IsIconic(foreground) && GetForegroundWindow() != foreground) {
    // A maximize may have activated its window where the system let it; a window in front
    // that the layout minimized stays so.
    SetForegroundWindow(foreground);
  }
  if (refused) return kExitRefused;
  return pending.empty() ? kExitPlaced : kExitNoWindow;
}

}  // namespace fenstra
