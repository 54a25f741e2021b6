// Larkspan's start, from CreateProcess to its icon shown in the notification area, against a
// minimal tray program written for the benchmark (minimal_tray.exe), and Larkspan's private
// memory with menus of 20, 2,000 and 10,000 items (every tenth a submenu of the next nine),
// idle after the start and again after the launcher menu opened once (a click on the icon,
// then Esc), and the time the settings window then takes to open (median of 3). Prints figures; asserts
// nothing.
//
//   tray_bench.exe [ROUNDS]   median of ROUNDS starts (7 unless told)
//
// BENCH_DIR is the build folder (build/win64) as a unix path; bench/win/run.sh sets it.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "../../tests/e2e/driver_common.h"

namespace {

std::wstring Wide(const std::string& s) {
  std::wstring w(s.size(), L'\0');
  for (size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
  return w;
}

// A unix path as Wine's drive Z: shows it.
std::wstring FromUnix(const std::string& path) {
  std::wstring w = L"Z:" + Wide(path);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

bool TrayIconShown(const std::string& hint) {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  std::vector<e2e::TrayTool> tools;
  if (!tray || !e2e::TrayTools(tray, tools)) return false;
  for (const e2e::TrayTool& t : tools)
    if (t.hint == hint && !IsRectEmpty(&t.rect)) return true;
  return false;
}

HWND WindowOf(DWORD pid, const wchar_t* cls, bool visible) {
  for (HWND h = FindWindowExW(nullptr, nullptr, cls, nullptr); h; h = FindWindowExW(nullptr, h, cls, nullptr)) {
    DWORD p = 0;
    GetWindowThreadProcessId(h, &p);
    if (p == pid && (!visible || IsWindowVisible(h))) return h;
  }
  return nullptr;
}

template <class F>
bool WaitUntil(double ms, F done) {
  const double end = bench::NowMs() + ms;
  while (bench::NowMs() < end) {
    if (done()) return true;
    Sleep(1);
  }
  return done();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadSmall(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string text(8192, '\0');
  DWORD got = 0;
  ReadFile(f, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
  CloseHandle(f);
  text.resize(got);
  return text;
}

// The private memory of the process whose command line holds `exe` (lower case): the
// anonymous resident memory the system's process table gives for it (RssAnon). The Wine this
// runs on gives no private figure through GetProcessMemoryInfo; -1 when it is not found.
double PrivateMB(const std::string& exe) {
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &fd);
  if (find == INVALID_HANDLE_VALUE) return -1;
  double mb = -1;
  do {
    if (fd.cFileName[0] < L'0' || fd.cFileName[0] > L'9') continue;
    const std::wstring dir = std::wstring(L"Z:\\proc\\") + fd.cFileName;
    const std::string cmdline = Lower(ReadSmall(dir + L"\\cmdline"));
    if (cmdline.find(exe) == std::string::npos) continue;
    const std::string status = ReadSmall(dir + L"\\status");
    const size_t at = status.find("RssAnon:");
    if (at != std::string::npos) mb = std::atof(status.c_str() + at + 8) / 1024.0;
    break;
  } while (FindNextFileW(find, &fd));
  FindClose(find);
  return mb;
}

struct Started {
  PROCESS_INFORMATION pi{};
  double ms = -1;  // to the icon shown; -1 when it did not show within 30 s
};

Started Start(const std::wstring& exe, const std::string& hint) {
  Started s;
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  const double t0 = bench::NowMs();
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &s.pi)) {
    std::fprintf(stderr, "tray_bench: cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
    return s;
  }
  if (WaitUntil(30000, [&] { return TrayIconShown(hint); })) s.ms = bench::NowMs() - t0;
  else std::fprintf(stderr, "tray_bench: no tray icon \"%s\" within 30 s\n", hint.c_str());
  return s;
}

void Stop(Started& s, const wchar_t* windowClass) {
  if (!s.pi.hProcess) return;
  if (HWND w = WindowOf(s.pi.dwProcessId, windowClass, false)) PostMessageW(w, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(s.pi.hProcess, 10000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "tray_bench: %ls did not end on WM_CLOSE; terminated\n", windowClass);
    TerminateProcess(s.pi.hProcess, 1);
    WaitForSingleObject(s.pi.hProcess, 10000);
  }
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);
  s.pi = {};
  // The taskbar takes the old icon away before the next start looks for a new one.
  Sleep(300);
}

// A Larkspan of its own in C:\larkbench\N with a menu of `items` items and no hotkey.
std::wstring LarkspanWith(const std::wstring& larkspan, int items) {
  const std::wstring dir = L"C:\\larkbench\\" + std::to_wstring(items);
  CreateDirectoryW(L"C:\\larkbench", nullptr);
  CreateDirectoryW(dir.c_str(), nullptr);
  const std::wstring exe = dir + L"\\Larkspan.exe";
  CopyFileW(larkspan.c_str(), exe.c_str(), FALSE);
  std::string ini = "[Dat]\r\nKey=0\r\nCnt=" + std::to_string(items) + "\r\n";
  for (int i = 0; i < items; ++i) {
    ini += "[" + std::to_string(i) + "]\r\n";
    if (i % 10 == 0) {
      ini += "Tit=Group " + std::to_string(i) + "\r\nArt=2\r\nIco=\r\nIdx=0\r\n";
    } else {
      ini += "Tit=#|Item " + std::to_string(i) + "\r\nArt=0\r\nPrg=C:\\Programs\\App" + std::to_string(i) +
             "\\app.exe\r\nPar=\r\nDir=\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
    }
  }
  HANDLE f = CreateFileW((dir + L"\\Larkspan.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(f, ini.data(), static_cast<DWORD>(ini.size()), &written, nullptr);
  CloseHandle(f);
  return exe;
}

// Opens the launcher menu as a click on the icon does (a version-4 NIN_SELECT at 700,400),
// waits until it shows, closes it with Esc.
bool OpenMenuOnce(DWORD pid) {
  HWND tray = WindowOf(pid, L"LarkspanTrayWindow", false);
  if (!tray) return false;
  PostMessageW(tray, 0x8001, MAKEWPARAM(700, 400), MAKELPARAM(NIN_SELECT, 1));
  if (!WaitUntil(30000, [&] { return WindowOf(pid, L"#32768", true) != nullptr; })) return false;
  Sleep(500);  // drawn, and its icons looked at
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  return WaitUntil(10000, [&] { return WindowOf(pid, L"#32768", true) == nullptr; });
}

// "&Settings" of the tray menu (its first command) to the window shown and done opening; the
// window is closed again (Cancel). -1 when it does not show.
double OpenSettings(DWORD pid) {
  HWND tray = WindowOf(pid, L"LarkspanTrayWindow", false);
  HWND form = WindowOf(pid, L"TForm1", false);
  if (!tray || !form) return -1;
  constexpr UINT kCommand = WM_APP + 2;
  const double t0 = bench::NowMs();
  PostMessageW(tray, kCommand, 1, 0);
  if (!WaitUntil(30000, [&] { return IsWindowVisible(form) != FALSE; })) return -1;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);  // Open has returned
  const double ms = bench::NowMs() - t0;
  PostMessageW(form, WM_CLOSE, 0, 0);
  WaitUntil(30000, [&] { return !IsWindowVisible(form); });
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const char* buildDir = std::getenv("BENCH_DIR");
  if (!buildDir) {
    std::fprintf(stderr, "tray_bench: BENCH_DIR (the unix path of build/win64) is not set; run it by bench/win/run.sh\n");
    return 2;
  }
  // BENCH_LARKSPAN: another build's Larkspan.exe (a unix path) in place of this one, to compare.
  const char* other = std::getenv("BENCH_LARKSPAN");
  const std::wstring larkspan =
      FromUnix(other ? std::string(other) : std::string(buildDir) + "/launcher/win/Larkspan.exe");
  const std::wstring minimal = FromUnix(std::string(buildDir) + "/bench/win/minimal_tray.exe");
  const std::wstring small = LarkspanWith(larkspan, 20);

  // One start of each first: the system's files are then in the cache for both.
  std::vector<double> larkStarts, minimalStarts, minimalMemory;
  for (int r = 0; r <= rounds; ++r) {
    Started m = Start(minimal, "Bench tray");
    if (r > 0 && m.ms >= 0) minimalStarts.push_back(m.ms);
    Sleep(300);
    if (r > 0) minimalMemory.push_back(PrivateMB("minimal_tray.exe"));
    Stop(m, L"BenchMinimalTray");
    Started l = Start(small, "Larkspan 3.1");
    if (r > 0 && l.ms >= 0) larkStarts.push_back(l.ms);
    Stop(l, L"LarkspanTrayWindow");
  }
  if (larkStarts.empty() || minimalStarts.empty()) return 1;
  const double lark = bench::Median(larkStarts), floor = bench::Median(minimalStarts);
  std::printf("Start to tray icon, median of %d: Larkspan (20 items) %.0f ms, minimal tray program %.0f ms,"
              " ratio %.2f (target <= 1.3)\n\n", rounds, lark, floor, lark / floor);

  const double floorMemory = bench::Median(minimalMemory);
  std::printf("Private memory (MB; the minimal tray program: %.1f)\n\n", floorMemory);
  std::printf("| items | idle | after the menu opened once | after / minimal program | kB per item after |"
              " settings window open (ms) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  double base = 0;
  for (int items : {20, 2000, 10000}) {
    const std::wstring exe = items == 20 ? small : LarkspanWith(larkspan, items);
    Started l = Start(exe, "Larkspan 3.1");
    if (l.ms < 0) return 1;
    Sleep(1000);
    const std::string name = "larkbench\\" + std::to_string(items) + "\\larkspan.exe";
    const double idle = PrivateMB(name);
    const bool opened = OpenMenuOnce(l.pi.dwProcessId);
    Sleep(1000);
    const double after = PrivateMB(name);
    std::vector<double> opens;
    for (int n = 0; n < 3; ++n) opens.push_back(OpenSettings(l.pi.dwProcessId));
    const double settings = bench::Median(opens);
    Stop(l, L"LarkspanTrayWindow");
    if (!opened) std::fprintf(stderr, "tray_bench: the menu of %d items did not open and close\n", items);
    if (items == 20) base = after;
    std::printf("| %d | %.1f | %.1f | %.1f | %.2f | %.0f |\n", items, idle, after, after / floorMemory,
                items == 20 ? 0.0 : (after - base) * 1024.0 / (items - 20), settings);
  }
  return 0;
}
