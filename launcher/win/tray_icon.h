// The notification-area icon: a hint, a click event, a popup menu, minimize-to-tray.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "popup_menu.h"

namespace larkspan::win {

class TrayIcon {
 public:
  TrayIcon(HINSTANCE instance, HICON icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void SetHint(const std::string& hint);
  // Shows another image; the caller keeps owning both.
  void SetIcon(HICON icon);
  void SetPopupMenu(PopupMenu* menu) { popup_ = menu; }
  PopupMenu* GetPopupMenu() const { return popup_; }

  // Shows the popup menu at a screen point and returns once it has closed, true when an
  // entry was chosen; `notify` gets WM_NULL afterwards so that the next click is not swallowed.
  bool PopupAt(POINT pt, HWND notify);
  // After a menu closed without a choice while the icon's window still has the foreground
  // (Esc): the keyboard focus goes back to the notification area, as the shell asks.
  void ReturnFocus();
  // Where the menu being opened is shown (the pointer, or the icon's anchor from the keyboard).
  POINT PopupPoint() const { return popupPoint_; }

  // The icon chosen: a left click (at the pointer) or Enter or Space while it has the
  // keyboard focus (at the icon's anchor point that the shell passes; `keyboard` true).
  std::function<void(POINT at, bool keyboard)> OnClick;
  // A click on the balloon shown last.
  std::function<void()> OnBalloonClick;
  // Command ids of chosen menu entries, whole, posted once the menu has closed.
  std::function<void(UINT id)> OnCommand;
  // A character that no entry of the open menu level takes (WM_MENUCHAR): true closes the
  // menu; false leaves it to the system.
  std::function<bool(wchar_t ch)> OnMenuChar;
  // WM_CLOSE to the icon's window: a polite request to end the program.
  std::function<void()> OnClose;
  // The session ends (WM_ENDSESSION with TRUE): the process may be ended on return.
  std::function<void()> OnEndSession;

  // Shows a balloon once, as soon as the icon is there: a warning, or else information.
  void ShowBalloon(const std::string& title, const std::string& text, bool warning = true);
  // Takes the icon away now (the program is ending); the destructor does it too.
  void Remove();
  // The DPI of the monitor the notification area is on has changed to this.
  std::function<void(UINT dpi)> OnDpiChanged;

  // With the option on, a minimized window is hidden with its taskbar button.
  bool minimizeToTray = true;
  void WindowMinimized(HWND window) const;

  HWND Handle() const { return wnd_; }

 private:
  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
  void Add();
  void Callback(UINT event, POINT anchor);

  HWND wnd_ = nullptr;
  HICON icon_;  // the caller's
  std::string hint_;
  PopupMenu* popup_ = nullptr;
  POINT popupPoint_{};
  UINT taskbarCreated_;
  bool added_ = false;
  bool version4_ = false;  // the shell speaks the version-4 protocol with our icon
  bool removed_ = false;   // ending: the icon must not come back
  std::string balloonTitle_, balloonText_;  // a balloon waiting for the icon
  bool balloonWarning_ = true;
};

}  // namespace larkspan::win
