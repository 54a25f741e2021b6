// The Find box: a small borderless window where the launcher menu was, with a field for the
// typed text and the matching command items below it (icon, title, place in the tree).
// Enter or a click chooses the selected match; Esc, a click elsewhere or the box losing the
// foreground closes it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "item_finder.h"
#include "menu_icons.h"
#include "owners.h"
#include "text_fold.h"

namespace larkspan::win {

class FindBox {
 public:
  FindBox(HINSTANCE instance, MenuIcons& icons);
  ~FindBox();
  FindBox(const FindBox&) = delete;
  FindBox& operator=(const FindBox&) = delete;

  // Shows the box at a screen point on that monitor's scale, in front, with `typed` in the
  // field and its matches listed.
  void Open(POINT at, FindList entries, const std::string& typed);
  bool IsOpen() const { return wnd_ && IsWindowVisible(wnd_); }
  HWND Handle() const { return wnd_; }

  // A match chosen (the box is already closed): its tag.
  std::function<void(int tag)> OnChoose;
  // Esc closed it; the caller gives the foreground back.
  std::function<void()> OnEscape;

 private:
  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK KeysProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool OnKey(HWND from, UINT msg, WPARAM key);
  void Close();
  void ShowMatches();
  void Choose(int listIndex);
  void LayOut(POINT at);
  void FitList();
  void DrawMatch(const DRAWITEMSTRUCT& dis);

  HINSTANCE instance_;
  MenuIcons& icons_;
  HWND wnd_ = nullptr;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  UniqueFont font_;
  UINT dpi_ = 96;
  int iconSize_ = 16;
  int rowHeight_ = 20;
  int listTop_ = 0;
  TextFolder folder_;
  std::unique_ptr<ItemFinder> finder_;
  std::vector<int32_t> matches_;  // entry indexes, as listed
};

// While it lives, Ctrl+F in a menu of this thread closes the menu and calls `onFindKey`. The
// menu loop passes every message it takes to the thread's message filter first; the menu's
// owner would only hear of Ctrl+F as a control character, which some systems never send.
class MenuFindKeys {
 public:
  explicit MenuFindKeys(std::function<void()> onFindKey);
  ~MenuFindKeys();
  MenuFindKeys(const MenuFindKeys&) = delete;
  MenuFindKeys& operator=(const MenuFindKeys&) = delete;

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wp, LPARAM lp);
  std::function<void()> onFindKey_;
  HHOOK hook_ = nullptr;
  MenuFindKeys* previous_ = nullptr;
};

// The folding the user's locale does: an accent folds where the system's comparison that
// ignores accents takes the letter for its base letter.
TextFolder::AccentRule UserLocaleAccentRule();

}  // namespace larkspan::win
