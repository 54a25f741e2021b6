// Fenstra's /wait: against a plain event-driven reference (wait_reference.exe): each waits for
// a window that appears while it waits, beside N other windows of this program. Prints, per
// program, the median time from the window shown to the window moved (min and max beside it)
// and the CPU time it and the window server used while it waited 2 s with nothing appearing.
// Asserts nothing.
//   wait_bench.exe FENSTRA.EXE REFERENCE.EXE [windows] [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"

namespace {

constexpr UINT kShowTarget = WM_APP + 1;  // to the window thread: show a target window
constexpr UINT kDropTarget = WM_APP + 2;  // to the window thread: destroy it again
const wchar_t kTargetTitle[] = L"Wait Bench Target";

volatile double g_shownAt = 0, g_movedAt = 0;  // bench::NowMs(); 0: not yet
HWND g_target = nullptr;

LRESULT CALLBACK BenchProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_WINDOWPOSCHANGED && h == g_target && g_shownAt && !g_movedAt) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(l);
    if (!(pos->flags & SWP_NOMOVE) && pos->x == 10 && pos->y == 20) g_movedAt = bench::NowMs();
  }
  return DefWindowProcW(h, msg, w, l);
}

struct Desk {
  int others = 9;
  DWORD thread = 0;
  HANDLE ready = nullptr;
};

DWORD WINAPI WindowThread(void* data) {
  auto* desk = static_cast<Desk*>(data);
  WNDCLASSW wc{};
  wc.lpfnWndProc = BenchProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"WaitBenchWnd";
  RegisterClassW(&wc);
  for (int i = 0; i < desk->others; ++i) {
    const std::wstring title = L"Wait bench window " + std::to_wstring(i);
    CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50 + (i % 20) * 40,
                    40 + (i / 20) * 40, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  }
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the others post to it
  SetEvent(desk->ready);
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == kShowTarget) {
      if (g_target) DestroyWindow(g_target);
      g_movedAt = 0;
      g_target = CreateWindowExW(0, wc.lpszClassName, kTargetTitle, WS_OVERLAPPEDWINDOW, 600, 400, 400, 300,
                                 nullptr, nullptr, wc.hInstance, nullptr);
      g_shownAt = bench::NowMs();
      ShowWindow(g_target, SW_SHOWNOACTIVATE);
      continue;
    }
    if (m.message == kDropTarget) {
      if (g_target) DestroyWindow(g_target);
      g_target = nullptr;
      continue;
    }
    DispatchMessageW(&m);
  }
  return 0;
}

// The whole text of a small file.
std::string ReadAll(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// Wine does not tell one process the times of another, so the CPU time comes from the host:
// every Linux process of this Wine prefix (other prefixes may run the same programs at the
// same time) whose name (15 characters at most, as the kernel keeps it) is `name`, through
// Wine's Z: drive; user and system time in clock ticks of 10 ms. -1 off Wine.
double HostCpuMs(std::string name) {
  if (name.size() > 15) name.resize(15);
  char prefix[1024];
  const DWORD n = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  if (n == 0 || n >= sizeof prefix) return -1;
  const std::string mark = std::string("WINEPREFIX=") + prefix + '\0';
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &entry);
  if (find == INVALID_HANDLE_VALUE) return -1;
  double total = 0;
  do {
    if (entry.cFileName[0] < '0' || entry.cFileName[0] > '9') continue;
    const std::string folder = std::string("Z:\\proc\\") + entry.cFileName;
    const std::string stat = ReadAll(folder + "\\stat");
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || stat.substr(open + 1, close - open - 1) != name)
      continue;
    if (('\0' + ReadAll(folder + "\\environ")).find('\0' + mark) == std::string::npos) continue;
    unsigned long long utime = 0, stime = 0;
    // After the name: state, then fields 4 to 13, then utime and stime.
    if (std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                    &stime) == 2)
      total += static_cast<double>(utime + stime) * 10.0;
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return total;
}

std::string FileName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return std::string(name.begin(), name.end());  // the benchmark's programs have ASCII names
}

struct Round {
  double latencyMs = -1;
  double idleCpuMs = -1;
  double serverCpuMs = -1;  // the window server's (wineserver64) in the same time
};

Round RunOnce(const std::wstring& line, const std::string& program, const Desk& desk) {
  Round r;
  std::wstring buffer = line;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, &buffer[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return r;
  Sleep(1000);  // started and waiting
  const double cpu0 = HostCpuMs(program), server0 = HostCpuMs("wineserver64");
  Sleep(2000);
  const double cpu1 = HostCpuMs(program), server1 = HostCpuMs("wineserver64");
  if (cpu0 >= 0 && cpu1 >= 0) r.idleCpuMs = cpu1 - cpu0;
  if (server0 >= 0 && server1 >= 0) r.serverCpuMs = server1 - server0;
  g_shownAt = 0;
  PostThreadMessageW(desk.thread, kShowTarget, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0 && g_movedAt && g_shownAt)
    r.latencyMs = g_movedAt - g_shownAt;
  else
    TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  PostThreadMessageW(desk.thread, kDropTarget, 0, 0);
  Sleep(300);
  return r;
}

void Row(const char* name, const std::wstring& exe, const std::wstring& line, const Desk& desk, int rounds,
         double& median) {
  std::vector<double> latency, cpu, server;
  for (int i = 0; i < rounds; ++i) {
    const Round r = RunOnce(line, FileName(exe), desk);
    if (r.latencyMs >= 0) latency.push_back(r.latencyMs);
    if (r.idleCpuMs >= 0) cpu.push_back(r.idleCpuMs);
    if (r.serverCpuMs >= 0) server.push_back(r.serverCpuMs);
  }
  std::sort(latency.begin(), latency.end());
  median = bench::Median(latency);
  std::printf("%-10s shown -> moved: median %6.1f ms (%.1f-%.1f, %zu of %d rounds); while waiting 2 s: "
              "CPU %5.0f ms, window server %5.0f ms (medians)\n",
              name, median, latency.empty() ? -1.0 : latency.front(), latency.empty() ? -1.0 : latency.back(),
              latency.size(), rounds, bench::Median(cpu), bench::Median(server));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wait_bench.exe FENSTRA.EXE REFERENCE.EXE [windows] [rounds]\n");
    return 2;
  }
  Desk desk;
  desk.others = argc > 3 ? _wtoi(argv[3]) : 9;
  const int rounds = argc > 4 ? _wtoi(argv[4]) : 5;
  desk.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  CreateThread(nullptr, 0, WindowThread, &desk, 0, &desk.thread);
  WaitForSingleObject(desk.ready, INFINITE);
  std::printf("/wait: with %d other windows of this program beside the desktop's, %d rounds\n", desk.others, rounds);
  const std::wstring title = kTargetTitle;
  double fenstra = -1, reference = -1;
  Row("Fenstra", argv[1], L"\"" + std::wstring(argv[1]) + L"\" /title:\"" + title + L"\" /wait:30 10 20 400 300", desk,
      rounds, fenstra);
  Row("reference", argv[2], L"\"" + std::wstring(argv[2]) + L"\" \"" + title + L"\" 10 20 400 300", desk, rounds,
      reference);
  if (fenstra > 0 && reference > 0) std::printf("ratio (median latency): %.2fx\n", fenstra / reference);
  return 0;
}
