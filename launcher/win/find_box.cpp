#include "find_box.h"

#include <commctrl.h>

#include <algorithm>

#include "display_scale.h"
#include "text_form.h"
#include "wide_text.h"
#include "window_text.h"
#include "window_proc.h"

namespace larkspan::win {
namespace {

constexpr wchar_t kClass[] = L"LarkspanFindBox";
constexpr int kEditId = 1;
constexpr int kListId = 2;
// At 96 DPI.
constexpr int kWidth = 420;
constexpr int kVisibleRows = 12;
constexpr int kPadding = 3;
constexpr int kGap = 12;  // between the title and the place

std::string Utf8Of(char32_t c) {
  std::string s;
  AppendUtf8(s, c);
  return s;
}

}  // namespace

TextFolder::AccentRule UserLocaleAccentRule() {
  return [](char32_t accented, char32_t base) {
    const std::wstring a = Wide(Utf8Of(accented)), b = Wide(Utf8Of(base));
    return CompareStringEx(LOCALE_NAME_USER_DEFAULT,
                           LINGUISTIC_IGNOREDIACRITIC | LINGUISTIC_IGNORECASE, a.c_str(),
                           static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                           nullptr, nullptr, 0) == CSTR_EQUAL;
  };
}

FindBox::FindBox(HINSTANCE instance, MenuIcons& icons)
    : instance_(instance), icons_(icons), folder_(UserLocaleAccentRule()) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MemberWindowProc<FindBox>;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  // A tool window: no taskbar button for a box that lives a few seconds.
  CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, L"Find", WS_POPUP | WS_BORDER, 0, 0,
                  0, 0, nullptr, nullptr, instance, this);
  edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0,
                          wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance,
                          nullptr);
  // Owner-drawn, with the titles as the entries' strings for screen readers.
  list_ = CreateWindowExW(0, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          0, 0, 0, 0, wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                          instance, nullptr);
  SetWindowSubclass(edit_, KeysProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(list_, KeysProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

FindBox::~FindBox() {
  if (wnd_) DestroyWindow(wnd_);
}

void FindBox::Open(POINT at, FindList entries, const std::string& typed) {
  finder_.reset();
  LayOut(at);
  SetWindowTextW(edit_, Wide(typed).c_str());
  finder_ = std::make_unique<ItemFinder>(std::move(entries), folder_);
  ShowMatches();
  const int end = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(end), end);
  ShowWindow(wnd_, SW_SHOW);
  SetForegroundWindow(wnd_);
  SetFocus(edit_);
}

void FindBox::LayOut(POINT at) {
  dpi_ = DpiForPoint(at);
  iconSize_ = SmallIconSize(dpi_);
  // The menu's font at the monitor's scale.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW lf = metrics.lfMenuFont;
  lf.lfHeight = MulDiv(lf.lfHeight, static_cast<int>(dpi_), static_cast<int>(SystemDpi()));
  UniqueFont font(CreateFontIndirectW(&lf));
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  font_ = std::move(font);

  TEXTMETRICW tm{};
  {
    WindowDC dc = ClientDC(edit_);
    SelectedObject old = Select(dc.get(), font_.get());
    GetTextMetricsW(dc.get(), &tm);
  }
  const int pad = Scale(kPadding, dpi_);
  const int rowHeight = std::max<int>(iconSize_, tm.tmHeight) + 2 * pad;
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight, 0));
  const int width = Scale(kWidth, dpi_);
  const int editHeight = tm.tmHeight + 2 * pad;
  const int listHeight = rowHeight * kVisibleRows;
  const int border = MetricForDpi(SM_CXBORDER, dpi_);
  const int outerWidth = width + 2 * border;
  const int outerHeight = editHeight + pad + listHeight + 2 * border;
  rowHeight_ = rowHeight;
  listTop_ = editHeight + pad;

  // Where the menu opened, kept inside that monitor's work area.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT& work = mi.rcWork;
  int x = std::min<int>(at.x, work.right - outerWidth);
  int y = at.y + outerHeight > work.bottom ? at.y - outerHeight : at.y;
  x = std::max<int>(x, work.left);
  y = std::max<int>(std::min<int>(y, work.bottom - outerHeight), work.top);
  // Placed for the full list, so that a longer one still fits where it is.
  SetWindowPos(wnd_, HWND_TOPMOST, x, y, outerWidth, outerHeight, SWP_NOACTIVATE);
  MoveWindow(edit_, pad, pad, width - 2 * pad, editHeight - pad, FALSE);
  MoveWindow(list_, 0, listTop_, width, listHeight, FALSE);
}

void FindBox::FitList() {
  // As tall as the matches (one empty row for none), up to the rows the box has room for.
  const int rows = std::clamp<int>(static_cast<int>(matches_.size()), 1, kVisibleRows);
  RECT client{};
  GetClientRect(wnd_, &client);
  const int width = client.right;
  RECT outer{};
  GetWindowRect(wnd_, &outer);
  const int frame = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(list_, nullptr, 0, 0, width, rows * rowHeight_, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(wnd_, nullptr, 0, 0, outer.right - outer.left, listTop_ + rows * rowHeight_ + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindBox::ShowMatches() {
  if (!finder_) return;
  matches_ = finder_->Find(WindowText(edit_));
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  SendMessageW(list_, LB_INITSTORAGE, matches_.size(), static_cast<LPARAM>(matches_.size() * 32));
  for (int32_t n : matches_) {
    const FindEntry& e = finder_->Entries()[static_cast<size_t>(n)];
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(e.title).c_str()));
  }
  if (!matches_.empty()) SendMessageW(list_, LB_SETCURSEL, 0, 0);
  FitList();
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

void FindBox::Close() {
  if (!IsWindowVisible(wnd_)) return;
  ShowWindow(wnd_, SW_HIDE);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  matches_.clear();
  finder_.reset();
}

void FindBox::Choose(int listIndex) {
  if (listIndex < 0 || static_cast<size_t>(listIndex) >= matches_.size() || !finder_) return;
  const int32_t entry = matches_[static_cast<size_t>(listIndex)];
  const int tag = finder_->Entries()[static_cast<size_t>(entry)].tag;
  Close();
  if (OnChoose) OnChoose(tag);
}

// Keys of the field and the list. True when the key is the box's own.
bool FindBox::OnKey(HWND from, UINT msg, WPARAM key) {
  if (msg == WM_CHAR) return key == L'\r' || key == 27;  // no beep for Enter and Esc
  if (msg != WM_KEYDOWN) return false;
  switch (key) {
    case VK_RETURN:
      Choose(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
      return true;
    case VK_ESCAPE:
      Close();
      if (OnEscape) OnEscape();
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // The field keeps its caret; the list moves its selection.
      if (from == edit_) {
        SendMessageW(list_, WM_KEYDOWN, key, 0);
        return true;
      }
      return false;
    case VK_HOME:
    case VK_END:
      if (from == edit_ && GetKeyState(VK_CONTROL) < 0) {
        SendMessageW(list_, WM_KEYDOWN, key, 0);
        return true;
      }
      return false;
  }
  return false;
}

LRESULT CALLBACK FindBox::KeysProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                   DWORD_PTR data) {
  auto* self = reinterpret_cast<FindBox*>(data);
  if (wnd == self->list_ && msg == WM_LBUTTONUP) {
    // A click on a match chooses it, once the list has let go of the mouse.
    const LRESULT result = DefSubclassProc(wnd, msg, wp, lp);
    const LRESULT hit = SendMessageW(wnd, LB_ITEMFROMPOINT, 0, lp);
    if (HIWORD(hit) == 0) Guarded([&] { self->Choose(LOWORD(hit)); });
    return result;
  }
  bool handled = false;
  Guarded([&] { handled = self->OnKey(wnd, msg, wp); });
  return handled ? 0 : DefSubclassProc(wnd, msg, wp, lp);
}

void FindBox::DrawMatch(const DRAWITEMSTRUCT& dis) {
  if (static_cast<int>(dis.itemID) < 0 || dis.itemID >= matches_.size() || !finder_) return;
  const int32_t entry = matches_[dis.itemID];
  const FindEntry& e = finder_->Entries()[static_cast<size_t>(entry)];
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  HDC dc = dis.hDC;
  RECT r = dis.rcItem;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int pad = Scale(kPadding, dpi_);
  const int iconX = r.left + pad;
  if (e.icon.kind == IconSourceKind::FileIcon) {
    if (HICON icon = icons_.Kept(e.icon.path, e.icon.index, iconSize_))
      DrawIconEx(dc, iconX, r.top + (r.bottom - r.top - iconSize_) / 2, icon, iconSize_, iconSize_,
                 0, nullptr, DI_NORMAL);
  }
  SetBkMode(dc, TRANSPARENT);
  RECT text = r;
  text.left = iconX + iconSize_ + 2 * pad;
  text.right -= pad;
  const std::wstring title = Wide(e.title), place = Wide(finder_->Place(entry));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT measured = text;
  DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &measured,
            DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  const int titleRight = std::min<LONG>(measured.right, text.right);
  RECT titleRect{text.left, text.top, titleRight, text.bottom};
  DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &titleRect,
            DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
  if (!place.empty() && titleRight + Scale(kGap, dpi_) < text.right) {
    RECT placeRect{titleRight + Scale(kGap, dpi_), text.top, text.right, text.bottom};
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, place.c_str(), static_cast<int>(place.size()), &placeRect,
              DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

LRESULT FindBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == kEditId && HIWORD(wp) == EN_CHANGE) ShowMatches();
      return 0;
    case WM_ACTIVATE:
      // A click elsewhere, or another window taking the foreground.
      if (LOWORD(wp) == WA_INACTIVE) Close();
      return 0;
    case WM_DRAWITEM:
      DrawMatch(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
      return TRUE;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

namespace {

MenuFindKeys* watching = nullptr;  // a thread's hook carries no data of its own

}  // namespace

MenuFindKeys::MenuFindKeys(std::function<void()> onFindKey) : onFindKey_(std::move(onFindKey)) {
  hook_ = SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
  previous_ = watching;
  watching = this;
}

MenuFindKeys::~MenuFindKeys() {
  watching = previous_;
  if (hook_) UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK MenuFindKeys::Filter(int code, WPARAM wp, LPARAM lp) {
  auto* msg = reinterpret_cast<MSG*>(lp);
  if (code == MSGF_MENU && watching && msg->message == WM_KEYDOWN && msg->wParam == 'F' &&
      GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    Guarded([] { watching->onFindKey_(); });
    EndMenu();
    return TRUE;  // the menu never sees it
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace larkspan::win
