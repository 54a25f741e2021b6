// What the end-to-end drivers have in common: reading arguments, printing, finding windows in
// other processes, waiting, keys, and the command line
//   PROGRAM COMMAND ARGS... [ ; COMMAND ARGS... ]...
// Each driver is one translation unit, so everything here is inline.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kPollMs = 40;
// A window that takes this long to answer a message is not merely slow; SMTO_ABORTIFHUNG still
// gives up at once on one that is hung.
constexpr UINT kSendTimeoutMs = 20000;
constexpr size_t kTextChars = 1024;

// Bad arguments: the command's usage line is printed and the exit status is 2.
struct UsageError {
  std::string what;
};

// ---------------------------------------------------------------- text and numbers

inline std::string Hex(HWND hwnd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  return buf;
}

inline HWND ParseHwnd(const std::string& s) {
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 16);
  if (s.empty() || *end != '\0') throw UsageError{"not a window handle: " + s};
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(v));
}

inline HWND NeedWindow(const std::string& s) {
  HWND h = ParseHwnd(s);
  if (!IsWindow(h)) throw UsageError{"no such window: " + s};
  return h;
}

inline long ParseInt(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end != '\0') throw UsageError{"not a number: " + s};
  return v;
}

inline std::string Narrow(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

inline std::wstring Widen(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
  return w;
}

inline std::string Escape(const std::string& s) {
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

inline std::string RectText(const RECT& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return buf;
}

inline void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Polls cond until it holds or timeoutMs passes.
inline bool WaitFor(DWORD timeoutMs, const std::function<bool()>& cond) {
  DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

// The deadline of a wait for an event when the command line names none: long enough for a
// loaded machine, and a wait ends as soon as its event comes. The harness exports E2E_WAIT
// (seconds); 30 s without it.
inline DWORD DefaultWaitMs() {
  static const DWORD ms = [] {
    const char* s = std::getenv("E2E_WAIT");
    double v = s ? std::atof(s) : 0.0;
    return v > 0 ? static_cast<DWORD>(v * 1000) : DWORD{30000};
  }();
  return ms;
}

// WaitFor that says on stderr which wait ran out and after how long; the harness keeps these
// lines for the check that fails next. A timeout of 0 is a look, not a wait.
inline bool WaitOrSay(const std::string& what, DWORD timeoutMs, const std::function<bool()>& cond) {
  DWORD start = GetTickCount();
  if (WaitFor(timeoutMs, cond)) return true;
  if (timeoutMs > 0)
    std::fprintf(stderr, "wait ran out after %.1f s: %s\n", (GetTickCount() - start) / 1000.0, what.c_str());
  else
    std::fprintf(stderr, "not so now: %s\n", what.c_str());
  return false;
}

// ---------------------------------------------------------------- arguments

// Arguments of one command, with "--name value" options and "--name" flags taken out of the
// positional list.
struct CommandArgs {
  std::vector<std::string> pos;
  std::map<std::string, std::string> opt;

  CommandArgs(const std::vector<std::string>& raw, const std::vector<std::string>& valued,
              const std::vector<std::string>& flags, DWORD defaultTimeoutMs)
      : defaultTimeoutMs_(defaultTimeoutMs) {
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
  DWORD timeout() const { return has("--timeout") ? static_cast<DWORD>(ParseInt(get("--timeout"))) : defaultTimeoutMs_; }
  void need(size_t lo, size_t hi) const {
    if (pos.size() < lo || pos.size() > hi) throw UsageError{"wrong number of arguments"};
  }

 private:
  DWORD defaultTimeoutMs_;
};

// ---------------------------------------------------------------- windows

inline std::string ClassOf(HWND hwnd) {
  wchar_t buf[256] = {};
  GetClassNameW(hwnd, buf, 256);
  return Narrow(buf);
}

// GetWindowText of another process's window is empty under Wine; WM_GETTEXT is not.
inline std::string TextOf(HWND hwnd) {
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

inline bool SetTextOf(HWND hwnd, const std::string& text) {
  std::wstring w = Widen(text);
  DWORD_PTR res = 0;
  return SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &res) != 0;
}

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

// A plain function: a lambda does not convert to a stdcall callback in 32-bit builds.
inline BOOL CALLBACK CollectWindow(HWND h, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  return TRUE;
}

inline std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
  return all;
}

inline std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&all));
  return all;
}

inline std::vector<HWND> FindTopLevel(const Filter& f) {
  std::vector<HWND> found;
  for (HWND h : TopLevelWindows())
    if (f.matches(h)) found.push_back(h);
  return found;
}

// SetForegroundWindow, then again with our input attached to the foreground thread's: which
// of the two a foreign process may use differs between systems. The first try is short: the
// second does no harm when the first was only slow.
inline bool ForceForeground(HWND h) {
  auto isFg = [&] { return GetForegroundWindow() == h; };
  SetForegroundWindow(h);
  if (WaitFor(1000, isFg)) return true;
  HWND fg = GetForegroundWindow();
  DWORD fgThread = fg ? GetWindowThreadProcessId(fg, nullptr) : 0;
  DWORD me = GetCurrentThreadId();
  if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, TRUE);
  BringWindowToTop(h);
  SetForegroundWindow(h);
  if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, FALSE);
  return WaitOrSay("foreground " + Hex(h), DefaultWaitMs(), isFg);
}

// Memory in the process that owns a window, for messages whose arguments are pointers.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND owner, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    proc_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (proc_) mem_ = static_cast<char*>(VirtualAllocEx(proc_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  }
  ~RemoteBuffer() {
    if (mem_) VirtualFreeEx(proc_, mem_, 0, MEM_RELEASE);
    if (proc_) CloseHandle(proc_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool opened() const { return proc_ != nullptr; }
  bool ok() const { return mem_ != nullptr; }
  char* at(size_t offset) const { return mem_ + offset; }
  void write(size_t offset, const void* data, size_t n) const { WriteProcessMemory(proc_, mem_ + offset, data, n, nullptr); }
  void read(size_t offset, void* data, size_t n) const { ReadProcessMemory(proc_, mem_ + offset, data, n, nullptr); }
  void clear() const {
    std::vector<char> zeros(size_, '\0');
    write(0, zeros.data(), size_);
  }

 private:
  size_t size_;
  HANDLE proc_ = nullptr;
  char* mem_ = nullptr;
};

// ---------------------------------------------------------------- the taskbar's tooltips

// The tooltip windows of the taskbar's process: each tray icon is a tool of one of them, a
// notification balloon another.
inline std::vector<HWND> TaskbarTooltips(HWND taskbar, bool visibleOnly) {
  DWORD pid = 0;
  GetWindowThreadProcessId(taskbar, &pid);
  return FindTopLevel(Filter{TOOLTIPS_CLASSA, "", visibleOnly, pid});
}

// What ReadTool needs in the taskbar's process: the TOOLINFO and its text.
constexpr size_t kToolBufferBytes = sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t);

// Tool INDEX of a tooltip window in another process: its TOOLINFO and its text, through
// remote, a RemoteBuffer of kToolBufferBytes in that process. False when there is no such tool.
inline bool ReadTool(HWND tip, const RemoteBuffer& remote, WPARAM index, TTTOOLINFOW& ti, std::string& text) {
  ti = TTTOOLINFOW{};
  ti.cbSize = sizeof ti;
  ti.lpszText = reinterpret_cast<wchar_t*>(remote.at(sizeof ti));
  remote.clear();
  remote.write(0, &ti, sizeof ti);
  DWORD_PTR ok = 0;
  SendMessageTimeoutW(tip, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(remote.at(0)), SMTO_ABORTIFHUNG,
                      kSendTimeoutMs, &ok);
  if (!ok) return false;
  remote.read(0, &ti, sizeof ti);
  std::vector<wchar_t> w(kTextChars, L'\0');
  remote.read(sizeof ti, w.data(), (kTextChars - 1) * sizeof(wchar_t));
  text = Narrow(w.data());
  return true;
}

// A tool of the taskbar's tooltips: a tray icon's hint and where the icon is on the screen
// (Wine keeps the tool of a removed icon, with an empty rectangle; a hidden icon has one too).
struct TrayTool {
  std::string hint;
  RECT rect{};
};

// The tools of the taskbar `tray`. The taskbar lives in another process, so the TOOLINFO and
// its text buffer are put there. False when that process cannot be read.
inline bool TrayTools(HWND tray, std::vector<TrayTool>& tools) {
  tools.clear();
  RemoteBuffer remote(tray, kToolBufferBytes);
  if (!remote.opened() || !remote.ok()) return false;
  for (HWND tip : TaskbarTooltips(tray, false)) {
    // One tooltip for the whole tray, or (as Windows 11's tray has no single one either) one
    // per icon, owned by the icon's own window inside the tray.
    HWND owner = GetWindow(tip, GW_OWNER);
    if (!owner) owner = GetParent(tip);
    if (owner != tray && !IsChild(tray, owner)) continue;
    DWORD_PTR count = 0;
    SendMessageTimeoutW(tip, TTM_GETTOOLCOUNT, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &count);
    for (DWORD_PTR i = 0; i < count; ++i) {
      TTTOOLINFOW ti{};
      TrayTool t;
      if (!ReadTool(tip, remote, i, ti, t.hint)) continue;
      t.rect = ti.rect;
      MapWindowPoints(ti.hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&t.rect), 2);
      if (ti.uFlags & TTF_IDISHWND) GetWindowRect(reinterpret_cast<HWND>(ti.uId), &t.rect);
      // An icon's own window that is hidden shows no icon: as a removed one, an empty rectangle.
      if (ti.hwnd != tray && !IsWindowVisible(ti.hwnd)) SetRectEmpty(&t.rect);
      tools.push_back(std::move(t));
    }
  }
  return true;
}

// ---------------------------------------------------------------- keys

// Key names (lower case) and which keys are sent as extended ones; a driver may add its own.
struct KeyTable {
  std::map<std::string, WORD> names;
  std::set<WORD> extended;
  bool isExtended(WORD vk) const { return extended.count(vk) != 0; }
};

inline KeyTable CommonKeys() {
  KeyTable k;
  k.names = {
      {"ctrl", VK_CONTROL},  {"control", VK_CONTROL}, {"shift", VK_SHIFT},   {"alt", VK_MENU},
      {"return", VK_RETURN}, {"enter", VK_RETURN},    {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
      {"tab", VK_TAB},       {"space", VK_SPACE},     {"up", VK_UP},         {"down", VK_DOWN},
      {"left", VK_LEFT},     {"right", VK_RIGHT},     {"home", VK_HOME},     {"end", VK_END},
      {"delete", VK_DELETE}, {"backspace", VK_BACK},  {"insert", VK_INSERT}, {"pageup", VK_PRIOR},
      {"pagedown", VK_NEXT},
  };
  k.extended = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
  return k;
}

// A name from the table, a letter or digit, or F1..F24; any case.
inline WORD VirtualKeyOf(const KeyTable& keys, std::string name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = keys.names.find(name);
  if (it != keys.names.end()) return it->second;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  if (name.size() >= 2 && name[0] == 'f') {
    int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
  }
  throw UsageError{"unknown key: " + name};
}

// Ctrl or Shift still down in the system's state while no key holds them: under load the
// releases of a hotkey typed through the X server just before come late, or not at all, and a
// key sent now would arrive as Ctrl+key (which no menu item or field takes as the key). They
// are released first, as the user's fingers have been, except those in keep.
inline void ReleaseStaleModifiers(const std::vector<WORD>& keep) {
  std::vector<INPUT> up;
  for (WORD vk : {WORD{VK_CONTROL}, WORD{VK_SHIFT}}) {
    bool kept = false;
    for (WORD k : keep) kept = kept || k == vk;
    if (kept || !(GetAsyncKeyState(vk) & 0x8000)) continue;
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    up.push_back(i);
  }
  if (up.empty()) return;
  SendInput(static_cast<UINT>(up.size()), up.data(), sizeof(INPUT));
  WaitFor(DefaultWaitMs(), [] {
    return !(GetAsyncKeyState(VK_CONTROL) & 0x8000) && !(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  });
}

// A chord is keys joined by '+', e.g. ctrl+shift+F12: all go down in order, then up in reverse.
inline bool SendChord(const KeyTable& keys, const std::string& chord) {
  std::vector<WORD> vks;
  size_t start = 0;
  for (;;) {
    size_t plus = chord.find('+', start);
    vks.push_back(VirtualKeyOf(keys, chord.substr(start, plus == std::string::npos ? plus : plus - start)));
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  ReleaseStaleModifiers(vks);
  std::vector<INPUT> in;
  auto push = [&](WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (keys.isExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    in.push_back(i);
  };
  for (WORD k : vks) push(k, false);
  for (auto it = vks.rbegin(); it != vks.rend(); ++it) push(*it, true);
  bool ok = SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)) == in.size();
  Sleep(30);  // lets the target's queue take the keys in order before the next chord
  return ok;
}

// A popup menu takes keys once its thread has the foreground: a key sent before that goes to
// the window that was in front, and the menu never sees it.
inline bool WaitMenuTakesKeys(DWORD timeoutMs) {
  return WaitOrSay("a popup menu whose thread has the foreground", timeoutMs, [] {
    HWND fg = GetForegroundWindow();
    if (!fg) return false;
    DWORD fgThread = GetWindowThreadProcessId(fg, nullptr);
    for (HWND h : FindTopLevel(Filter{"#32768", "", true, 0}))
      if (GetWindowThreadProcessId(h, nullptr) == fgThread) return true;
    return false;
  });
}

// key [--menu] CHORD...: SendInput chords; with --menu, once an open popup menu takes keys.
// valued: the options with a value this driver's arguments do not already take.
template <typename ArgsType>
int KeyCommand(const KeyTable& keys, const std::vector<std::string>& raw,
               const std::vector<std::string>& valued) {
  ArgsType a(raw, valued, {"--menu"});
  a.need(1, 64);
  if (a.has("--menu") && !WaitMenuTakesKeys(a.timeout())) return 1;
  for (const auto& chord : a.pos)
    if (!SendChord(keys, chord)) return 1;
  return 0;
}

// ---------------------------------------------------------------- the command line

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
  const char* help;
};

// usage: the lines above the list of commands, each ending in a newline.
inline void PrintHelp(const char* usage, const Command* commands, size_t count) {
  std::fputs(usage, stderr);
  for (size_t i = 0; i < count; ++i) std::fprintf(stderr, "  %s\n", commands[i].help);
}

inline int RunOne(const std::vector<std::string>& words, const char* usage, const Command* commands, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Command& c = commands[i];
    if (words[0] != c.name) continue;
    try {
      return c.run(std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const UsageError& e) {
      std::fprintf(stderr, "%s: %s\nusage: %s\n", c.name, e.what.c_str(), c.help);
      return 2;
    }
  }
  std::fprintf(stderr, "unknown command: %s\n", words[0].c_str());
  PrintHelp(usage, commands, count);
  return 2;
}

// Runs the commands of argv, split at ";", in order; the status is the first failing one's.
// Exit status: 0 done, 1 the condition was not met, 2 bad usage. The arguments come in
// UTF-16 (wmain) and are UTF-8 inside, as is everything printed.
// Per-monitor DPI aware, so that every coordinate read or given is in physical pixels, as
// xdotool's are: a system that scales unaware programs would otherwise scale ours.
inline void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  // -4: DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2.
  if (!set || !set(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)))) SetProcessDPIAware();
}

template <size_t N>
int RunCommandLine(int argc, wchar_t** argv, const char* usage, const Command (&commands)[N]) {
  BecomeDpiAware();
  // A sign of life for the harness: a start that Wine let fail before this point leaves none,
  // and any command chain may then be run again, not only one that reads.
  if (const wchar_t* mark = _wgetenv(L"E2E_DRIVER_STARTED")) {
    HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  if (argc < 2) {
    PrintHelp(usage, commands, N);
    return 2;
  }
  std::vector<std::string> words;
  for (int i = 1; i <= argc; ++i) {
    if (i == argc || std::wcscmp(argv[i], L";") == 0) {
      if (words.empty()) continue;
      int rc = RunOne(words, usage, commands, N);
      if (rc != 0) return rc;
      words.clear();
    } else {
      words.push_back(Narrow(argv[i]));
    }
  }
  return 0;
}

}  // namespace e2e
