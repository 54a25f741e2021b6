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

  // Shows the popup menu at a screen point and returns once it has closed; `notify` gets
  // WM_NULL afterwards so that the next click is not swallowed.
  void PopupAt(POINT pt, HWND notify);

  // A left click on the icon (button released).
  std::function<void()> OnClick;
  // WM_COMMAND ids of chosen menu entries, posted once the menu has closed.
  std::function<void(UINT id)> OnCommand;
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

  HWND wnd_ = nullptr;
  HICON icon_;
  std::string hint_;
  PopupMenu* popup_ = nullptr;
  UINT taskbarCreated_;
};

}  // namespace larkspan::win
