#include "icon_picker.h"
#include "window_proc.h"

#include "app.h"
#include "display_scale.h"

namespace larkspan::win {
namespace {

// Other programs' scripts find the picker by its class name: it stays as it was registered.
constexpr wchar_t kWindowClass[] = L"TForm2";
constexpr wchar_t kCaption[] = L"Select Icon";
constexpr int kListWidth = 373;
constexpr int kListHeight = 210;
constexpr int kListId = 1;
constexpr WORD kEscapeCommand = 101;  // Esc
constexpr WORD kEnterCommand = 102;  // Enter
// A sizeable tool window: its caption carries the close box and nothing else.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

// The picker's outer size at a DPI.
SIZE FrameSize(UINT dpi) {
  return FrameSizeForDpi(Scale(kListWidth, dpi), Scale(kListHeight, dpi), kStyle, kExStyle, dpi);
}

}  // namespace

IconPicker::IconPicker(HINSTANCE instance, HWND owner) : owner_(owner) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, kWindowClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MemberWindowProc<IconPicker>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
  }
  // Centred on the screen, at the scale of the monitor there.
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  UINT dpi = DpiForPoint(POINT{cx / 2, cy / 2});
  SIZE frame = FrameSize(dpi);
  wnd_ = CreateWindowExW(kExStyle, kWindowClass, kCaption, kStyle, (cx - frame.cx) / 2,
                         (cy - frame.cy) / 2, frame.cx, frame.cy, owner, nullptr, instance, this);
  if (UINT own = DpiForWindow(wnd_); own != dpi) {
    dpi = own;
    frame = FrameSize(dpi);
    SetWindowPos(wnd_, nullptr, (cx - frame.cx) / 2, (cy - frame.cy) / 2, frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  iconList.Create(wnd_, kListId, 0, 0, Scale(kListWidth, dpi), Scale(kListHeight, dpi));
  iconList.OnDblClick = [this] { OnChoose(); };
  ACCEL keys[] = {{FVIRTKEY, VK_ESCAPE, kEscapeCommand}, {FVIRTKEY, VK_RETURN, kEnterCommand}};
  keys_.reset(CreateAcceleratorTableW(keys, 2));
}

IconPicker::~IconPicker() {
  if (wnd_) DestroyWindow(wnd_);
}

void IconPicker::ShowModal() {
  bool ownerEnabled = owner_ && IsWindowEnabled(owner_);
  if (ownerEnabled) EnableWindow(owner_, FALSE);
  closing_ = false;
  ShowWindow(wnd_, SW_SHOW);
  SetForegroundWindow(wnd_);
  SetFocus(IsWindowEnabled(iconList.Handle()) ? iconList.Handle() : wnd_);

  MSG msg;
  while (!closing_ && wnd_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {  // the application is ending: leave the quit for the main loop
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if ((msg.hwnd == wnd_ || IsChild(wnd_, msg.hwnd)) &&
        TranslateAcceleratorW(wnd_, keys_.get(), &msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled before the picker hides, so that it gets the activation back.
  if (ownerEnabled) EnableWindow(owner_, TRUE);
  if (wnd_) ShowWindow(wnd_, SW_HIDE);
  // Closed, it shows nothing: its icons go now, not with the picker.
  iconList.ReleaseIcons();
}

void IconPicker::OnEscape() {
  iconList.SetItemIndex(0);
  Close();
}

LRESULT IconPicker::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:  // the close box: keep the selection; the picker is released by its user
      Close();
      return 0;
    case WM_SIZE:
      if (HWND list = iconList.Handle())
        MoveWindow(list, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_DPICHANGED: {
      const RECT& r = *reinterpret_cast<const RECT*>(lp);
      SetWindowPos(wnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      iconList.SetDpi(HIWORD(wp));
      return 0;
    }
    case WM_SETFOCUS:
      if (HWND list = iconList.Handle(); list && IsWindowEnabled(list)) SetFocus(list);
      return 0;
    case WM_DRAWITEM:
      if (iconList.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case kEscapeCommand: OnEscape(); return 0;
        case kEnterCommand: OnChoose(); return 0;
      }
      break;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace larkspan::win
