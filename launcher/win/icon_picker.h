// The icon picker: a small window that lists the icons of a file. It is made for one
// use, shown modally over its owner and released afterwards; it has no cancel: however it
// is closed, the list's selection is the answer.
#pragma once

#include <windows.h>

#include "icon_list_box.h"
#include "owners.h"

namespace larkspan::win {

class IconPicker {
 public:
  IconPicker(HINSTANCE instance, HWND owner);
  ~IconPicker();
  IconPicker(const IconPicker&) = delete;
  IconPicker& operator=(const IconPicker&) = delete;

  HWND Handle() const { return wnd_; }

  // Shows the picker centred on the screen, the owner disabled, and returns when it closes.
  void ShowModal();

  IconListBox iconList;

 private:
  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  void OnChoose() { Close(); }
  void OnEscape();
  void Close() { closing_ = true; }

  HWND wnd_ = nullptr;
  HWND owner_ = nullptr;
  UniqueAccelerators keys_;
  bool closing_ = false;
};

}  // namespace larkspan::win
