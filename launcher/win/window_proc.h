// The window procedure shared by our window classes.
#pragma once

#include <windows.h>

#include "app.h"

namespace larkspan::win {

// Sends a window's messages to the member WndProc of the object given as CreateWindowEx's
// parameter; what escapes a handler goes to the error report. T keeps its handle in wnd_
// (cleared when the window goes) and befriends this template.
template <class T>
LRESULT CALLBACK MemberWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->wnd_ = hwnd;
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->wnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->WndProc(msg, wp, lp);
    handled = true;
  });
  return handled ? result : 0;
}

}  // namespace larkspan::win
