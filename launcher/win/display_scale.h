// The display scale. Layout figures are given in pixels at 96 DPI and scaled to the DPI of
// the window or monitor they are shown on. The DPI calls of newer systems are looked up at
// run time, with the older calls as fallbacks, so that the program still starts on Windows 7.
#pragma once

#include <windows.h>

#include <string>

namespace larkspan::win {

inline constexpr UINT kBaseDpi = 96;

// A figure given at 96 DPI, for `dpi`.
inline int Scale(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), kBaseDpi); }

// The DPI the process started with (the primary monitor's).
UINT SystemDpi();
// The window's DPI: its monitor's when the process is per-monitor aware.
UINT DpiForWindow(HWND wnd);
// The DPI of the monitor that holds a screen point, where the system tells it per monitor.
UINT DpiForPoint(POINT pt);

// A system metric at `dpi`.
int MetricForDpi(int index, UINT dpi);
// The outer size of a window with this client size, style and DPI.
SIZE FrameSizeForDpi(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// The icon sizes for a DPI: 16 and 32 pixels at 96, 24 and 48 at 144.
int SmallIconSize(UINT dpi);
int LargeIconSize(UINT dpi);

// An icon resource at `size` pixels: the image of that size when the icon has one, otherwise
// the nearest scaled. Null when there is none.
HICON LoadIconAtSize(HINSTANCE instance, int id, int size);
// Icon `index` of an executable, library or icon file at `size` pixels, chosen and scaled
// the same way. Null when the file has no such icon.
HICON ExtractIconAtSize(const std::string& file, int index, int size);

}  // namespace larkspan::win
