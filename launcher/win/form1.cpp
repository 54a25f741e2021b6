#include "form1.h"

#include <shellapi.h>

#include "app.h"
#include "app_text.h"
#include "hotkey_text.h"
#include "display_scale.h"
#include "hotkey_word.h"
#include "launch_request.h"
#include "launcher_popup.h"
#include "launcher_menu.h"
#include "hotkey_field.h"
#include "menu_commands.h"
#include "resource_ids.h"
#include "settings_layout.h"
#include "wide_text.h"
#include "window_proc.h"

namespace larkspan::win {
namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr wchar_t kHotKeyAtomName[] = L"MyHotkey1";
// Single fixed border, no system menu or border icons.
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance), exePath_(ExePath()) {
  settingsPath_ = SettingsPathForExe(exePath_);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MemberWindowProc<TForm1>;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_LARKSPAN));
  wc.hIconSm = LoadSmallIcon(instance, IDI_LARKSPAN);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  // The caption stays empty until the window first opens. The layout is scaled to the DPI
  // of the monitor the window starts on, which may differ from the system's.
  dpi_ = SystemDpi();
  SIZE frame = FrameSizeForDpi(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_), kFormStyle,
                               kFormExStyle, dpi_);
  wnd_ = CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         frame.cx, frame.cy, nullptr, nullptr, instance, this);
  if (UINT dpi = DpiForWindow(wnd_); dpi != dpi_) {
    dpi_ = dpi;
    frame = FrameSizeForDpi(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_), kFormStyle,
                            kFormExStyle, dpi_);
    SetWindowPos(wnd_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls();
  DragAcceptFiles(wnd_, TRUE);

  CreateImageList();
  popupMenu1_ = std::make_unique<PopupMenu>(kLauncherMenuFirstId, *imageList1_);
  popupMenu1_->OnPopup = [this] { Guarded([this] { PopupMenu1Popup(); }); };
  launcherPopup1_ = std::make_unique<LauncherPopup>(*popupMenu1_);
  popupMenu2_ = std::make_unique<PopupMenu>(kTrayMenuFirstId, *imageList1_);
  popupMenu2_->OnPopup = [this] { Guarded([this] { PrepareMenuImages(); }); };
  FillTrayMenu();
  // At the shell's small-icon size: the notification area is on the primary monitor.
  trayImage_.reset(LoadIconAtSize(instance_, IDI_LARKSPAN, SmallIconSize(SystemDpi())));
  coolTrayIcon1_ = std::make_unique<TrayIcon>(instance_, trayImage_.get());
  coolTrayIcon1_->OnDpiChanged = [this](UINT dpi) { Guarded([this, dpi] { TrayDpiChanged(dpi); }); };
  coolTrayIcon1_->SetPopupMenu(popupMenu2_.get());
  coolTrayIcon1_->OnClick = [this](POINT at) { Guarded([this, at] { CoolTrayIcon1Click(at); }); };
  coolTrayIcon1_->OnCommand = [this](UINT id) { Guarded([this, id] { MenuCommand(id); }); };
  coolTrayIcon1_->OnClose = [this] { CloseRequest(); };
  coolTrayIcon1_->OnEndSession = [this] { EndSession(); };

  Guarded([this] { FormCreate(); });
}

TForm1::~TForm1() {
  FormDestroy();
  coolTrayIcon1_.reset();
  launcherPopup1_.reset();
  popupMenu1_.reset();
  popupMenu2_.reset();
  FormHide();
  DestroyWindow(wnd_);
}

void TForm1::CreateImageList() {
  imageList1_ = std::make_unique<ImageList>(0, 0);
  SetMenuImageSize(SmallIconSize(SystemDpi()));
}

void TForm1::SetMenuImageSize(int size) {
  if (imageList1_->Width() == size) return;
  imageList1_->Reset(size, size);
  for (int id : {IDI_SETTINGS, IDI_EXIT, IDI_FOLDER})
    imageList1_->Add(LoadIconAtSize(instance_, id, size));
}

void TForm1::PrepareMenuImages() {
  // Images for the DPI of the monitor the menu opens on: at the pointer, or at the icon's
  // anchor when the keyboard opened it.
  const int size = SmallIconSize(DpiForPoint(coolTrayIcon1_->PopupPoint()));
  if (imageList1_->Width() == size) return;
  SetMenuImageSize(size);
  // A menu keeps its items' measured sizes: the tray menu is made anew.
  FillTrayMenu();
}

void TForm1::FillTrayMenu() {
  std::vector<MenuEntry> items(2);
  items[0].caption = "&Settings";
  items[0].image = 0;
  items[0].onClick = [this](int) { miSettingsClick(); };
  items[1].caption = "E&xit";
  items[1].image = 1;
  items[1].onClick = [this](int) { miExitClick(); };
  popupMenu2_->SetItems(std::move(items));
}

void TForm1::TrayDpiChanged(UINT dpi) {
  UniqueIcon image(LoadIconAtSize(instance_, IDI_LARKSPAN, SmallIconSize(dpi)));
  if (!image) return;
  coolTrayIcon1_->SetIcon(image.get());
  trayImage_ = std::move(image);
}

void TForm1::FormCreate() {
  // A file that is there but cannot be read now is the user's menu all the same.
  if (!PathExists(settingsPath_)) {
    uint16_t field = static_cast<uint16_t>(SendMessageW(Control(HotKey1), HKM_GETHOTKEY, 0, 0));
    WriteDefaultSettings(settingsPath_, ShortCutFromHotKeyControl(field), RenameReplace);
  }
  coolTrayIcon1_->SetHint(TrayHintFromAbout(AboutText()));
  LoadSettings();
  if (hotKeyTaken_) coolTrayIcon1_->ShowBalloon(kAppTitle, HotKeyTakenWarning());
}

void TForm1::FormDestroy() {
  model_.titles.clear();
  UnregisterGlobalHotKey();
}

void TForm1::LoadSettings() {
  // Whatever the file holds, the view ends up showing what the model now has.
  selected_ = kNoNode;
  lastLoad_.reset();
  struct Mirror {
    TForm1* form;
    ~Mirror() {
      form->MirrorTree();
      SendMessageW(form->Control(HotKey1), HKM_SETHOTKEY, HotKeyControlValue(form->model_.hotKey), 0);
    }
  } mirror{this};
  larkspan::LoadSettings(
      settingsPath_, model_, [this](uint16_t shortCut) { RegisterGlobalHotKey(shortCut); },
      SystemAnsiCodePage());
}

void TForm1::UnregisterGlobalHotKey() {
  UnregisterHotKey(wnd_, hotKeyAtom_);
  GlobalDeleteAtom(hotKeyAtom_);
  hotKeyAtom_ = 0;
}

void TForm1::RegisterGlobalHotKey(uint16_t shortCut) {
  UnregisterGlobalHotKey();
  hotKeyTaken_ = false;
  if (shortCut == 0) return;
  HotKey key = ShortCutToHotKey(shortCut);
  hotKeyAtom_ = GlobalAddAtomW(kHotKeyAtomName);
  // Without MOD_NOREPEAT, holding the keys down would toggle the menu on and off.
  if (!RegisterHotKey(wnd_, hotKeyAtom_, key.modifiers | MOD_NOREPEAT, key.virtualKey))
    hotKeyTaken_ = GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

std::string TForm1::HotKeyTakenWarning() const {
  uint16_t field = static_cast<uint16_t>(SendMessageW(Control(HotKey1), HKM_GETHOTKEY, 0, 0));
  return HotKeyTakenText(ShortCutFromHotKeyControl(field), [](uint32_t vk, bool extended) {
    // Named as the hotkey field names them.
    LONG code = static_cast<LONG>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16);
    if (extended) code |= 1 << 24;
    wchar_t name[64];
    int n = GetKeyNameTextW(code, name, 64);
    return Utf8(name, n);
  });
}

void TForm1::CoolTrayIcon1Click(POINT at) {
  // Enter on the focused icon can come twice; the open menu takes no second one.
  if (popupMenu1Tag_ == 1) return;
  ShowLauncherMenu(&at);
}

void TForm1::WMHotKey(WPARAM id) {
  if (id != hotKeyAtom_ || hotKeyAtom_ == 0) return;
  if (popupMenu1Tag_ == 1) {
    // The open menu's loop sees a click outside itself and closes.
    PostMessageW(wnd_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageW(wnd_, WM_LBUTTONUP, MK_LBUTTON, 0);
    return;
  }
  ShowLauncherMenu();
}

void TForm1::ShowLauncherMenu(const POINT* at) {
  coolTrayIcon1_->SetPopupMenu(popupMenu1_.get());
  POINT pt{};
  if (at) pt = *at;
  else GetCursorPos(&pt);
  HWND previous = GetForegroundWindow();
  popupMenu1Tag_ = 1;
  coolTrayIcon1_->PopupAt(pt, wnd_);
  SetForegroundWindow(previous);
  popupMenu1Tag_ = 0;
  coolTrayIcon1_->SetPopupMenu(popupMenu2_.get());
}

void TForm1::PopupMenu1Popup() {
  PrepareMenuImages();
  launcherPopup1_->Rebuild(lastLoad_ ? lastLoad_->titles : model_.titles,
                           lastLoad_ ? lastLoad_->items : model_.items, exePath_,
                           [this](int tag) { MenuItemClick(tag); });
}

void TForm1::MenuItemClick(int tag) {
  auto request = MakeLaunchRequest(lastLoad_ ? lastLoad_->items : model_.items, tag, exePath_);
  if (!request) return;
  const std::wstring directory = request->directory ? Wide(*request->directory) : std::wstring();
  ShellExecuteW(wnd_, Wide(request->verb).c_str(), Wide(request->file).c_str(),
                Wide(request->parameters).c_str(), request->directory ? directory.c_str() : nullptr,
                request->showCommand);
}

void TForm1::MenuCommand(UINT id) {
  switch (DispatchMenuCommand(id, static_cast<uint32_t>(popupMenu2_->CommandCount()),
                              static_cast<uint32_t>(popupMenu1_->CommandCount()))
              .menu) {
    case CommandMenu::Tray: popupMenu2_->Command(id); break;
    case CommandMenu::Launcher: popupMenu1_->Command(id); break;
    case CommandMenu::None: break;
  }
}

void TForm1::miExitClick() { PostQuitMessage(0); }

void TForm1::CloseRequest() {
  // The settings window's own close is Cancel; a request to the tray's window then waits.
  if (IsWindowVisible(wnd_)) return;
  miExitClick();
}

void TForm1::EndSession() {
  // The system may end the process as soon as this returns: let go of everything now.
  FormDestroy();
  coolTrayIcon1_->Remove();
  PostQuitMessage(0);
}

LRESULT TForm1::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HOTKEY:
      WMHotKey(wp);
      return 0;
    case WM_SIZE:
      if (wp == SIZE_MINIMIZED) coolTrayIcon1_->WindowMinimized(wnd_);
      break;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_MINIMIZE) {
        coolTrayIcon1_->WindowMinimized(wnd_);
        return 0;
      }
      break;
    case WM_CLOSE:  // no close box; Alt+F4 and the like count as Cancel
      if (IsWindowVisible(wnd_)) Button4Click();
      else CloseRequest();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ACTIVATE:
      // Like a dialog, the window gives the focus back to the control that had it.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(wnd_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(wnd_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      if (wp) FormShow(); else FormHide();
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lp));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (HBRUSH b = OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp)))
        return reinterpret_cast<LRESULT>(b);
      break;
    case WM_MOUSEMOVE:
      TreeView1DragOver();
      break;
    case WM_LBUTTONUP:
      TreeView1EndDrag(true);
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != wnd_) TreeView1EndDrag(false);
      break;
    case WM_CANCELMODE:
      TreeView1EndDrag(false);
      break;
    case WM_TIMER:
      if (wp != kDragScrollTimer) break;
      TreeView1DragScroll();
      return 0;
    case WM_DROPFILES:
      FormDropFiles(reinterpret_cast<HDROP>(wp));
      return 0;
    case WM_DPICHANGED:
      FormDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_GETDPISCALEDSIZE: {  // the exact size for the new DPI, not the old one scaled
      const UINT dpi = static_cast<UINT>(wp);
      *reinterpret_cast<SIZE*>(lp) = FrameSizeForDpi(Scale(kClientWidth, dpi),
                                                     Scale(kClientHeight, dpi), kFormStyle,
                                                     kFormExStyle, dpi);
      return TRUE;
    }
    case WM_ENDSESSION:
      if (wp) EndSession();
      return 0;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace larkspan::win
