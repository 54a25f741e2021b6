// Fenstra's /save: and /restore: as whole runs, with 50 windows of this program (on a thread of
// their own that answers them) beside whatever the desktop holds. Each run's wall time,
// process start and end included, median of 5 runs, and the time of the same process with a
// command that moves nothing (a window that is not there), so that the part of the
// layout can be told apart from starting a process. Prints figures, asserts nothing.
//   layout_run_bench.exe FENSTRA.EXE [windows] [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"

namespace {

struct Windows {
  int count = 50;
  std::vector<HWND> handles;
  HANDLE ready = nullptr;
};

LRESULT CALLBACK BenchProc(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcW(h, msg, w, l); }

DWORD WINAPI WindowThread(void* data) {
  auto* ws = static_cast<Windows*>(data);
  WNDCLASSW wc{};
  wc.lpfnWndProc = BenchProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LayoutBenchWnd";
  RegisterClassW(&wc);
  for (int i = 0; i < ws->count; ++i) {
    const std::wstring title = L"Bench window " + std::to_wstring(i);
    HWND h = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             50 + (i % 10) * 60, 40 + (i / 10) * 50, 400 + i, 300, nullptr, nullptr,
                             wc.hInstance, nullptr);
    if (i % 10 == 3) ShowWindow(h, SW_SHOWMINNOACTIVE);
    ws->handles.push_back(h);
  }
  SetEvent(ws->ready);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}

// One run of `line`: its wall time in ms and its exit status.
double RunMs(const std::wstring& line, DWORD& status) {
  std::wstring buffer = line;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double t0 = bench::NowMs();
  if (!CreateProcessW(nullptr, &buffer[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    status = GetLastError();
    return -1;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  const double t1 = bench::NowMs();
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return t1 - t0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: layout_run_bench FENSTRA.EXE [windows] [runs]\n");
    return 2;
  }
  Windows ws;
  ws.count = argc > 2 ? std::max(1, _wtoi(argv[2])) : 50;
  const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
  ws.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WindowThread, &ws, 0, nullptr);
  WaitForSingleObject(ws.ready, INFINITE);

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file = std::wstring(temp) + L"layout_run_bench.layout";
  const std::wstring fenstra = L"\"" + std::wstring(argv[1]) + L"\"";
  std::vector<double> idle, save, restore, again;
  DWORD idleStatus = 0, saveStatus = 0, restoreStatus = 0, againStatus = 0;
  for (int r = 0; r < runs; ++r) {
    idle.push_back(RunMs(fenstra + L" /title:\"No such window\" l t", idleStatus));
    save.push_back(RunMs(fenstra + L" /save:\"" + file + L"\"", saveStatus));
    // Scrambled, so that every restore moves every window.
    for (size_t i = 0; i < ws.handles.size(); ++i)
      SetWindowPos(ws.handles[i], nullptr, 500 + static_cast<int>(i) * 3, 400, 300, 200,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    restore.push_back(RunMs(fenstra + L" /restore:\"" + file + L"\"", restoreStatus));
    // Again, with every window already in place.
    again.push_back(RunMs(fenstra + L" /restore:\"" + file + L"\"", againStatus));
  }
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes);
  std::printf("%d windows of the benchmark, median of %d runs (wall time of the whole process):\n", ws.count, runs);
  std::printf("  a run that moves nothing  %8.1f ms (status %lu)\n", bench::Median(idle), idleStatus);
  std::printf("  /save:                    %8.1f ms (status %lu, %lu bytes)\n", bench::Median(save), saveStatus,
              attributes.nFileSizeLow);
  std::printf("  /restore:                 %8.1f ms (status %lu)\n", bench::Median(restore), restoreStatus);
  std::printf("  /restore: once more       %8.1f ms (status %lu, every window in place)\n", bench::Median(again),
              againStatus);
  DeleteFileW(file.c_str());
  PostThreadMessageW(GetThreadId(thread), WM_QUIT, 0, 0);
  WaitForSingleObject(thread, 2000);
  return 0;
}

