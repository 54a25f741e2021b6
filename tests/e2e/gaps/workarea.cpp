// e2e_gap_workarea.exe: exit 1 when the work area keeps the space of a visible taskbar at the
// bottom of the screen (Windows leaves the taskbar out of it), 0 when it does not, 3 when there
// is no such taskbar to tell by.
#include <windows.h>

int main() {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT bar{}, work{};
  if (!tray || !IsWindowVisible(tray) || !GetWindowRect(tray, &bar) || IsRectEmpty(&bar)) return 3;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 3;
  return work.bottom > bar.top ? 1 : 0;
}
