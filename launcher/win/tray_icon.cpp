#include "tray_icon.h"

#include "window_proc.h"

#include <shellapi.h>

#include <cstring>

namespace larkspan::win {
namespace {

constexpr UINT kCallback = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr char kClass[] = "LarkspanTrayWindow";

}  // namespace

TrayIcon::TrayIcon(HINSTANCE instance, HICON icon)
    : icon_(icon), taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MemberWindowProc<TrayIcon>;
  wc.hInstance = instance;
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);
  // A hidden top-level window: message-only windows miss the TaskbarCreated broadcast.
  wnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         instance, this);
  Add();
}

TrayIcon::~TrayIcon() {
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  Shell_NotifyIconA(NIM_DELETE, &nid);
  DestroyWindow(wnd_);
}

void TrayIcon::Add() {
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  nid.uCallbackMessage = kCallback;
  nid.hIcon = icon_;
  strncpy(nid.szTip, hint_.c_str(), sizeof nid.szTip - 1);
  if (!Shell_NotifyIconA(NIM_MODIFY, &nid)) Shell_NotifyIconA(NIM_ADD, &nid);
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
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (popup_->OnPopup) popup_->OnPopup();
  UINT id = static_cast<UINT>(TrackPopupMenu(popup_->Handle(),
                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                             pt.x, pt.y, 0, wnd_, nullptr));
  // The chosen command runs from the message queue, after the caller has tidied up.
  if (id) PostMessageA(wnd_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  PostMessageA(notify, WM_NULL, 0, 0);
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
  return DefWindowProcA(wnd_, msg, wp, lp);
}

}  // namespace larkspan::win
