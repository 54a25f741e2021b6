// e2e_testwin: a plain top-level window for tests to act on; it stays until it is closed.
//
//   e2e_testwin [--title T] [--class C] [--noactivate] [--tray HINT] [--min W H] [--delay MS]
//               [--topmost] [--parent HWND] [--settle MS] X Y WIDTH HEIGHT
//
// Class "E2ETargetWnd" unless --class names another (to stand in for a window of the shell),
// default title "E2E Target". It takes the foreground on start unless
// --noactivate, and accepts any size (no minimum or maximum track size), so that a test sees
// exactly the rectangle a program asked for; --min gives it a minimum track size instead.
// --tray adds a tray icon with that hint; --delay shows the window only after MS milliseconds.
// --topmost makes it a topmost window (as the taskbar is); --parent makes it a child window of
// HWND (hex, a window of another process: a Store app's content inside its frame), at X Y of
// the parent's client area. --settle: MS milliseconds after it shows, the window puts itself
// back at X Y WIDTH HEIGHT once, as a program does that restores its last place on a message of
// its own.
//
// Messages a test sends or posts to it:
//   WM_APP+2, WPARAM MS   the thread sleeps MS milliseconds: the window does not answer
//   WM_APP+3              returns how many moves or resizes the window was asked for
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT kTrayCallback = WM_APP + 1;
constexpr UINT kHang = WM_APP + 2;
constexpr UINT kMoveCount = WM_APP + 3;
constexpr UINT_PTR kSettleTimer = 1;

POINT minTrack{0, 0};
LRESULT moveRequests = 0;
int startRect[4] = {100, 100, 640, 480};

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
      mm->ptMinTrackSize = minTrack;
      mm->ptMaxTrackSize = {100000, 100000};
      return 0;
    }
    case WM_PAINT: {
      // The window's own rectangle, so a screenshot shows what the test saw.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetWindowRect(hwnd, &r);
      char buf[128];
      int n = wsprintfA(buf, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
      TextOutA(dc, 4, 4, buf, n);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) ++moveRequests;
      break;
    }
    case kHang:
      Sleep(static_cast<DWORD>(wp));
      return 0;
    case kMoveCount:
      return moveRequests;
    case WM_TIMER:
      if (wp == kSettleTimer) {
        KillTimer(hwnd, kSettleTimer);
        SetWindowPos(hwnd, nullptr, startRect[0], startRect[1], startRect[2], startRect[3],
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
  std::string title = "E2E Target";
  std::string trayHint;
  std::string className = "E2ETargetWnd";
  bool activate = true;
  bool topmost = false;
  HWND parent = nullptr;
  DWORD delay = 0;
  UINT settle = 0;
  int* pos = startRect;
  int npos = 0;
  for (int i = 1; i < __argc; ++i) {
    const char* a = __argv[i];
    if (std::strcmp(a, "--title") == 0 && i + 1 < __argc) {
      title = __argv[++i];
    } else if (std::strcmp(a, "--class") == 0 && i + 1 < __argc) {
      className = __argv[++i];
    } else if (std::strcmp(a, "--tray") == 0 && i + 1 < __argc) {
      trayHint = __argv[++i];
    } else if (std::strcmp(a, "--min") == 0 && i + 2 < __argc) {
      minTrack.x = std::atoi(__argv[++i]);
      minTrack.y = std::atoi(__argv[++i]);
    } else if (std::strcmp(a, "--delay") == 0 && i + 1 < __argc) {
      delay = static_cast<DWORD>(std::atoi(__argv[++i]));
    } else if (std::strcmp(a, "--settle") == 0 && i + 1 < __argc) {
      settle = static_cast<UINT>(std::atoi(__argv[++i]));
    } else if (std::strcmp(a, "--topmost") == 0) {
      topmost = true;
    } else if (std::strcmp(a, "--parent") == 0 && i + 1 < __argc) {
      parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(__argv[++i], nullptr, 16)));
    } else if (std::strcmp(a, "--noactivate") == 0) {
      activate = false;
    } else if (npos < 4) {
      pos[npos++] = std::atoi(a);
    }
  }

  Sleep(delay);
  WNDCLASSA wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = className.c_str();
  RegisterClassA(&wc);
  if (parent) {
    HWND child = CreateWindowExA(0, wc.lpszClassName, title.c_str(), WS_CHILD | WS_VISIBLE, pos[0], pos[1], pos[2],
                                 pos[3], parent, nullptr, inst, nullptr);
    if (!child) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
  }
  HWND hwnd = CreateWindowExA(topmost ? WS_EX_TOPMOST : 0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                              pos[0], pos[1], pos[2], pos[3], nullptr, nullptr, inst, nullptr);
  if (!hwnd) return 1;
  // CreateWindow may have adjusted the size; the test asked for these pixels.
  SetWindowPos(hwnd, nullptr, pos[0], pos[1], pos[2], pos[3], SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
  if (activate) SetForegroundWindow(hwnd);
  if (settle) SetTimer(hwnd, kSettleTimer, settle, nullptr);

  NOTIFYICONDATAA nid{};
  if (!trayHint.empty()) {
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd;
    nid.uID = 1;
    nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    nid.uCallbackMessage = kTrayCallback;
    nid.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    lstrcpynA(nid.szTip, trayHint.c_str(), sizeof nid.szTip);
    Shell_NotifyIconA(NIM_ADD, &nid);
  }

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!trayHint.empty()) Shell_NotifyIconA(NIM_DELETE, &nid);
  return 0;
}
