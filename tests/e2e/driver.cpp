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

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDefaultTimeoutMs = 10000;
constexpr DWORD kPollMs = 40;
constexpr UINT kSendTimeoutMs = 5000;

struct UsageError {
  std::string what;
};

// ---------------------------------------------------------------- small helpers

std::string Hex(HWND hwnd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  return buf;
}

HWND ParseHwnd(const std::string& s) {
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 16);
  if (s.empty() || *end != '\0') throw UsageError{"not a window handle: " + s};
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(v));
}

long ParseInt(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end != '\0') throw UsageError{"not a number: " + s};
  return v;
}

std::string Narrow(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

std::wstring Widen(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
  return w;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 32 || c == 127) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string ClassOf(HWND hwnd) {
  char buf[256] = {};
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

// GetWindowText of another process's window is empty under Wine; WM_GETTEXT is not.
std::string TextOf(HWND hwnd) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &len)) return {};
  std::wstring w(len + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(&w[0]), SMTO_ABORTIFHUNG,
                           kSendTimeoutMs, &got))
    return {};
  w.resize(got);
  return Narrow(w);
}

std::string RectText(const RECT& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return buf;
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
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

// Polls cond until it holds or timeoutMs passes.
bool WaitFor(DWORD timeoutMs, const std::function<bool()>& cond) {
  DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

// Arguments of one command, with "--name value" options taken out of the positional list.
struct Args {
  std::vector<std::string> pos;
  std::map<std::string, std::string> opt;

  Args(const std::vector<std::string>& raw, const std::vector<std::string>& valued,
       const std::vector<std::string>& flags) {
    for (size_t i = 0; i < raw.size(); ++i) {
      const std::string& a = raw[i];
      bool done = false;
      for (const auto& v : valued)
        if (a == v) {
          if (i + 1 >= raw.size()) throw UsageError{a + " needs a value"};
          opt[a] = raw[++i];
          done = true;
        }
      for (const auto& f : flags)
        if (a == f) {
          opt[a] = "1";
          done = true;
        }
      if (!done) pos.push_back(a);
    }
  }
  bool has(const std::string& k) const { return opt.count(k) != 0; }
  std::string get(const std::string& k, const std::string& def = {}) const {
    auto it = opt.find(k);
    return it == opt.end() ? def : it->second;
  }
  DWORD timeout() const { return has("--timeout") ? static_cast<DWORD>(ParseInt(get("--timeout"))) : kDefaultTimeoutMs; }
  void need(size_t lo, size_t hi) const {
    if (pos.size() < lo || pos.size() > hi) throw UsageError{"wrong number of arguments"};
  }
};

// ---------------------------------------------------------------- window queries

struct Filter {
  std::string cls;    // "" or "-" matches any
  std::string title;  // "" or "-" matches any
  bool visibleOnly = false;
  DWORD pid = 0;
  bool matches(HWND h) const {
    if (visibleOnly && !IsWindowVisible(h)) return false;
    if (pid) {
      DWORD p = 0;
      GetWindowThreadProcessId(h, &p);
      if (p != pid) return false;
    }
    if (!cls.empty() && cls != "-" && ClassOf(h) != cls) return false;
    if (!title.empty() && title != "-" && TextOf(h) != title) return false;
    return true;
  }
};

// Plain functions: a lambda does not convert to a stdcall callback in 32-bit builds.
BOOL CALLBACK CollectWindow(HWND h, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  return TRUE;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
  return all;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&all));
  return all;
}

std::vector<HWND> FindTopLevel(const Filter& f) {
  std::vector<HWND> found;
  for (HWND h : TopLevelWindows())
    if (f.matches(h)) found.push_back(h);
  return found;
}

Filter FilterFrom(const Args& a) {
  Filter f;
  if (a.pos.size() > 0) f.cls = a.pos[0];
  if (a.pos.size() > 1) f.title = a.pos[1];
  f.visibleOnly = a.has("--visible");
  if (a.has("--pid")) f.pid = static_cast<DWORD>(ParseInt(a.get("--pid")));
  return f;
}

HWND NeedWindow(const std::string& s) {
  HWND h = ParseHwnd(s);
  if (!IsWindow(h)) throw UsageError{"no such window: " + s};
  return h;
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
  if (!WaitFor(a.timeout(), [&] { return !(found = FindTopLevel(f)).empty(); })) {
    std::fprintf(stderr, "find: no window %s / %s\n", f.cls.c_str(), f.title.c_str());
    return 1;
  }
  if (a.has("--all")) {
    for (HWND h : found) Print(Hex(h));
  } else {
    Print(Hex(found.front()));
  }
  return 0;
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
  if (!WaitFor(a.timeout(), [&] {
        found.clear();
        for (HWND h : ChildWindows(parent))
          if (f.matches(h)) found.push_back(h);
        return !found.empty();
      })) {
    std::fprintf(stderr, "child: none of %s / %s\n", f.cls.c_str(), f.title.c_str());
    return 1;
  }
  if (a.has("--all")) {
    for (HWND h : found) Print(Hex(h));
  } else {
    Print(Hex(found.front()));
  }
  return 0;
}

int CmdText(const std::vector<std::string>& raw) {
  Args a(raw, {"--out"}, {});
  a.need(1, 1);
  return EmitText(TextOf(NeedWindow(a.pos[0])), a.get("--out"));
}

int CmdSetText(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND h = NeedWindow(a.pos[0]);
  std::wstring w = Widen(a.pos[1]);
  DWORD_PTR res = 0;
  if (!SendMessageTimeoutW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &res))
    return 1;
  return 0;
}

// Posted, so a click that opens a modal box does not hold the driver; wait on its effect.
int CmdClick(const std::vector<std::string>& raw) {
  Args a(raw, {}, {"--sync"});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  if (a.has("--sync")) {
    DWORD_PTR res = 0;
    return SendMessageTimeoutW(h, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &res) ? 0 : 1;
  }
  return PostMessageW(h, BM_CLICK, 0, 0) ? 0 : 1;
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
  return WaitFor(kDefaultTimeoutMs, [&] {
           GetWindowRect(h, &r);
           return r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == hh;
         })
             ? 0
             : 1;
}

// Several ways, since which one a foreign process may use differs between systems.
bool MakeForeground(HWND h) {
  auto isFg = [&] { return GetForegroundWindow() == h; };
  if (h == nullptr) {
    SetForegroundWindow(nullptr);
    return WaitFor(1000, [] { return GetForegroundWindow() == nullptr; });
  }
  SetForegroundWindow(h);
  if (WaitFor(1000, isFg)) return true;
  HWND fg = GetForegroundWindow();
  DWORD fgThread = fg ? GetWindowThreadProcessId(fg, nullptr) : 0;
  DWORD me = GetCurrentThreadId();
  if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, TRUE);
  BringWindowToTop(h);
  SetForegroundWindow(h);
  if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, FALSE);
  return WaitFor(2000, isFg);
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
  return WaitFor(a.timeout(), [&] {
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
  bool ok = TerminateProcess(proc, 1) && WaitForSingleObject(proc, kDefaultTimeoutMs) == WAIT_OBJECT_0;
  CloseHandle(proc);
  return ok ? 0 : 1;
}

// send HWND MSG [WPARAM [LPARAM]]: SendMessage with numbers, prints the result.
int CmdSend(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 4);
  HWND h = NeedWindow(a.pos[0]);
  UINT msg = static_cast<UINT>(ParseInt(a.pos[1]));
  WPARAM wp = a.pos.size() > 2 ? static_cast<WPARAM>(ParseInt(a.pos[2])) : 0;
  LPARAM lp = a.pos.size() > 3 ? static_cast<LPARAM>(ParseInt(a.pos[3])) : 0;
  DWORD_PTR res = 0;
  if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, kSendTimeoutMs, &res)) return 1;
  Print(std::to_string(static_cast<long long>(res)));
  return 0;
}

int CmdWaitGone(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout"}, {});
  a.need(1, 1);
  HWND h = ParseHwnd(a.pos[0]);
  if (WaitFor(a.timeout(), [&] { return !IsWindow(h); })) return 0;
  std::fprintf(stderr, "wait-gone: %s still there\n", a.pos[0].c_str());
  return 1;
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
  if (!WaitFor(a.timeout(), [&] { return !(found = FindTopLevel(f)).empty(); })) {
    std::fprintf(stderr, "msgbox: no box \"%s\"\n", a.pos[0].c_str());
    return 1;
  }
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
int CmdRun(const std::vector<std::string>& raw) {
  Args a(raw, {"--timeout", "--cwd"}, {"--nowait"});
  a.need(1, 1);
  std::string cmd = a.pos[0];
  std::string cwd = a.get("--cwd");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, cwd.empty() ? nullptr : cwd.c_str(), &si,
                      &pi)) {
    std::fprintf(stderr, "run: CreateProcess failed, error %lu\n", GetLastError());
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
    std::fprintf(stderr, "run: still running after %lu ms\n", a.timeout());
    return 1;
  }
  Print("exit=" + std::to_string(code));
  return 0;
}

// key SPEC...: each SPEC is keys joined by '+', e.g. ctrl+shift+F12, Down, Return, a.
WORD VirtualKeyOf(std::string name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, WORD> named = {
      {"ctrl", VK_CONTROL}, {"control", VK_CONTROL}, {"shift", VK_SHIFT},   {"alt", VK_MENU},
      {"win", VK_LWIN},     {"return", VK_RETURN},   {"enter", VK_RETURN},  {"escape", VK_ESCAPE},
      {"esc", VK_ESCAPE},   {"tab", VK_TAB},         {"space", VK_SPACE},   {"up", VK_UP},
      {"down", VK_DOWN},    {"left", VK_LEFT},       {"right", VK_RIGHT},   {"home", VK_HOME},
      {"end", VK_END},      {"delete", VK_DELETE},   {"backspace", VK_BACK}, {"insert", VK_INSERT},
      {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT},   {"apps", VK_APPS},
  };
  auto it = named.find(name);
  if (it != named.end()) return it->second;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  if (name.size() >= 2 && name[0] == 'f') {
    int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
  }
  throw UsageError{"unknown key: " + name};
}

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_APPS: case VK_LWIN:
      return true;
    default:
      return false;
  }
}

int CmdKey(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 64);
  for (const auto& spec : a.pos) {
    std::vector<WORD> keys;
    size_t start = 0;
    for (;;) {
      size_t plus = spec.find('+', start);
      keys.push_back(VirtualKeyOf(spec.substr(start, plus == std::string::npos ? plus : plus - start)));
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    std::vector<INPUT> in;
    auto push = [&](WORD vk, bool up) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = vk;
      i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
      i.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
      in.push_back(i);
    };
    for (WORD k : keys) push(k, false);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) push(*it, true);
    if (SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)) != in.size()) return 1;
    Sleep(30);  // lets the target's queue take the keys in order before the next chord
  }
  return 0;
}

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
  DWORD pid = 0;
  GetWindowThreadProcessId(tray, &pid);
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!proc) {
    std::fprintf(stderr, "tray: cannot open the taskbar's process\n");
    return 1;
  }
  constexpr size_t kTextChars = 1024;
  const size_t size = sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t);
  auto* remote = static_cast<char*>(VirtualAllocEx(proc, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  if (!remote) {
    CloseHandle(proc);
    return 1;
  }
  std::vector<std::string> lines;
  auto collect = [&] {
    lines.clear();
    bool matched = wanted.empty();
    for (HWND tip : FindTopLevel(Filter{TOOLTIPS_CLASSA, "", false, pid})) {
      if (GetWindow(tip, GW_OWNER) != tray && GetParent(tip) != tray) continue;
      DWORD_PTR count = 0;
      SendMessageTimeoutW(tip, TTM_GETTOOLCOUNT, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &count);
      for (DWORD_PTR i = 0; i < count; ++i) {
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        ti.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof ti);
        std::vector<wchar_t> zeros(kTextChars, L'\0');
        WriteProcessMemory(proc, remote, &ti, sizeof ti, nullptr);
        WriteProcessMemory(proc, remote + sizeof ti, zeros.data(), kTextChars * sizeof(wchar_t), nullptr);
        DWORD_PTR ok = 0;
        SendMessageTimeoutW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                            kSendTimeoutMs, &ok);
        if (!ok) continue;
        ReadProcessMemory(proc, remote, &ti, sizeof ti, nullptr);
        std::vector<wchar_t> text(kTextChars, L'\0');
        ReadProcessMemory(proc, remote + sizeof ti, text.data(), (kTextChars - 1) * sizeof(wchar_t), nullptr);
        RECT r = ti.rect;
        MapWindowPoints(ti.hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        std::string hint = Narrow(text.data());
        if (IsRectEmpty(&r) && !a.has("--all")) continue;
        if (hint == wanted) matched = true;
        lines.push_back(Escape(hint) + "\t" + RectText(r));
      }
    }
    return matched;
  };
  bool ok = WaitFor(wanted.empty() ? 0 : a.timeout(), collect);
  VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
  CloseHandle(proc);
  for (const auto& l : lines) Print(l);
  if (!ok) std::fprintf(stderr, "tray: no icon \"%s\"\n", wanted.c_str());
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

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
  const char* help;
};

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
    {"wait-gone", CmdWaitGone, "wait-gone HWND [--timeout MS]   wait until the window is destroyed"},
    {"msgbox", CmdMsgBox, "msgbox CAPTION [--out FILE] [--timeout MS]   wait for a message box, give its text"},
    {"run", CmdRun, "run CMDLINE [--cwd DIR] [--timeout MS] [--nowait]   CreateProcess, print exit=N (or pid=N)"},
    {"key", CmdKey, "key SPEC...   SendInput chords such as ctrl+shift+F12 Down Return"},
    {"tray", CmdTray, "tray [HINT] [--timeout MS] [--all]   list shown tray icons (hint, rect); with HINT wait for it"},
    {"screen", CmdScreen, "screen   screen size, work area, monitors, taskbar"},
};

void PrintHelp() {
  std::fprintf(stderr, "usage: e2e_driver COMMAND ARGS... [ ; COMMAND ARGS... ]...\n");
  for (const auto& c : kCommands) std::fprintf(stderr, "  %s\n", c.help);
}

int RunOne(const std::vector<std::string>& words) {
  for (const auto& c : kCommands) {
    if (words[0] != c.name) continue;
    try {
      return c.run(std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const UsageError& e) {
      std::fprintf(stderr, "%s: %s\nusage: %s\n", c.name, e.what.c_str(), c.help);
      return 2;
    }
  }
  std::fprintf(stderr, "unknown command: %s\n", words[0].c_str());
  PrintHelp();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp();
    return 2;
  }
  std::vector<std::string> words;
  for (int i = 1; i <= argc; ++i) {
    if (i == argc || std::strcmp(argv[i], ";") == 0) {
      if (words.empty()) continue;
      int rc = RunOne(words);
      if (rc != 0) return rc;
      words.clear();
    } else {
      words.push_back(argv[i]);
    }
  }
  return 0;
}
