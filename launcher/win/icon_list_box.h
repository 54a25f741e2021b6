// A list that shows every icon a file holds, in columns that scroll sideways: the entry at
// position i is the icon that index i selects in the launcher menu.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "owners.h"

namespace larkspan::win {

class IconListBox {
 public:
  IconListBox() = default;
  ~IconListBox();
  IconListBox(const IconListBox&) = delete;
  IconListBox& operator=(const IconListBox&) = delete;

  // Makes the list box as a child of `parent`, which must hand its WM_DRAWITEM on to
  // DrawItem. Its icons are drawn at the large-icon size of the parent's DPI.
  void Create(HWND parent, int id, int x, int y, int w, int h);
  // The parent's DPI has changed: icons and items at the new size, the selection kept.
  void SetDpi(UINT dpi);
  HWND Handle() const { return wnd_; }

  // Lists every icon of an executable, library or icon file and selects the first. A file
  // that does not exist leaves the list empty and disabled. An icon is extracted when the
  // list first shows it; at most kMaxKeptIcons are held, the least recently drawn released
  // first (a library may hold thousands).
  void SetFileName(const std::string& fileName);
  // Releases every icon held; those shown again are extracted again.
  void ReleaseIcons();
  const std::string& FileName() const { return fileName_; }

  int Count() const { return static_cast<int>(icons_.size()); }
  // -1 when nothing is selected; setting a position the file has no icon for selects nothing.
  int ItemIndex() const;
  void SetItemIndex(int index);

  // Runs after the list has handled a double click.
  std::function<void()> OnDblClick;

  bool DrawItem(const DRAWITEMSTRUCT& item);

 private:
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  void Clear();
  void SetItemSize(UINT dpi);

  HWND wnd_ = nullptr;
  std::string fileName_;
  struct ListedIcon {
    UniqueIcon icon;  // null until drawn, or for an icon that would not load
    bool extracted = false;
    uint64_t lastDrawn = 0;
  };
  // The icon of entry `index`, extracted now when it is not held.
  HICON IconAt(size_t index);

  std::vector<ListedIcon> icons_;  // one per entry
  size_t held_ = 0;                // entries holding an icon
  uint64_t drawTick_ = 0;
  int iconSize_ = 32;
  int margin_ = 8;
};

}  // namespace larkspan::win
