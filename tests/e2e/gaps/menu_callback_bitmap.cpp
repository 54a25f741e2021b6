// e2e_gap_menu_callback_bitmap.exe: opens a popup menu whose one item has the image
// HBMMENU_CALLBACK; exit 1 when its owner window got no WM_MEASUREITEM or no WM_DRAWITEM for
// that image before the menu closed (after 1.5 s), 0 when it got both.
#include <windows.h>

namespace {
bool measured = false;
bool drawn = false;

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mi->CtlType != ODT_MENU) break;
      mi->itemWidth = mi->itemHeight = 16;
      measured = true;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(lp)->CtlType != ODT_MENU) break;
      drawn = true;
      return TRUE;
    case WM_TIMER:
      KillTimer(h, wp);
      EndMenu();
      return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}
}  // namespace

int main() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"E2EGapMenuCallbackBitmap";
  RegisterClassW(&wc);
  HWND h = CreateWindowW(wc.lpszClassName, L"menu probe", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, nullptr,
                         nullptr, wc.hInstance, nullptr);
  SetForegroundWindow(h);
  HMENU menu = CreatePopupMenu();
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP;
  mii.wID = 1;
  mii.dwTypeData = const_cast<wchar_t*>(L"item");
  mii.hbmpItem = HBMMENU_CALLBACK;
  InsertMenuItemW(menu, 0, TRUE, &mii);
  SetTimer(h, 1, 1500, nullptr);
  TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, h, nullptr);
  DestroyMenu(menu);
  DestroyWindow(h);
  return measured && drawn ? 0 : 1;
}
