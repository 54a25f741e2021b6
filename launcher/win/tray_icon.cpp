#include "tray_icon.h"

#include "wide_text.h"
#include "window_proc.h"

#include <shellapi.h>


namespace larkspan::win {
namespace {

constexpr UINT kCallback = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr wchar_t kClass[] = L"LarkspanTrayWindow";

}  // namespace

TrayIcon::TrayIcon(HINSTANCE instance, HICON icon)
    : icon_(icon), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MemberWindowProc<TrayIcon>;
  wc.hInstance = instance;
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  // A hidden top-level window: message-only windows miss the TaskbarCreated broadcast.
  wnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         instance, this);
  Add();
}

TrayIcon::~TrayIcon() {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  Shell_NotifyIconW(NIM_DELETE, &nid);
  DestroyWindow(wnd_);
}

void TrayIcon::Add() {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  nid.uCallbackMessage = kCallback;
  nid.hIcon = icon_;
  // Cut to the field, never inside a surrogate pair.
  std::wstring tip = Wide(hint_);
  size_t room = sizeof nid.szTip / sizeof nid.szTip[0] - 1;
  if (tip.size() > room) tip.resize(IS_HIGH_SURROGATE(tip[room - 1]) ? room - 1 : room);
  tip.copy(nid.szTip, tip.size());
  if (!Shell_NotifyIconW(NIM_MODIFY, &nid)) Shell_NotifyIconW(NIM_ADD, &nid);
}

void TrayIcon::SetHint(const std::string& hint) {
  hint_ = hint;
  Add();
}

void TrayIcon::SetIcon(HICON icon) {
  icon_ = icon;
  Add();
}

void TrayIcon::PopupAt(POINT pt, HWND notify) {
  if (!popup_) return;
  SetForegroundWindow(wnd_);
  // Let what is pending (the click that got us here) be handled before the menu loop.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (popup_->OnPopup) popup_->OnPopup();
  UINT id = static_cast<UINT>(TrackPopupMenu(popup_->Handle(),
                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                             pt.x, pt.y, 0, wnd_, nullptr));
  // The chosen command runs from the message queue, after the caller has tidied up.
  if (id) PostMessageW(wnd_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  PostMessageW(notify, WM_NULL, 0, 0);
}

void TrayIcon::WindowMinimized(HWND window) const {
  if (minimizeToTray) ShowWindow(window, SW_HIDE);
}

LRESULT TrayIcon::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == taskbarCreated_) {
    Add();
    return 0;
  }
  switch (msg) {
    case kCallback:
      switch (LOWORD(lp)) {
        case WM_LBUTTONUP:
          if (OnClick) OnClick();
          return 0;
        case WM_RBUTTONDOWN: {
          POINT pt;
          GetCursorPos(&pt);
          PopupAt(pt, wnd_);
          return 0;
        }
      }
      return 0;
    case WM_COMMAND:
      if (OnCommand && HIWORD(wp) == 0) OnCommand(LOWORD(wp));
      return 0;
    case WM_DPICHANGED:  // a hidden window: nothing to move or resize
      if (OnDpiChanged) OnDpiChanged(HIWORD(wp));
      return 0;
    case WM_MEASUREITEM:
      if (popup_ && popup_->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (popup_ && popup_->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace larkspan::win
