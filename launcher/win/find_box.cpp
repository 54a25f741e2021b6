#include "find_box.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

#include "display_scale.h"
#include "system_library.h"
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
constexpr wchar_t kNoMatches[] = L"No matching items";
constexpr wchar_t kCue[] = L"Type to find an item";
constexpr wchar_t kFieldName[] = L"Find an item";
constexpr wchar_t kListName[] = L"Matching items";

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
  // Shown even while the field has the focus, which it always has.
  SendMessageW(edit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(kCue));
  // A list without data: it knows the number of matches and asks for the rows it shows.
  list_ = CreateWindowExW(0, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NODATA |
                              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          0, 0, 0, 0, wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                          instance, nullptr);
  empty_ = CreateWindowExW(0, L"STATIC", kNoMatches, WS_CHILD | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX,
                           0, 0, 0, 0, wnd_, nullptr, instance, nullptr);
  SetWindowSubclass(edit_, KeysProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(list_, KeysProc, 1, reinterpret_cast<DWORD_PTR>(this));
  // Screen readers: the field is named by its purpose, not by its cue; the list's rows by
  // what they show, as the list holds no strings.
  editName_.Attach(edit_, [](long child) {
    return std::wstring(child == CHILDID_SELF ? kFieldName : L"");
  });
  listNames_.Attach(list_, [this](long child) { return MatchName(child); });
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
  SendMessageW(empty_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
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
  above_ = at.y + outerHeight > work.bottom;
  int y = above_ ? at.y - outerHeight : at.y;
  x = std::max<int>(x, work.left);
  y = std::max<int>(std::min<int>(y, work.bottom - outerHeight), work.top);
  // Placed for the full list, so that a longer one still fits where it is: below the point
  // the top edge stays, above it the bottom edge.
  bottom_ = y + outerHeight;
  SetWindowPos(wnd_, HWND_TOPMOST, x, y, outerWidth, outerHeight, SWP_NOACTIVATE);
  MoveWindow(edit_, pad, pad, width - 2 * pad, editHeight - pad, FALSE);
  MoveWindow(list_, 0, listTop_, width, listHeight, FALSE);
  // Where the rows' titles begin.
  const int textLeft = 3 * pad + iconSize_;
  MoveWindow(empty_, textLeft, listTop_, width - textLeft - pad, rowHeight, FALSE);
}

void FindBox::FitList() {
  // As tall as the matches (one row saying there are none), up to the rows the box has room
  // for.
  const int rows = std::clamp<int>(static_cast<int>(matches_.size()), 1, kVisibleRows);
  RECT client{};
  GetClientRect(wnd_, &client);
  const int width = client.right;
  RECT outer{};
  GetWindowRect(wnd_, &outer);
  const int frame = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(list_, nullptr, 0, 0, width, rows * rowHeight_, SWP_NOMOVE | SWP_NOZORDER);
  const int height = listTop_ + rows * rowHeight_ + frame;
  SetWindowPos(wnd_, nullptr, outer.left, above_ ? bottom_ - height : outer.top,
               outer.right - outer.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindBox::ShowMatches() {
  if (!finder_) return;
  matches_ = finder_->Find(WindowText(edit_));
  const bool none = matches_.empty();
  // Only the count: each row is drawn from matches_ when it shows.
  SendMessageW(list_, LB_SETCOUNT, matches_.size(), 0);
  if (!none) {
    SendMessageW(list_, LB_SETTOPINDEX, 0, 0);
    SendMessageW(list_, LB_SETCURSEL, 0, 0);
  }
  ShowWindow(list_, none ? SW_HIDE : SW_SHOWNA);
  ShowWindow(empty_, none ? SW_SHOWNA : SW_HIDE);
  FitList();
  InvalidateRect(list_, nullptr, TRUE);
  // What Enter would launch now, for screen readers; the focus stays in the field.
  if (!none) NotifyWinEvent(EVENT_OBJECT_SELECTION, list_, OBJID_CLIENT, 1);
}

void FindBox::AnnounceSelection() {
  const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  // The field keeps the keyboard focus, the reader's moves to the selected row.
  const LONG child = static_cast<LONG>(selected) + 1;
  NotifyWinEvent(EVENT_OBJECT_SELECTION, list_, OBJID_CLIENT, child);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, list_, OBJID_CLIENT, child);
}

std::wstring FindBox::MatchName(long child) const {
  if (child == CHILDID_SELF) return kListName;
  if (!finder_ || child < 1 || static_cast<size_t>(child) > matches_.size()) return {};
  const int32_t entry = matches_[static_cast<size_t>(child - 1)];
  std::wstring name = Wide(finder_->Entries()[static_cast<size_t>(entry)].title);
  const std::string place = finder_->Place(entry);
  if (!place.empty()) name += L", " + Wide(place);
  return name;
}

void FindBox::Close() {
  if (!IsWindowVisible(wnd_)) return;
  ShowWindow(wnd_, SW_HIDE);
  SendMessageW(list_, LB_SETCOUNT, 0, 0);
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
      if (LOWORD(wp) == kListId && HIWORD(wp) == LBN_SELCHANGE) AnnounceSelection();
      return 0;
    case WM_CLOSE:
      // As the settings window: shown, it is the box's own close (Alt+F4 counts as Esc);
      // hidden, another program's polite request to end Larkspan.
      if (IsOpen()) {
        Close();
        if (OnEscape) OnEscape();
      } else if (OnCloseRequest) {
        OnCloseRequest();
      }
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp && OnEndSession) OnEndSession();
      return 0;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lp) == empty_) {
        const HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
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

MenuFindKeys::MenuFindKeys(std::function<void()> onFindKey,
                           std::function<void(const std::wstring&)> onText)
    : onFindKey_(std::move(onFindKey)), onText_(std::move(onText)) {
  hook_ = SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
  previous_ = watching;
  watching = this;
}

MenuFindKeys::~MenuFindKeys() {
  watching = previous_;
  if (hook_) UnhookWindowsHookEx(hook_);
}

namespace {

// The result of an input method's composition for the window, empty when it has none.
std::wstring CompositionResult(HWND wnd) {
  using GetContext = HIMC(WINAPI*)(HWND);
  using ReleaseContext = BOOL(WINAPI*)(HWND, HIMC);
  using GetString = LONG(WINAPI*)(HIMC, DWORD, LPVOID, DWORD);
  static const auto getContext = SystemFunction<GetContext>(L"imm32.dll", "ImmGetContext");
  static const auto releaseContext = SystemFunction<ReleaseContext>(L"imm32.dll", "ImmReleaseContext");
  static const auto getString = SystemFunction<GetString>(L"imm32.dll", "ImmGetCompositionStringW");
  if (!getContext || !releaseContext || !getString) return {};
  HIMC context = getContext(wnd);
  if (!context) return {};
  std::wstring text;
  const LONG bytes = getString(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    text.resize(static_cast<size_t>(bytes) / sizeof(wchar_t));
    const LONG got = getString(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
    text.resize(got > 0 ? static_cast<size_t>(got) / sizeof(wchar_t) : 0);
  }
  releaseContext(wnd, context);
  return text;
}

bool Printable(wchar_t ch) { return ch >= 0x20 && ch != 0x7F; }

}  // namespace

LRESULT CALLBACK MenuFindKeys::Filter(int code, WPARAM wp, LPARAM lp) {
  auto* msg = reinterpret_cast<MSG*>(lp);
  if (code != MSGF_MENU || !watching) return CallNextHookEx(nullptr, code, wp, lp);
  if (msg->message == WM_KEYDOWN && msg->wParam == 'F' && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_MENU) >= 0) {
    Guarded([] { watching->onFindKey_(); });
    EndMenu();
    return TRUE;  // the menu never sees it
  }
  // An input method's text would reach the menu's owner, not the menu, one character at a
  // time if at all: the whole of it opens the box.
  std::wstring text;
  if (msg->message == WM_IME_COMPOSITION && (msg->lParam & GCS_RESULTSTR))
    text = CompositionResult(msg->hwnd);
  else if (msg->message == WM_IME_CHAR && Printable(static_cast<wchar_t>(msg->wParam)))
    text.assign(1, static_cast<wchar_t>(msg->wParam));
  if (!text.empty() && watching->onText_) {
    Guarded([&] { watching->onText_(text); });
    EndMenu();
    return TRUE;  // taken whole: no characters made of it again
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

std::wstring TakeQueuedCharacters() {
  std::wstring text;
  MSG msg;
  // Posted messages come out in the order they were posted: the first of a kind is the first.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE) &&
         (msg.message == WM_CHAR || msg.message == WM_IME_CHAR) &&
         Printable(static_cast<wchar_t>(msg.wParam))) {
    PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
    text += static_cast<wchar_t>(msg.wParam);
  }
  return text;
}

}  // namespace larkspan::win
