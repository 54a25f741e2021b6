// TForm2: the icon picker, a small window that lists the icons of a file. It is made for one
// use, shown modally over its owner and released afterwards; it has no cancel: however it
// is closed, the list's selection is the answer.
#pragma once

#include <windows.h>

#include "icon_list_box.h"
#include "unique_handle.h"

namespace larkspan::win {

class TForm2 {
 public:
  TForm2(HINSTANCE instance, HWND owner);
  ~TForm2();
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  HWND Handle() const { return wnd_; }

  // Shows the picker centred on the screen, the owner disabled, and returns when it closes.
  void ShowModal();

  IconListBox dfsIconListBox1;

 private:
  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  void dfsIconListBox1DblClick() { Close(); }
  void Action1Execute();
  void Close() { closing_ = true; }

  HWND wnd_ = nullptr;
  HWND owner_ = nullptr;
  UniqueAccelerators actionList1_;
  bool closing_ = false;
};

}  // namespace larkspan::win
