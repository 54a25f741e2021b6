// e2e_driver: acts on the windows of other programs in the same Wine desktop, as a test would.
//
//   e2e_driver COMMAND ARGS... [ ; COMMAND ARGS... ]...
//
// Commands run in order and stop at the first that fails. Exit status: 0 done, 1 the condition
// was not met (not found, timed out, wrong state), 2 bad usage. Window handles are printed and
// read as hex (0x...). Rectangles are printed as "left top width height". Texts are printed with
// CR, LF, TAB, backslash and other control bytes escaped (\r \n \t \\ \xNN) unless --out FILE
// asks for the raw bytes. Run without arguments for the list of commands.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "driver_common.h"

namespace {

using namespace e2e;

constexpr const char* kUsage = "usage: e2e_driver COMMAND ARGS... [ ; COMMAND ARGS... ]...\n";

struct Args : CommandArgs {
  Args(const std::vector<std::string>& raw, const std::vector<std::string>& valued,
       const std::vector<std::string>& flags)
      : CommandArgs(raw, valued, flags, DefaultWaitMs()) {}
};

// This driver also presses the Windows and menu keys.
const KeyTable& Keys() {
  static const KeyTable keys = [] {
    KeyTable k = CommonKeys();
    k.names["win"] = VK_LWIN;
    k.names["apps"] = VK_APPS;
    k.extended.insert({VK_LWIN, VK_APPS});
    return k;
  }();
  return keys;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Prints text escaped on stdout, or writes it raw to the file named by --out.
int EmitText(const std::string& text, const std::string& out) {
  if (out.empty()) {
    Print(Escape(text));
    return 0;
  }
  if (!WriteFileBytes(out, text)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

Filter FilterFrom(const Args& a) {
  Filter f;
  if (a.pos.size() > 0) f.cls = a.pos[0];
  if (a.pos.size() > 1) f.title = a.pos[1];
  f.visibleOnly = a.has("--visible");
  if (a.has("--pid")) f.pid = static_cast<DWORD>(ParseInt(a.get("--pid")));
  return f;
}

// The first window found, or with --all each of them.
int PrintFound(const Args& a, const std::vector<HWND>& found) {
  if (a.has("--all")) {
    for (HWND h : found) Print(Hex(h));
  } else {
    Print(Hex(found.front()));
  }
  return 0;
}

// ---------------------------------------------------------------- commands

int CmdWindows(const std::vector<std::string>& raw) {
  Args a(raw, {"--pid"}, {"--visible"});
  a.need(0, 2);
  Filter f = FilterFrom(a);
  for (HWND h : FindTopLevel(f)) {
    RECT r{};
    GetWindowRect(h, &r);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    Print(Hex(h) + "\t" + ClassOf(h) + "\t" + Escape(TextOf(h)) + "\t" + RectText(r) + "\tpid=" +
          std::to_string(pid) + "\towner=" + Hex(GetWindow(h, GW_OWNER)) +
          (IsWindowVisible(h) ? "\tvisible" : "\thidden"));
  }
  return 0;
}

int CmdFind(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout", "--pid"}, {"--visible", "--all"});
  a.need(1, 2);
  Filter f = FilterFrom(a);
  std::vector<HWND> found;
  if (!WaitOrSay("find " + f.cls + " / " + (f.title.empty() ? "-" : f.title) + (f.visibleOnly ? " --visible" : ""),
                 a.timeout(), [&] { return !(found = FindTopLevel(f)).empty(); }))
    return 1;
  return PrintFound(a, found);
}

int CmdChildren(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND parent = NeedWindow(a.pos[0]);
  HWND top = GetAncestor(parent, GA_ROOT);
  for (HWND h : ChildWindows(parent)) {
    RECT r{};
    GetWindowRect(h, &r);
    // Relative to the client area of the top-level window: the pixels a layout table names.
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    char style[32];
    std::snprintf(style, sizeof style, "0x%08lX", static_cast<unsigned long>(GetWindowLongW(h, GWL_STYLE)));
    Print(Hex(h) + "\t" + ClassOf(h) + "\tid=" + std::to_string(GetDlgCtrlID(h)) + "\t" + Escape(TextOf(h)) +
          "\t" + RectText(r) + "\tstyle=" + style + (IsWindowVisible(h) ? "\tvisible" : "\thidden") +
          (IsWindowEnabled(h) ? "\tenabled" : "\tdisabled"));
  }
  return 0;
}

// child HWND CLASS|- TEXT|- : the first descendant of that class and text.
int CmdChild(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {"--all"});
  a.need(2, 3);
  HWND parent = NeedWindow(a.pos[0]);
  Filter f;
  f.cls = a.pos[1];
  if (a.pos.size() > 2) f.title = a.pos[2];
  std::vector<HWND> found;
  if (!WaitOrSay("child of " + a.pos[0] + ": " + f.cls + " / " + (f.title.empty() ? "-" : f.title), a.timeout(), [&] {
        found.clear();
        for (HWND h : ChildWindows(parent))
          if (f.matches(h)) found.push_back(h);
        return !found.empty();
      }))
    return 1;
  return PrintFound(a, found);
}

int CmdText(const std::vector<std::string>& raw) {
  Args a(raw, {"--out"}, {});
  a.need(1, 1);
  return EmitText(TextOf(NeedWindow(a.pos[0])), a.get("--out"));
}

int CmdSetText(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  return SetTextOf(NeedWindow(a.pos[0]), a.pos[1]) ? 0 : 1;
}

// Posted, so a click that opens a modal box does not hold the driver; wait on its effect.
int CmdClick(const std::vector<std::string>& raw) {
  Args a(raw, {}, {"--sync"});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  if (a.has("--sync")) {
    DWORD_PTR res = 0;
    if (SendMessageTimeoutW(h, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &res)) return 0;
  } else if (PostMessageW(h, BM_CLICK, 0, 0)) {
    return 0;
  }
  std::fprintf(stderr, "click: %s did not take BM_CLICK (error %lu)\n", a.pos[0].c_str(), GetLastError());
  return 1;
}

int CmdRect(const std::vector<std::string>& raw) {
  Args a(raw, {}, {"--client"});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  RECT r{};
  if (a.has("--client")) {
    GetClientRect(h, &r);
  } else {
    GetWindowRect(h, &r);
  }
  Print(RectText(r));
  return 0;
}

int CmdMove(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(5, 5);
  HWND h = NeedWindow(a.pos[0]);
  int x = ParseInt(a.pos[1]), y = ParseInt(a.pos[2]), w = ParseInt(a.pos[3]), hh = ParseInt(a.pos[4]);
  if (!SetWindowPos(h, nullptr, x, y, w, hh, SWP_NOZORDER | SWP_NOACTIVATE)) return 1;
  RECT r{};
  return WaitOrSay("move " + a.pos[0] + " to " + a.pos[1] + " " + a.pos[2] + " " + a.pos[3] + " " + a.pos[4],
                   DefaultWaitMs(), [&] {
           GetWindowRect(h, &r);
           return r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == hh;
         })
             ? 0
             : 1;
}

bool MakeForeground(HWND h) {
  if (h == nullptr) {
    SetForegroundWindow(nullptr);
    return WaitOrSay("no foreground window", 1000, [] { return GetForegroundWindow() == nullptr; });
  }
  return ForceForeground(h);
}

int CmdForeground(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(0, 1);
  if (a.pos.empty()) {
    Print(Hex(GetForegroundWindow()));
    return 0;
  }
  HWND h = ParseHwnd(a.pos[0]);
  if (h && !IsWindow(h)) throw UsageError{"no such window: " + a.pos[0]};
  if (MakeForeground(h)) return 0;
  std::fprintf(stderr, "foreground: still %s\n", Hex(GetForegroundWindow()).c_str());
  return 1;
}

int CmdClose(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  return PostMessageW(NeedWindow(a.pos[0]), WM_CLOSE, 0, 0) ? 0 : 1;
}

// show HWND max|min|restore|show|hide: ShowWindow, then waits for the state to show.
// Not ShowWindowAsync: with it IsZoomed turns true before the window has its maximized rectangle.
int CmdShow(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {});
  a.need(2, 2);
  HWND h = NeedWindow(a.pos[0]);
  static const std::map<std::string, int> modes = {
      {"max", SW_MAXIMIZE}, {"min", SW_MINIMIZE}, {"restore", SW_RESTORE}, {"show", SW_SHOW}, {"hide", SW_HIDE}};
  auto it = modes.find(a.pos[1]);
  if (it == modes.end()) throw UsageError{"unknown state: " + a.pos[1]};
  int mode = it->second;
  ShowWindow(h, mode);  // its result is the previous visibility
  return WaitOrSay("show " + a.pos[0] + " " + a.pos[1], a.timeout(), [&] {
           switch (mode) {
             case SW_MAXIMIZE: return IsZoomed(h) != FALSE;
             case SW_MINIMIZE: return IsIconic(h) != FALSE;
             case SW_RESTORE: return !IsZoomed(h) && !IsIconic(h);
             case SW_HIDE: return IsWindowVisible(h) == FALSE;
             default: return IsWindowVisible(h) != FALSE;
           }
         })
             ? 0
             : 1;
}

int CmdState(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  Print(!IsWindowVisible(h) ? "hidden" : IsIconic(h) ? "minimized" : IsZoomed(h) ? "maximized" : "normal");
  return 0;
}

// kill HWND: ends the window's process at once, as a crash would; no window gets activated.
int CmdKill(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  DWORD pid = 0;
  GetWindowThreadProcessId(NeedWindow(a.pos[0]), &pid);
  HANDLE proc = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  if (!proc) return 1;
  bool ok = TerminateProcess(proc, 1) && WaitForSingleObject(proc, DefaultWaitMs()) == WAIT_OBJECT_0;
  CloseHandle(proc);
  return ok ? 0 : 1;
}

// HWND MSG [WPARAM [LPARAM]] of send and post, as numbers.
struct MessageArgs {
  HWND window;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

MessageArgs ReadMessageArgs(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 4);
  return {NeedWindow(a.pos[0]), static_cast<UINT>(ParseInt(a.pos[1])),
          a.pos.size() > 2 ? static_cast<WPARAM>(ParseInt(a.pos[2])) : 0,
          a.pos.size() > 3 ? static_cast<LPARAM>(ParseInt(a.pos[3])) : 0};
}

// send HWND MSG [WPARAM [LPARAM]]: SendMessage with numbers, prints the result.
int CmdSend(const std::vector<std::string>& raw) {
  const MessageArgs m = ReadMessageArgs(raw);
  DWORD_PTR res = 0;
  if (!SendMessageTimeoutW(m.window, m.msg, m.wp, m.lp, SMTO_ABORTIFHUNG, kSendTimeoutMs, &res)) return 1;
  Print(std::to_string(static_cast<long long>(res)));
  return 0;
}

// post HWND MSG [WPARAM [LPARAM]]: PostMessage with numbers, for messages the window may take
// long to answer.
int CmdPost(const std::vector<std::string>& raw) {
  const MessageArgs m = ReadMessageArgs(raw);
  return PostMessageW(m.window, m.msg, m.wp, m.lp) ? 0 : 1;
}

// hung HWND: waits until the system takes the window for not responding (after 5 s without
// reading its messages, on Windows as under Wine).
int CmdHung(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  if (WaitFor(a.timeout(), [&] { return IsHungAppWindow(h) != 0; })) return 0;
  std::fprintf(stderr, "hung: %s still answers\n", a.pos[0].c_str());
  return 1;
}

int CmdWaitGone(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {});
  a.need(1, 1);
  HWND h = ParseHwnd(a.pos[0]);
  return WaitOrSay("wait-gone " + a.pos[0], a.timeout(), [&] { return !IsWindow(h); }) ? 0 : 1;
}

// msgbox CAPTION: waits for a visible dialog box with that caption and gives its message text.
int CmdMsgBox(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout", "--out"}, {});
  a.need(1, 1);
  Filter f;
  f.cls = "#32770";
  f.title = a.pos[0];
  f.visibleOnly = true;
  std::vector<HWND> found;
  if (!WaitOrSay("msgbox \"" + a.pos[0] + "\"", a.timeout(), [&] { return !(found = FindTopLevel(f)).empty(); }))
    return 1;
  // The message is the static control that is not an icon; 0xFFFF is its usual id.
  HWND best = nullptr;
  for (HWND h : ChildWindows(found.front())) {
    if (ClassOf(h) != "Static") continue;
    LONG style = GetWindowLongW(h, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) continue;
    if (!best || (GetDlgCtrlID(h) & 0xFFFF) == 0xFFFF) best = h;
  }
  if (!best) {
    std::fprintf(stderr, "msgbox: no text control\n");
    return 1;
  }
  return EmitText(TextOf(best), a.get("--out"));
}

// run CMDLINE: starts a process with exactly this command line, waits, prints its exit status.
// The program gets this driver's standard handles as a redirecting shell hands them on:
// inherited, and named in STARTF_USESTDHANDLES (a GUI program's report then reaches our output).
int CmdRun(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout", "--cwd"}, {"--nowait"});
  a.need(1, 1);
  std::wstring cmd = Widen(a.pos[0]);
  std::wstring cwd = Widen(a.get("--cwd"));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  HANDLE* const slots[] = {&si.hStdInput, &si.hStdOutput, &si.hStdError};
  const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 3; ++i) {
    HANDLE h = GetStdHandle(which[i]);
    // An inheritable copy, so that our own handles stay as they are.
    if (h && h != INVALID_HANDLE_VALUE &&
        !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), slots[i], 0, TRUE, DUPLICATE_SAME_ACCESS))
      *slots[i] = nullptr;
  }
  PROCESS_INFORMATION pi{};
  BOOL started = FALSE;
  DWORD error = 0;
  // Under load Wine 8 has once, in one run of many, refused a start with an internal error
  // (1359): one more try then, said on stderr.
  for (int attempt = 0; attempt < 2 && !started; ++attempt) {
    if (attempt > 0) {
      std::fprintf(stderr, "run: CreateProcess failed, error %lu; trying once more\n", error);
      Sleep(200);
    }
    started = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr,
                             cwd.empty() ? nullptr : cwd.c_str(), &si, &pi);
    error = started ? 0 : GetLastError();
    if (!started && error != ERROR_INTERNAL_ERROR) break;
  }
  for (HANDLE* slot : slots)
    if (*slot) CloseHandle(*slot);
  if (!started) {
    std::fprintf(stderr, "run: CreateProcess failed, error %lu\n", error);
    return 1;
  }
  CloseHandle(pi.hThread);
  if (a.has("--nowait")) {
    Print("pid=" + std::to_string(pi.dwProcessId));
    CloseHandle(pi.hProcess);
    return 0;
  }
  DWORD code = 0;
  bool done = WaitForSingleObject(pi.hProcess, a.timeout()) == WAIT_OBJECT_0 && GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  if (!done) {
    std::fprintf(stderr, "wait ran out after %.1f s: run %s\n", a.timeout() / 1000.0, a.pos[0].c_str());
    return 1;
  }
  Print("exit=" + std::to_string(code));
  return 0;
}

// key [--menu] CHORD...: each CHORD is keys joined by '+', e.g. ctrl+shift+F12, Down, Return, a.
int CmdKey(const std::vector<std::string>& raw) { return KeyCommand<Args>(Keys(), raw, {"--timeout"}); }

// tray: one line per tooltip tool of the taskbar, "hint<TAB>left top width height".
// The taskbar lives in another process, so the TOOLINFO and its text buffer are put there.
// Wine keeps the tool of a removed icon with an empty rectangle: such are left out unless --all.
int CmdTray(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {"--all"});
  a.need(0, 1);
  std::string wanted = a.pos.empty() ? "" : a.pos[0];
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  if (!tray) {
    std::fprintf(stderr, "tray: no taskbar\n");
    return 1;
  }
  std::vector<std::string> lines;
  bool readable = true;
  auto collect = [&] {
    lines.clear();
    bool matched = wanted.empty();
    std::vector<TrayTool> tools;
    readable = TrayTools(tray, tools);
    for (const TrayTool& t : tools) {
      if (IsRectEmpty(&t.rect) && !a.has("--all")) continue;
      if (t.hint == wanted) matched = true;
      lines.push_back(Escape(t.hint) + "\t" + RectText(t.rect));
    }
    return matched || !readable;
  };
  bool ok = wanted.empty() ? collect() : WaitOrSay("tray icon \"" + wanted + "\"", a.timeout(), collect);
  if (!readable) {
    std::fprintf(stderr, "tray: cannot open the taskbar's process\n");
    return 1;
  }
  for (const auto& l : lines) Print(l);
  return ok ? 0 : 1;
}

BOOL CALLBACK PrintMonitor(HMONITOR m, HDC, LPRECT, LPARAM) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(m, &mi);
  Print("monitor " + RectText(mi.rcMonitor) + " work " + RectText(mi.rcWork) +
        ((mi.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : ""));
  return TRUE;
}

int CmdScreen(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(0, 0);
  Print("screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " + std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Print("workarea " + RectText(work));
  EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
  Print("desktop " + Hex(GetDesktopWindow()));
  if (HWND tray = FindWindowA("Shell_TrayWnd", nullptr)) {
    RECT r{};
    GetWindowRect(tray, &r);
    Print("taskbar " + Hex(tray) + " " + RectText(r));
  } else {
    Print("taskbar none");
  }
  return 0;
}

const Command kCommands[] = {
    {"windows", CmdWindows, "windows [CLASS|- [TITLE|-]] [--visible] [--pid N]   list top-level windows"},
    {"find", CmdFind, "find CLASS|- [TITLE|-] [--visible] [--pid N] [--all] [--timeout MS]   wait for a top-level window"},
    {"children", CmdChildren, "children HWND   list descendants: class, id, text, rect in the top window's client area"},
    {"child", CmdChild, "child HWND CLASS|- [TEXT|-] [--all] [--timeout MS]   wait for a descendant"},
    {"text", CmdText, "text HWND [--out FILE]   window text (WM_GETTEXT)"},
    {"settext", CmdSetText, "settext HWND TEXT   WM_SETTEXT"},
    {"click", CmdClick, "click HWND [--sync]   BM_CLICK (posted unless --sync)"},
    {"rect", CmdRect, "rect HWND [--client]   left top width height"},
    {"move", CmdMove, "move HWND X Y W H   move and size, wait until done"},
    {"foreground", CmdForeground, "foreground [HWND|0]   print, or make HWND (0: none) the foreground window"},
    {"close", CmdClose, "close HWND   post WM_CLOSE"},
    {"show", CmdShow, "show HWND max|min|restore|show|hide [--timeout MS]   ShowWindow, wait for the state"},
    {"state", CmdState, "state HWND   normal, maximized, minimized or hidden"},
    {"kill", CmdKill, "kill HWND   terminate the window's process (as a crash would)"},
    {"send", CmdSend, "send HWND MSG [WPARAM [LPARAM]]   SendMessage with numbers, print the result"},
    {"post", CmdPost, "post HWND MSG [WPARAM [LPARAM]]   PostMessage with numbers"},
    {"hung", CmdHung, "hung HWND [--timeout MS]   wait until the system takes the window for not responding"},
    {"wait-gone", CmdWaitGone, "wait-gone HWND [--timeout MS]   wait until the window is destroyed"},
    {"msgbox", CmdMsgBox, "msgbox CAPTION [--out FILE] [--timeout MS]   wait for a message box, give its text"},
    {"run", CmdRun, "run CMDLINE [--cwd DIR] [--timeout MS] [--nowait]   CreateProcess, print exit=N (or pid=N)"},
    {"key", CmdKey,
     "key [--menu [--timeout MS]] CHORD...   SendInput chords such as ctrl+shift+F12 Down Return;"
     " --menu: once an open popup menu takes keys"},
    {"tray", CmdTray, "tray [HINT] [--timeout MS] [--all]   list shown tray icons (hint, rect); with HINT wait for it"},
    {"screen", CmdScreen, "screen   screen size, work area, monitors, taskbar"},
};

}  // namespace

int wmain(int argc, wchar_t** argv) { return RunCommandLine(argc, argv, kUsage, kCommands); }
