// e2e_lark_driver: what the launcher's settings window needs beyond e2e_driver: tree view
// items, drop-down boxes, the hotkey field, check boxes, the keyboard focus, typed text, mouse
// clicks and the file dialogs, read and driven from another process as a user would. The
// files a scenario sets up (shortcuts, drops) are e2e_lark_fixture's.
//
//   e2e_lark_driver COMMAND ARGS... [ ; COMMAND ARGS... ]...
//
// Same conventions as e2e_driver: commands run in order and stop at the first that fails;
// exit status 0 done, 1 not found, timed out or not as expected, 2 bad usage; handles in hex;
// texts escaped (\r \n \t \\ \xNN). A reading command given --expect TEXT polls until its output
// is TEXT (or --timeout MS passes, by default E2E_WAIT or 30 s) and prints what it read last.
// Run without arguments for the list of commands.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../driver_common.h"

namespace {

using namespace e2e;

constexpr const char* kUsage =
    "usage: e2e_lark_driver COMMAND ARGS... [ ; COMMAND ARGS... ]...\n"
    "reading commands take --expect TEXT [--timeout MS]: wait until they read TEXT\n";

// Every command takes --timeout MS and --expect TEXT.
struct Args : CommandArgs {
  Args(const std::vector<std::string>& raw, std::vector<std::string> valued, const std::vector<std::string>& flags)
      : CommandArgs(raw, WithWaitOptions(std::move(valued)), flags, DefaultWaitMs()) {}

 private:
  static std::vector<std::string> WithWaitOptions(std::vector<std::string> valued) {
    valued.push_back("--timeout");
    valued.push_back("--expect");
    return valued;
  }
};

const KeyTable& Keys() {
  static const KeyTable keys = CommonKeys();
  return keys;
}

LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR res = 0;
  if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, kSendTimeoutMs, &res)) return -1;
  return static_cast<LRESULT>(res);
}

// Prints what read() gives; with --expect, first polls until it gives exactly that.
int Report(const Args& a, const std::function<std::string()>& read) {
  std::string got = read();
  if (!a.has("--expect")) {
    Print(got);
    return 0;
  }
  const std::string want = a.get("--expect");
  bool ok = WaitOrSay("--expect " + want, a.timeout(), [&] { return (got = read()) == want; });
  Print(got);
  if (!ok) std::fprintf(stderr, "read last: %s\n", got.c_str());
  return ok ? 0 : 1;
}

// The commands that read through a window's process memory cannot go on without it.
void NeedMemory(const RemoteBuffer& remote) {
  if (!remote.ok()) throw UsageError{"cannot reach the memory of the window's process"};
}

// ---------------------------------------------------------------- input

// The pointer is put in place and seen there before the button goes down: under Wine a move
// sent with the click may be taken after it.
bool SendMouseClick(POINT pt) {
  SetCursorPos(pt.x, pt.y);
  POINT now{};
  if (!WaitOrSay("the pointer at " + std::to_string(pt.x) + "," + std::to_string(pt.y), DefaultWaitMs(),
                 [&] { return GetCursorPos(&now) && now.x == pt.x && now.y == pt.y; }))
    return false;
  Sleep(50);
  // Absolute coordinates are in 0..65535 across the primary screen.
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  INPUT in[2] = {};
  for (auto& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = MulDiv(pt.x, 65535, sw - 1);
    i.mi.dy = MulDiv(pt.y, 65535, sh - 1);
  }
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  bool ok = SendInput(2, in, sizeof(INPUT)) == 2;
  Sleep(50);
  return ok;
}

// cursor: where the system has the pointer, "x y"; with --expect, once it is there.
int CmdCursor(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(0, 0);
  return Report(a, [] {
    POINT pt{};
    GetCursorPos(&pt);
    return std::to_string(pt.x) + " " + std::to_string(pt.y);
  });
}

POINT CentreOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---------------------------------------------------------------- focus

HWND FocusOf(HWND anyWindowOfThread) {
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(anyWindowOfThread, nullptr), &gti)) return nullptr;
  return gti.hwndFocus;
}

bool MakeForeground(HWND top) { return GetForegroundWindow() == top || ForceForeground(top); }

// ---------------------------------------------------------------- tree view

struct TreeItem {
  HTREEITEM item;
  std::string text;
  int depth;
  bool selected;
  bool expanded;
};

HTREEITEM NextItem(HWND tree, HTREEITEM from, UINT how) {
  return reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

std::vector<TreeItem> ReadTree(HWND tree) {
  RemoteBuffer remote(tree, sizeof(TVITEMW) + kTextChars * sizeof(wchar_t));
  NeedMemory(remote);
  std::vector<TreeItem> items;
  HTREEITEM caret = NextItem(tree, nullptr, TVGN_CARET);
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM first, int depth) {
    for (HTREEITEM h = first; h; h = NextItem(tree, h, TVGN_NEXT)) {
      TVITEMW it{};
      it.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE;
      it.hItem = h;
      it.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
      it.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof it));
      it.cchTextMax = static_cast<int>(kTextChars);
      remote.clear();
      remote.write(0, &it, sizeof it);
      TreeItem t{h, {}, depth, h == caret, false};
      if (Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.at(0))) > 0) {
        remote.read(0, &it, sizeof it);
        std::vector<wchar_t> text(kTextChars, L'\0');
        remote.read(sizeof it, text.data(), (kTextChars - 1) * sizeof(wchar_t));
        t.text = Narrow(text.data());
        t.expanded = (it.state & TVIS_EXPANDED) != 0;
      }
      items.push_back(t);
      walk(NextItem(tree, h, TVGN_CHILD), depth + 1);
    }
  };
  walk(NextItem(tree, nullptr, TVGN_ROOT), 0);
  return items;
}

// Tools(Editor,Viewer),Games: items in order, children in brackets.
std::string Shape(const std::vector<TreeItem>& items) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const TreeItem& t = items[i];
    if (i > 0) {
      if (t.depth > depth) out += "(";
      for (int d = depth; d > t.depth; --d) out += ")";
      if (t.depth <= depth) out += ",";
    }
    out += t.text;
    depth = t.depth;
  }
  for (; depth > 0; --depth) out += ")";
  return out;
}

std::string PathOf(const std::vector<TreeItem>& items, size_t index) {
  std::vector<std::string> parts;
  int depth = items[index].depth;
  parts.push_back(items[index].text);
  for (size_t i = index; i-- > 0;)
    if (items[i].depth < depth) {
      depth = items[i].depth;
      parts.insert(parts.begin(), items[i].text);
    }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

HTREEITEM FindByPath(const std::vector<TreeItem>& items, const std::string& path) {
  for (size_t i = 0; i < items.size(); ++i)
    if (PathOf(items, i) == path) return items[i].item;
  return nullptr;
}

int CmdTree(const std::vector<std::string>& raw) {
  Args a(raw, {}, {"--shape"});
  a.need(1, 1);
  HWND tree = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    auto items = ReadTree(tree);
    if (a.has("--shape")) return Shape(items);
    std::string out;
    for (const auto& t : items) {
      if (!out.empty()) out += "\n";
      out += std::string(static_cast<size_t>(t.depth) * 2, ' ') + Escape(t.text) + (t.expanded ? " [open]" : "") +
             (t.selected ? " [selected]" : "");
    }
    return out;
  });
}

int CmdTreeSelected(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND tree = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    auto items = ReadTree(tree);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].selected) return PathOf(items, i);
    return std::string("(none)");
  });
}

// The selection change notifies the tree's parent inside this call, as a click would.
int CmdTreeSelect(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND tree = NeedWindow(a.pos[0]);
  HTREEITEM item = FindByPath(ReadTree(tree), a.pos[1]);
  if (!item) {
    std::fprintf(stderr, "tree-select: no item %s\n", a.pos[1].c_str());
    return 1;
  }
  Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  return WaitOrSay("tree-select " + a.pos[1], a.timeout(), [&] { return NextItem(tree, nullptr, TVGN_CARET) == item; })
             ? 0
             : 1;
}

// ---------------------------------------------------------------- drop-down boxes

// The A form of CB_GETLBTEXT gives one character across processes under Wine.
std::string ComboEntry(HWND combo, int index) {
  LRESULT len = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (len < 0) return {};
  std::wstring w(static_cast<size_t>(len) + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&w[0]),
                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &got) ||
      static_cast<LRESULT>(got) == CB_ERR)
    return {};
  w.resize(got);
  return Narrow(w);
}

int CmdCombo(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND combo = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    std::string out;
    int n = static_cast<int>(Send(combo, CB_GETCOUNT));
    for (int i = 0; i < n; ++i) out += (i ? "\n" : "") + Escape(ComboEntry(combo, i));
    return out;
  });
}

int CmdComboSel(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND combo = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    int sel = static_cast<int>(Send(combo, CB_GETCURSEL));
    return sel < 0 ? std::string("(none)") : Escape(ComboEntry(combo, sel));
  });
}

HWND DroppedList(HWND combo) {
  DWORD pid = 0;
  GetWindowThreadProcessId(combo, &pid);
  for (HWND h : TopLevelWindows()) {
    DWORD p = 0;
    GetWindowThreadProcessId(h, &p);
    if (p == pid && IsWindowVisible(h) && ClassOf(h) == "ComboLBox") return h;
  }
  return nullptr;
}

// choose COMBO TEXT: a click on the box opens its list, a click on the entry chooses it; the
// box's owner so gets one selection change, as from a user with the mouse.
int CmdChoose(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND combo = NeedWindow(a.pos[0]);
  int n = static_cast<int>(Send(combo, CB_GETCOUNT)), index = -1;
  for (int i = 0; i < n && index < 0; ++i)
    if (ComboEntry(combo, i) == a.pos[1]) index = i;
  if (index < 0) {
    std::fprintf(stderr, "choose: no entry %s\n", a.pos[1].c_str());
    return 1;
  }
  if (!MakeForeground(GetAncestor(combo, GA_ROOT))) return 1;
  if (!SendMouseClick(CentreOf(combo))) return 1;
  HWND list = nullptr;
  if (!WaitOrSay("choose: the list opens", a.timeout(),
                 [&] { return Send(combo, CB_GETDROPPEDSTATE) == TRUE && (list = DroppedList(combo)); }))
    return 1;
  int itemHeight = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
  int top = static_cast<int>(Send(list, LB_GETTOPINDEX));
  RECT client{};
  GetClientRect(list, &client);
  POINT pt{client.right / 2, (index - top) * itemHeight + itemHeight / 2};
  ClientToScreen(list, &pt);
  if (!SendMouseClick(pt)) return 1;
  if (!WaitOrSay("choose: the list closes", a.timeout(), [&] { return Send(combo, CB_GETDROPPEDSTATE) == FALSE; }))
    return 1;
  return static_cast<int>(Send(combo, CB_GETCURSEL)) == index ? 0 : 1;
}

// ---------------------------------------------------------------- fields

int CmdText(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  return Report(a, [&] { return Escape(TextOf(h)); });
}

int CmdReadOnly(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 64);
  std::vector<HWND> fields;
  for (const auto& p : a.pos) fields.push_back(NeedWindow(p));
  return Report(a, [&] {
    std::string out;
    for (HWND h : fields) out += std::string(out.empty() ? "" : " ") + ((GetWindowLongW(h, GWL_STYLE) & ES_READONLY) ? "1" : "0");
    return out;
  });
}

int CmdChecked(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  return Report(a, [&] { return std::to_string(Send(h, BM_GETCHECK)); });
}

// The hotkey control's value as a shortcut word: key code, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt;
// with --raw the control's own value in hex (high byte its flags, 0x08 the extended key).
int CmdHotKey(const std::vector<std::string>& raw) {
  Args a(raw, {}, {"--raw"});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    auto v = static_cast<unsigned>(Send(h, HKM_GETHOTKEY));
    if (a.has("--raw")) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
      return std::string(buf);
    }
    unsigned flags = (v >> 8) & 0xFF, word = v & 0xFF;
    if (flags & HOTKEYF_SHIFT) word |= 0x2000;
    if (flags & HOTKEYF_CONTROL) word |= 0x4000;
    if (flags & HOTKEYF_ALT) word |= 0x8000;
    return std::to_string(word);
  });
}

int CmdSetHotKey(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND h = NeedWindow(a.pos[0]);
  auto word = static_cast<unsigned>(ParseInt(a.pos[1]));
  WORD vk = static_cast<WORD>(word & 0xFF);
  unsigned flags = ((word & 0x2000) ? HOTKEYF_SHIFT : 0) | ((word & 0x4000) ? HOTKEYF_CONTROL : 0) |
                   ((word & 0x8000) ? HOTKEYF_ALT : 0) | (Keys().isExtended(vk) ? HOTKEYF_EXT : 0);
  return Send(h, HKM_SETHOTKEY, MAKEWORD(vk, flags)) < 0 ? 1 : 0;
}

// ---------------------------------------------------------------- focus, keys, mouse

int CmdFocus(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  if (!MakeForeground(GetAncestor(h, GA_ROOT))) return 1;
  DWORD target = GetWindowThreadProcessId(h, nullptr), me = GetCurrentThreadId();
  AttachThreadInput(me, target, TRUE);
  SetFocus(h);
  AttachThreadInput(me, target, FALSE);
  return WaitOrSay("focus " + a.pos[0], a.timeout(), [&] { return FocusOf(h) == h; }) ? 0 : 1;
}

int CmdFocused(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND h = NeedWindow(a.pos[0]);
  return Report(a, [&] { return Hex(FocusOf(h)); });
}

int CmdKey(const std::vector<std::string>& raw) { return KeyCommand<Args>(Keys(), raw, {}); }

// type TEXT: each character as a typed one (Unicode input), so fields see WM_CHAR as from keys.
int CmdType(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  ReleaseStaleModifiers({});
  for (wchar_t c : Widen(a.pos[0])) {
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
      in[i].type = INPUT_KEYBOARD;
      in[i].ki.wScan = c;
      in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    if (SendInput(2, in, sizeof(INPUT)) != 2) return 1;
    Sleep(10);
  }
  Sleep(30);
  return 0;
}

// clickat HWND [X Y]: a left click at the window's centre, or at X Y of its client area.
int CmdClickAt(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  if (a.pos.size() != 1 && a.pos.size() != 3) throw UsageError{"wrong number of arguments"};
  HWND h = NeedWindow(a.pos[0]);
  if (!MakeForeground(GetAncestor(h, GA_ROOT))) return 1;
  POINT pt = CentreOf(h);
  if (a.pos.size() == 3) {
    pt = POINT{static_cast<LONG>(ParseInt(a.pos[1])), static_cast<LONG>(ParseInt(a.pos[2]))};
    ClientToScreen(h, &pt);
  }
  return SendMouseClick(pt) ? 0 : 1;
}

// ---------------------------------------------------------------- file dialogs

HWND DialogItem(HWND dlg, int id) {
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetDlgCtrlID(h) == id) return h;
  return nullptr;
}

// The file name field: an edit box, or a drop-down box in the newer dialog template.
HWND NameField(HWND dlg) {
  HWND name = DialogItem(dlg, edt1);
  return name ? name : DialogItem(dlg, cmb13);
}

// A CDM_ query: the dialog writes into our buffer in its own process, ANSI or wide.
std::string DialogQuery(HWND dlg, UINT msg) {
  RemoteBuffer remote(dlg, 2 * MAX_PATH * 2);
  NeedMemory(remote);
  remote.clear();
  LRESULT n = Send(dlg, msg, MAX_PATH * 2, reinterpret_cast<LPARAM>(remote.at(0)));
  if (n <= 0) return {};
  std::vector<char> bytes(2 * MAX_PATH * 2, '\0');
  remote.read(0, bytes.data(), bytes.size() - 2);
  if (bytes[0] != '\0' && bytes[1] == '\0') return Narrow(reinterpret_cast<const wchar_t*>(bytes.data()));
  return bytes.data();
}

// filedialog HWND: the open or save dialog's file name field, filter and folder.
int CmdFileDialog(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND dlg = NeedWindow(a.pos[0]);
  HWND name = NameField(dlg);
  HWND filter = DialogItem(dlg, cmb1);
  std::string filterText;
  if (filter) {
    int sel = static_cast<int>(Send(filter, CB_GETCURSEL));
    filterText = sel < 0 ? TextOf(filter) : ComboEntry(filter, sel);
  }
  Print("name=" + Escape(name ? TextOf(name) : std::string()));
  Print("filter=" + Escape(filterText));
  Print("folder=" + Escape(DialogQuery(dlg, CDM_GETFOLDERPATH)));
  return 0;
}

// filename HWND NAME: puts NAME into the dialog's file name field.
int CmdFileName(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND name = NameField(NeedWindow(a.pos[0]));
  if (!name) return 1;
  return SetTextOf(name, a.pos[1]) ? 0 : 1;
}

// ---------------------------------------------------------------- geometry and colours

// rects HWND...: each window's rectangle on the screen, one a line, in one start.
int CmdRects(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 64);
  for (const auto& p : a.pos) {
    RECT r{};
    GetWindowRect(NeedWindow(p), &r);
    Print(RectText(r));
  }
  return 0;
}

// dpichanged HWND DPI LEFT TOP WIDTH HEIGHT: the message the system sends a per-monitor aware
// window that has come onto a monitor of another scale, with its suggested rectangle. Under Wine
// every monitor has the same scale, so this is the only way to see a window lay itself out anew.
int CmdDpiChanged(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(6, 6);
  HWND h = NeedWindow(a.pos[0]);
  const int dpi = static_cast<int>(ParseInt(a.pos[1]));
  const int x = static_cast<int>(ParseInt(a.pos[2])), y = static_cast<int>(ParseInt(a.pos[3]));
  const RECT r{x, y, x + static_cast<int>(ParseInt(a.pos[4])), y + static_cast<int>(ParseInt(a.pos[5]))};
  RemoteBuffer remote(h, sizeof r);
  NeedMemory(remote);
  remote.write(0, &r, sizeof r);
  return Send(h, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote.at(0))) == 0 ? 0 : 1;
}

int CmdSysColor(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 8);
  for (const auto& p : a.pos) {
    COLORREF c = GetSysColor(static_cast<int>(ParseInt(p)));
    Print(std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)));
  }
  return 0;
}

// ---------------------------------------------------------------- as the shell or the system would

// post HWND MSG [WP [LP]]: PostMessage, as the shell posts its tray callbacks; a MSG that is no
// number is a registered message's name (TaskbarCreated).
int CmdPost(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 4);
  HWND h = NeedWindow(a.pos[0]);
  const std::string& m = a.pos[1];
  UINT msg = !m.empty() && m[0] >= '0' && m[0] <= '9' ? static_cast<UINT>(ParseInt(m))
                                                       : RegisterWindowMessageA(m.c_str());
  WPARAM wp = a.pos.size() > 2 ? static_cast<WPARAM>(ParseInt(a.pos[2])) : 0;
  LPARAM lp = a.pos.size() > 3 ? static_cast<LPARAM>(ParseInt(a.pos[3])) : 0;
  return PostMessageW(h, msg, wp, lp) ? 0 : 1;
}

// tray-remove HWND ID: takes a program's tray icon away, as a restarting shell loses it.
int CmdTrayRemove(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = NeedWindow(a.pos[0]);
  nid.uID = static_cast<UINT>(ParseInt(a.pos[1]));
  return Shell_NotifyIconW(NIM_DELETE, &nid) ? 0 : 1;
}

// balloon [--timeout MS]: waits for a notification balloon of the taskbar and gives its text.
int CmdBalloon(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(0, 0);
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  if (!tray) throw UsageError{"no taskbar"};
  RemoteBuffer remote(tray, kToolBufferBytes);
  if (!remote.ok()) throw UsageError{"cannot reach the taskbar's process"};
  std::string text;
  bool found = WaitOrSay("a notification balloon", a.timeout(), [&] {
    for (HWND tip : TaskbarTooltips(tray, true)) {
      if (!(GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON)) continue;
      TTTOOLINFOW ti{};
      if (ReadTool(tip, remote, 0, ti, text)) return true;
    }
    return false;
  });
  if (!found) return 1;
  Print(Escape(text));
  return 0;
}

// tree-rect HWND PATH: the item's row on the screen, left top width height; its text's
// left and width, so that a point inside it is on the item.
int CmdTreeRect(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(2, 2);
  HWND tree = NeedWindow(a.pos[0]);
  HTREEITEM item = FindByPath(ReadTree(tree), a.pos[1]);
  if (!item) {
    std::fprintf(stderr, "tree-rect: no item %s\n", a.pos[1].c_str());
    return 1;
  }
  RemoteBuffer remote(tree, sizeof(RECT));
  NeedMemory(remote);
  // TVM_GETITEMRECT takes the item's handle in the rectangle it fills.
  remote.write(0, &item, sizeof item);
  RECT r{};
  if (Send(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.at(0))) <= 0) {
    std::fprintf(stderr, "tree-rect: %s is not shown\n", a.pos[1].c_str());
    return 1;
  }
  remote.read(0, &r, sizeof r);
  MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&r), 2);
  Print(RectText(r));
  return 0;
}

// tree-drophilite HWND: the path of the item highlighted as a drop target, or (none).
int CmdTreeDropHilite(const std::vector<std::string>& raw) {
  Args a(raw, {}, {});
  a.need(1, 1);
  HWND tree = NeedWindow(a.pos[0]);
  return Report(a, [&] {
    HTREEITEM hilite = NextItem(tree, nullptr, TVGN_DROPHILITE);
    auto items = ReadTree(tree);
    for (size_t i = 0; i < items.size(); ++i)
      if (hilite && items[i].item == hilite) return PathOf(items, i);
    return std::string("(none)");
  });
}

const Command kCommands[] = {
    {"tree", CmdTree, "tree HWND [--shape]   items, two blanks per level, [open] [selected]; --shape: A(B,C),D"},
    {"tree-selected", CmdTreeSelected, "tree-selected HWND   the selected item's path A/B, or (none)"},
    {"tree-rect", CmdTreeRect, "tree-rect HWND PATH   the item's text on the screen: left top width height"},
    {"tree-drophilite", CmdTreeDropHilite, "tree-drophilite HWND   the item highlighted as a drop target, or (none)"},
    {"tree-select", CmdTreeSelect, "tree-select HWND PATH   select the item at PATH (A/B) with TVM_SELECTITEM"},
    {"combo", CmdCombo, "combo HWND   a drop-down box's entries, one a line"},
    {"combosel", CmdComboSel, "combosel HWND   its current entry, or (none)"},
    {"choose", CmdChoose, "choose HWND TEXT   choose the entry with the mouse: click the box, click the entry"},
    {"text", CmdText, "text HWND   WM_GETTEXT"},
    {"readonly", CmdReadOnly, "readonly HWND...   1 or 0 per text field (ES_READONLY)"},
    {"checked", CmdChecked, "checked HWND   BM_GETCHECK"},
    {"hotkey", CmdHotKey, "hotkey HWND [--raw]   the hotkey field's value as a shortcut word, or raw in hex"},
    {"sethotkey", CmdSetHotKey, "sethotkey HWND WORD   HKM_SETHOTKEY from a shortcut word"},
    {"focus", CmdFocus, "focus HWND   its top window to the foreground, the keyboard focus to it"},
    {"focused", CmdFocused, "focused HWND   the keyboard focus of HWND's thread"},
    {"key", CmdKey,
     "key [--menu] CHORD...   SendInput chords such as ctrl+Right Return shift+Home;"
     " --menu: once an open popup menu takes keys"},
    {"type", CmdType, "type TEXT   the characters of TEXT as typed"},
    {"cursor", CmdCursor, "cursor   the pointer's position on the screen: x y"},
    {"clickat", CmdClickAt, "clickat HWND [X Y]   left click at the centre, or at client X Y"},
    {"filedialog", CmdFileDialog, "filedialog HWND   name=, filter=, folder= of an open or save dialog"},
    {"filename", CmdFileName, "filename HWND NAME   set the dialog's file name field"},
    {"rects", CmdRects, "rects HWND...   each window's screen rectangle, left top width height"},
    {"balloon", CmdBalloon, "balloon [--timeout MS]   wait for a notification balloon, give its text"},
    {"post", CmdPost, "post HWND MSG|NAME [WP [LP]]   PostMessage; a NAME is registered (TaskbarCreated)"},
    {"tray-remove", CmdTrayRemove, "tray-remove HWND ID   Shell_NotifyIcon NIM_DELETE of that window's icon"},
    {"dpichanged", CmdDpiChanged, "dpichanged HWND DPI LEFT TOP WIDTH HEIGHT   WM_DPICHANGED with that suggested rectangle"},
    {"syscolor", CmdSysColor, "syscolor INDEX...   GetSysColor as R,G,B"},
};

}  // namespace

int wmain(int argc, wchar_t** argv) { return RunCommandLine(argc, argv, kUsage, kCommands); }
