// The Find box: a small borderless window where the launcher menu was, with a field for the
// typed text and the matching command items below it (icon, title, place in the tree).
// Enter or a click chooses the selected match; Esc, a click elsewhere, the box losing the
// foreground or a WM_CLOSE closes it. The list holds no copies of the matches: it is told
// their count and draws the visible rows from the finder's result.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessible_names.h"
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
  // WM_CLOSE while the box is hidden: a polite request to end the program.
  std::function<void()> OnCloseRequest;
  // The session ends (WM_ENDSESSION with TRUE): the process may be ended on return.
  std::function<void()> OnEndSession;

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
  void AnnounceSelection();
  std::wstring MatchName(long child) const;

  HINSTANCE instance_;
  MenuIcons& icons_;
  HWND wnd_ = nullptr;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  HWND empty_ = nullptr;  // "No matching items", in the list's place
  UniqueFont font_;
  UINT dpi_ = 96;
  int iconSize_ = 16;
  int rowHeight_ = 20;
  int listTop_ = 0;
  // Opened above its point: the bottom edge stays there as the list shrinks.
  bool above_ = false;
  int bottom_ = 0;
  AccessibleNames editName_;
  AccessibleNames listNames_;
  TextFolder folder_;
  std::unique_ptr<ItemFinder> finder_;
  std::vector<int32_t> matches_;  // entry indexes, as listed
};

// While it lives, Ctrl+F in a menu of this thread closes the menu and calls `onFindKey`, and
// text an input method delivers to the menu (a composition's result, or its characters)
// closes the menu and goes to `onText` whole. The menu loop passes every message it takes to
// the thread's message filter first; the menu's owner would only hear of Ctrl+F as a control
// character, which some systems never send, and of the input method's text not at all.
class MenuFindKeys {
 public:
  MenuFindKeys(std::function<void()> onFindKey, std::function<void(const std::wstring&)> onText);
  ~MenuFindKeys();
  MenuFindKeys(const MenuFindKeys&) = delete;
  MenuFindKeys& operator=(const MenuFindKeys&) = delete;

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wp, LPARAM lp);
  std::function<void()> onFindKey_;
  std::function<void(const std::wstring&)> onText_;
  HHOOK hook_ = nullptr;
  MenuFindKeys* previous_ = nullptr;
};

// The characters still waiting in this thread's queue, in order, up to the first message
// that is not a printable character (WM_CHAR or WM_IME_CHAR), taken out of the queue: the
// rest of what was typed into a menu that closed at its first character.
std::wstring TakeQueuedCharacters();

// The folding the user's locale does: an accent folds where the system's comparison that
// ignores accents takes the letter for its base letter.
TextFolder::AccentRule UserLocaleAccentRule();

}  // namespace larkspan::win
