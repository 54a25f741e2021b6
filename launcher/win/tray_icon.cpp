#include "tray_icon.h"

#include "system_library.h"
#include "wide_text.h"
#include "window_proc.h"

#include <shellapi.h>

#include <cwchar>

namespace larkspan::win {
namespace {

constexpr UINT kCallback = WM_APP + 1;
constexpr UINT kCommand = WM_APP + 2;  // wParam: the chosen command id, whole
constexpr UINT kIconId = 1;
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMilliseconds = 1000;
constexpr wchar_t kClass[] = L"LarkspanTrayWindow";

template <size_t N>
void CopyText(wchar_t (&to)[N], const std::string& utf8) {
  std::wstring text = Wide(utf8);
  // Cut to the field, never inside a surrogate pair.
  if (text.size() > N - 1) text.resize(IS_HIGH_SURROGATE(text[N - 2]) ? N - 2 : N - 1);
  wcsncpy(to, text.c_str(), N - 1);
  to[N - 1] = L'\0';
}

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
  // A new shell at the user's level still reaches an elevated Larkspan.
  AllowMessageFromLowerLevels(wnd_, taskbarCreated_);
  Add();
}

TrayIcon::~TrayIcon() {
  Remove();
  DestroyWindow(wnd_);
}

void TrayIcon::Remove() {
  removed_ = true;
  KillTimer(wnd_, kRetryTimer);
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  Shell_NotifyIconW(NIM_DELETE, &nid);
  added_ = false;
}

void TrayIcon::Add() {
  if (removed_) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  // With version 4 the shell shows the standard tooltip only when asked to.
  nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP;
  nid.uCallbackMessage = kCallback;
  nid.hIcon = icon_;
  CopyText(nid.szTip, hint_);
  // At logon the shell may not take icons yet, or report a failed add of an icon it did
  // add: a modify finds such an icon, and the retry goes on until one of them succeeds.
  const bool shown = Shell_NotifyIconW(NIM_MODIFY, &nid) || Shell_NotifyIconW(NIM_ADD, &nid);
  if (!shown) {
    added_ = false;
    SetTimer(wnd_, kRetryTimer, kRetryMilliseconds, nullptr);
    return;
  }
  const bool known = added_;
  added_ = true;
  if (known) return;
  // The icon has just come (however it was reported): what waited for it runs now.
  KillTimer(wnd_, kRetryTimer);
  // Asked whenever the icon comes: the shell forgets it with the icon.
  nid.uVersion = NOTIFYICON_VERSION_4;
  version4_ = Shell_NotifyIconW(NIM_SETVERSION, &nid) != FALSE;
  if (!balloonText_.empty()) ShowBalloon(balloonTitle_, balloonText_, balloonWarning_);
}

void TrayIcon::SetHint(const std::string& hint) {
  hint_ = hint;
  Add();
}

void TrayIcon::ShowBalloon(const std::string& title, const std::string& text, bool warning) {
  balloonTitle_ = title;
  balloonText_ = text;
  balloonWarning_ = warning;
  if (!added_) return;  // shown by the add that succeeds
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  // The hint goes with every modify: with version 4 a modify without it may lose it.
  nid.uFlags = NIF_INFO | NIF_TIP | NIF_SHOWTIP;
  CopyText(nid.szTip, hint_);
  nid.dwInfoFlags = warning ? NIIF_WARNING : NIIF_INFO;
  CopyText(nid.szInfoTitle, title);
  CopyText(nid.szInfo, text);
  if (Shell_NotifyIconW(NIM_MODIFY, &nid)) balloonText_.clear();
}

void TrayIcon::SetIcon(HICON icon) {
  icon_ = icon;
  Add();
}

bool TrayIcon::PopupAt(POINT pt, HWND notify) {
  if (!popup_) return false;
  SetForegroundWindow(wnd_);
  // Let what is pending (the click that got us here) be handled before the menu loop.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  popupPoint_ = pt;
  if (popup_->OnPopup) popup_->OnPopup();
  UINT id = static_cast<UINT>(TrackPopupMenu(popup_->Handle(),
                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                             pt.x, pt.y, 0, wnd_, nullptr));
  // The chosen command runs from the message queue, after the caller has tidied up.
  if (id) PostMessageW(wnd_, kCommand, static_cast<WPARAM>(id), 0);
  PostMessageW(notify, WM_NULL, 0, 0);
  return id != 0;
}

void TrayIcon::ReturnFocus() {
  // A click elsewhere that closed the menu gave the foreground to the window clicked.
  if (GetForegroundWindow() != wnd_) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = wnd_;
  nid.uID = kIconId;
  if (Shell_NotifyIconW(NIM_SETFOCUS, &nid)) return;
  // A shell that does not take the request: its taskbar, which holds the notification
  // area, gets the foreground, so that keys go somewhere.
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) SetForegroundWindow(taskbar);
}

void TrayIcon::WindowMinimized(HWND window) const {
  if (minimizeToTray) ShowWindow(window, SW_HIDE);
}

void TrayIcon::Callback(UINT event, POINT anchor) {
  // With version 4 the shell adds NIN_SELECT to a left click and WM_CONTEXTMENU to a right
  // one, both on release, and sends them from the keyboard too; the buttons then go unused.
  if (event == NIN_BALLOONUSERCLICK) {
    if (OnBalloonClick) OnBalloonClick();
    return;
  }
  if (version4_) {
    switch (event) {
      case NIN_SELECT:
      case NIN_KEYSELECT:
        if (OnClick) OnClick(anchor, event == NIN_KEYSELECT);
        return;
      case WM_CONTEXTMENU:
        if (!PopupAt(anchor, wnd_)) ReturnFocus();
        return;
    }
    return;
  }
  switch (event) {
    case WM_LBUTTONUP:
      if (OnClick) OnClick(anchor, false);
      return;
    case WM_RBUTTONUP:
      if (!PopupAt(anchor, wnd_)) ReturnFocus();
      return;
  }
}

LRESULT TrayIcon::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == taskbarCreated_) {
    added_ = false;
    Add();
    return 0;
  }
  switch (msg) {
    case kCallback: {
      // Version 4 passes the icon's anchor point (from the keyboard) or the click point.
      POINT at{};
      if (version4_) {
        at.x = static_cast<short>(LOWORD(wp));
        at.y = static_cast<short>(HIWORD(wp));
      } else {
        GetCursorPos(&at);
      }
      Callback(LOWORD(lp), at);
      return 0;
    }
    case kCommand:
      if (OnCommand) OnCommand(static_cast<UINT>(wp));
      return 0;
    case WM_TIMER:
      if (wp == kRetryTimer) Add();
      return 0;
    case WM_CLOSE:
      if (OnClose) OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp && OnEndSession) OnEndSession();
      return 0;
    case WM_DPICHANGED:  // a hidden window: nothing to move or resize
      if (OnDpiChanged) OnDpiChanged(HIWORD(wp));
      return 0;
    case WM_MENUCHAR:
      if (OnMenuChar && OnMenuChar(static_cast<wchar_t>(LOWORD(wp))))
        return MAKELRESULT(0, MNC_CLOSE);
      break;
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
