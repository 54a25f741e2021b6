// The window the user is working in when a menu opens from the tray icon.
#pragma once

#include <windows.h>

namespace larkspan::win {

// A click on the notification area makes the taskbar the foreground window before the icon
// hears of it: the foreground window unless it is the shell's or one of ours, else the first
// window of the Z-order a user works in (remembered_window.h decides). Null when there is
// no foreground window.
HWND WindowUserWorksIn();

}  // namespace larkspan::win
