// e2e_gap_balloon.exe: shows a tray icon with a notification balloon; exit 1 when no balloon
// window (a visible tooltip with TTS_BALLOON in the taskbar's process) appears within 10 s,
// 0 when one does, 3 when the icon cannot be added.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

namespace {
DWORD trayPid = 0;
bool seen = false;

BOOL CALLBACK LookAtWindow(HWND h, LPARAM) {
  wchar_t cls[64] = L"";
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  GetClassNameW(h, cls, 64);
  if (pid == trayPid && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(h) &&
      (GetWindowLongW(h, GWL_STYLE) & TTS_BALLOON))
    seen = true;
  return TRUE;
}
}  // namespace

int main() {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!tray) return 3;
  GetWindowThreadProcessId(tray, &trayPid);
  HWND owner = CreateWindowW(L"STATIC", L"balloon probe", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner;
  nid.uID = 1;
  nid.uFlags = NIF_ICON | NIF_TIP | NIF_INFO;
  nid.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  lstrcpyW(nid.szTip, L"balloon probe");
  lstrcpyW(nid.szInfo, L"balloon probe text");
  lstrcpyW(nid.szInfoTitle, L"balloon probe");
  if (!Shell_NotifyIconW(NIM_ADD, &nid)) return 3;
  for (int i = 0; i < 200 && !seen; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(50);
    EnumWindows(LookAtWindow, 0);
  }
  Shell_NotifyIconW(NIM_DELETE, &nid);
  DestroyWindow(owner);
  return seen ? 0 : 1;
}
