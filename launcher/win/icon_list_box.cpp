#include "icon_list_box.h"

#include <commctrl.h>
#include <shellapi.h>

#include "display_scale.h"
#include "icon_cache.h"
#include "path_fields.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

constexpr int kMargin = 8;  // around each icon, so that the selection shows as a frame

}  // namespace

IconListBox::~IconListBox() = default;

void IconListBox::Create(HWND parent, int id, int x, int y, int w, int h) {
  // No strings: each entry's data is its position, the icon is kept beside.
  wnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | LBS_OWNERDRAWFIXED |
                             LBS_NODATA | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT,
                         x, y, w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                         nullptr);
  SetItemSize(DpiForWindow(parent));
  SetWindowSubclass(wnd_, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void IconListBox::SetItemSize(UINT dpi) {
  iconSize_ = LargeIconSize(dpi);
  margin_ = Scale(kMargin, dpi);
  SendMessageW(wnd_, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(iconSize_ + margin_), 0);
  SendMessageW(wnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(iconSize_ + margin_, 0));
}

void IconListBox::SetDpi(UINT dpi) {
  if (LargeIconSize(dpi) == iconSize_ && Scale(kMargin, dpi) == margin_) return;
  const int selected = ItemIndex();
  SetItemSize(dpi);
  if (!fileName_.empty()) {
    SetFileName(fileName_);
    SetItemIndex(selected);
  }
}

void IconListBox::Clear() {
  if (wnd_) SendMessageW(wnd_, LB_RESETCONTENT, 0, 0);
  icons_.clear();
  held_ = 0;
}

void IconListBox::ReleaseIcons() {
  for (ListedIcon& entry : icons_) {
    entry.icon.reset();
    entry.extracted = false;
  }
  held_ = 0;
}

HICON IconListBox::IconAt(size_t index) {
  ListedIcon& shown = icons_[index];
  shown.lastDrawn = ++drawTick_;
  if (shown.extracted) return shown.icon.get();
  // The same call as the launcher menu's, so that position i is the icon index i there.
  shown.icon.reset(ExtractIconAtSize(fileName_, static_cast<int>(index), iconSize_));
  shown.extracted = true;
  HICON icon = shown.icon.get();
  if (icon && ++held_ > kMaxKeptIcons) {
    std::vector<size_t> where;
    std::vector<uint64_t> lastDrawn;
    for (size_t i = 0; i < icons_.size(); ++i) {
      if (!icons_[i].icon) continue;
      where.push_back(i);
      lastDrawn.push_back(icons_[i].lastDrawn);
    }
    for (size_t k : IconsToRelease(lastDrawn, kMaxKeptIcons)) {
      ListedIcon& released = icons_[where[k]];
      released.icon.reset();
      released.extracted = false;
      --held_;
    }
  }
  return icon;
}

void IconListBox::SetFileName(const std::string& fileName) {
  Clear();
  fileName_ = fileName;
  const std::wstring file = Wide(UsablePath(fileName));
  UINT count = ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0);
  // Each icon on its own as it is drawn: asked for all at once, some systems hand back only
  // the first, and an icon that fails must not shift the ones after it.
  if (count > 0 && count < 0x10000) icons_.resize(count);
  // A list without data: an entry is its position, drawn from icons_ when it shows.
  SendMessageW(wnd_, LB_SETCOUNT, icons_.size(), 0);
  InvalidateRect(wnd_, nullptr, TRUE);
  if (!icons_.empty()) SendMessageW(wnd_, LB_SETCURSEL, 0, 0);
  bool exists = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
  EnableWindow(wnd_, !icons_.empty() || exists);
}

int IconListBox::ItemIndex() const {
  LRESULT index = SendMessageW(wnd_, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void IconListBox::SetItemIndex(int index) {
  int selection = IconListSelection(index, Count());
  SendMessageW(wnd_, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

bool IconListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem != wnd_) return false;
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= icons_.size()) {
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
    return true;
  }
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (HICON icon = IconAt(item.itemID)) {
    int x = r.left + (r.right - r.left - iconSize_) / 2;
    int y = r.top + (r.bottom - r.top - iconSize_) / 2;
    DrawIconEx(dc, x, y, icon, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
  }
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  return true;
}

LRESULT CALLBACK IconListBox::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR data) {
  auto* self = reinterpret_cast<IconListBox*>(data);
  switch (msg) {
    case WM_LBUTTONDBLCLK: {
      LRESULT result = DefSubclassProc(wnd, msg, wp, lp);
      if (self->OnDblClick) self->OnDblClick();
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(wnd, SubclassProc, 1);
      self->wnd_ = nullptr;
      break;
  }
  return DefSubclassProc(wnd, msg, wp, lp);
}

}  // namespace larkspan::win
