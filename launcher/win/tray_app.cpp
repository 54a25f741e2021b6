#include "tray_app.h"

#include <shellapi.h>

#include "app.h"
#include "app_text.h"
#include "hotkey.h"
#include "display_scale.h"
#include "find_box.h"
#include "item_finder.h"
#include "file_io.h"
#include "launch_request.h"
#include "launcher_popup.h"
#include "launcher_menu.h"
#include "menu_commands.h"
#include "resource_ids.h"
#include "settings_window.h"
#include "usable_path.h"
#include "user_window.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

// A global atom's name, as other programs may see it.
constexpr wchar_t kHotKeyAtomName[] = L"MyHotkey1";

}  // namespace

TrayApp::TrayApp(HINSTANCE instance) : instance_(instance), exePath_(ExePath()) {
  settingsPath_ = SettingsPathForExe(exePath_);
  SettingsHost& host = *this;
  settings_ = std::make_unique<SettingsWindow>(instance, host, model_, exePath_, settingsPath_);

  CreateImageList();
  launcherMenu_ = std::make_unique<PopupMenu>(kLauncherMenuFirstId, *menuImages_);
  launcherMenu_->OnPopup = [this] { Guarded([this] { OnLauncherMenuPopup(); }); };
  launcherPopup_ = std::make_unique<LauncherPopup>(*launcherMenu_);
  launcherPopup_->environment = ProcessEnvironment();
  trayMenu_ = std::make_unique<PopupMenu>(kTrayMenuFirstId, *menuImages_);
  trayMenu_->OnPopup = [this] { Guarded([this] { PrepareMenuImages(); }); };
  FillTrayMenu();
  // At the shell's small-icon size: the notification area is on the primary monitor.
  trayImage_.reset(LoadIconAtSize(instance_, IDI_LARKSPAN, SmallIconSize(SystemDpi())));
  trayIcon_ = std::make_unique<TrayIcon>(instance_, trayImage_.get());
  trayIcon_->OnDpiChanged = [this](UINT dpi) { Guarded([this, dpi] { TrayDpiChanged(dpi); }); };
  trayIcon_->SetPopupMenu(trayMenu_.get());
  trayIcon_->OnClick = [this](POINT at, bool keyboard) {
    Guarded([this, at, keyboard] { OnTrayClick(at, keyboard); });
  };
  trayIcon_->OnBalloonClick = [this] { Guarded([this] { OnBalloonClick(); }); };
  trayIcon_->OnCommand = [this](UINT id) { Guarded([this, id] { OnMenuCommand(id); }); };
  trayIcon_->OnMenuChar = [this](wchar_t ch) { return OnMenuChar(ch); };
  findBox_ = std::make_unique<FindBox>(instance_, launcherPopup_->Icons());
  findBox_->OnChoose = [this](int tag) {
    // As after the menu: the remembered window is in front again before the launch.
    SetForegroundWindow(findPrevious_);
    handedForeground_ = findPrevious_;
    LaunchItem(tag);
  };
  findBox_->OnEscape = [this] { SetForegroundWindow(findPrevious_); };
  findBox_->OnCloseRequest = [this] { CloseRequest(); };
  findBox_->OnEndSession = [this] { EndSession(); };
  trayIcon_->OnClose = [this] { CloseRequest(); };
  trayIcon_->OnEndSession = [this] { EndSession(); };

  Guarded([this] { LoadAtStart(); });
}

TrayApp::~TrayApp() {
  Shutdown();
  trayIcon_.reset();
  findBox_.reset();
  launcherPopup_.reset();
  launcherMenu_.reset();
  trayMenu_.reset();
  // Last: the hotkey and the menus used its window.
  settings_.reset();
}

int TrayApp::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (settings_->PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// The program's main window, on which the hotkey is registered (see settings_window.h).
HWND TrayApp::MainWindow() const { return settings_->Handle(); }

void TrayApp::CreateImageList() {
  menuImages_ = std::make_unique<ImageList>(0, 0);
  SetMenuImageSize(SmallIconSize(SystemDpi()));
}

void TrayApp::SetMenuImageSize(int size) {
  if (menuImages_->Width() == size) return;
  menuImages_->Reset(size, size);
  for (int id : {IDI_SETTINGS, IDI_EXIT, IDI_FOLDER})
    menuImages_->Add(LoadIconAtSize(instance_, id, size));
}

void TrayApp::PrepareMenuImages() {
  // Images for the DPI of the monitor the menu opens on: at the pointer, or at the icon's
  // anchor when the keyboard opened it.
  const int size = SmallIconSize(DpiForPoint(trayIcon_->PopupPoint()));
  if (menuImages_->Width() == size) return;
  SetMenuImageSize(size);
  // A menu keeps its items' measured sizes: the tray menu is made anew.
  FillTrayMenu();
}

void TrayApp::FillTrayMenu() {
  std::vector<MenuEntry> items(2);
  items[0].caption = "&Settings";
  items[0].image = 0;
  items[0].onClick = [this](int) { OnSettingsCommand(); };
  items[1].caption = "E&xit";
  items[1].image = 1;
  items[1].onClick = [this](int) { OnExitCommand(); };
  trayMenu_->SetItems(std::move(items));
}

void TrayApp::TrayDpiChanged(UINT dpi) {
  UniqueIcon image(LoadIconAtSize(instance_, IDI_LARKSPAN, SmallIconSize(dpi)));
  if (!image) return;
  trayIcon_->SetIcon(image.get());
  trayImage_ = std::move(image);
}

void TrayApp::LoadAtStart() {
  // A file that is there but cannot be read now is the user's menu all the same.
  bool firstStart = false;
  if (!FileExists(settingsPath_)) {
    WriteDefaultSettings(settingsPath_, settings_->HotKeyFieldShortCut(), RenameReplace);
    firstStart = true;
  }
  trayIcon_->SetHint(TrayHintFromAbout(AboutText()));
  ReloadSettings();
  if (firstStart) {
    // A new user learns how to open the menu; a taken hotkey is not offered but named.
    std::string text = WelcomeText(hotKeyTaken_ ? std::string() : HotKeyWords());
    if (hotKeyTaken_) text += " " + HotKeyTakenWarning();
    welcomeShown_ = true;
    trayIcon_->ShowBalloon(kAppTitle, text, false);
  } else if (hotKeyTaken_) {
    trayIcon_->ShowBalloon(kAppTitle, HotKeyTakenWarning());
  }
}

void TrayApp::Shutdown() {
  model_.titles.clear();
  UnregisterGlobalHotKey();
}

void TrayApp::ReloadSettings() {
  // Whatever the file holds, the settings window ends up showing what the model now has.
  lastLoad_.reset();
  struct Mirror {
    SettingsWindow& window;
    ~Mirror() { window.ShowReloadedModel(); }
  } mirror{*settings_};
  // While the window stays open after a save the hotkey stays away: it would open the menu
  // over the window, and the hotkey field could not take the combination.
  larkspan::LoadSettings(
      settingsPath_, model_,
      [this](uint16_t shortCut) {
        if (settings_->IsOpen()) UnregisterGlobalHotKey();
        else RegisterGlobalHotKey(shortCut);
      },
      SystemAnsiCodePage());
}

void TrayApp::FreezeLauncherMenu() {
  if (!lastLoad_) lastLoad_.reset(new LastLoad{model_.titles, model_.items});
}

void TrayApp::UnregisterGlobalHotKey() {
  UnregisterHotKey(MainWindow(), hotKeyAtom_);
  GlobalDeleteAtom(hotKeyAtom_);
  hotKeyAtom_ = 0;
}

void TrayApp::RegisterGlobalHotKey(uint16_t shortCut) {
  UnregisterGlobalHotKey();
  hotKeyTaken_ = false;
  if (shortCut == 0) return;
  HotKey key = ShortCutToHotKey(shortCut);
  hotKeyAtom_ = GlobalAddAtomW(kHotKeyAtomName);
  // Without MOD_NOREPEAT, holding the keys down would toggle the menu on and off.
  if (!RegisterHotKey(MainWindow(), hotKeyAtom_, key.modifiers | MOD_NOREPEAT, key.virtualKey))
    hotKeyTaken_ = GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

namespace {

// Keys named as the hotkey field names them.
std::string SystemKeyName(uint32_t vk, bool extended) {
  LONG code = static_cast<LONG>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16);
  if (extended) code |= 1 << 24;
  wchar_t name[64];
  int n = GetKeyNameTextW(code, name, 64);
  return Utf8(name, n);
}

}  // namespace

std::string TrayApp::HotKeyTakenWarning() const {
  return HotKeyTakenText(settings_->HotKeyFieldShortCut(), SystemKeyName);
}

std::string TrayApp::HotKeyWords() const {
  return HotKeyDisplayText(settings_->HotKeyFieldShortCut(), SystemKeyName);
}

void TrayApp::OnTrayClick(POINT at, bool keyboard) {
  // Enter on the focused icon can come twice; the open menu takes no second one.
  if (launcherMenuOpen_) return;
  ShowLauncherMenu(&at, keyboard);
}

void TrayApp::OnBalloonClick() {
  // Only the welcome's click opens the menu; a warning's click just closes it.
  if (!welcomeShown_ || launcherMenuOpen_) return;
  welcomeShown_ = false;
  POINT at{};
  GetCursorPos(&at);
  ShowLauncherMenu(&at);
}

void TrayApp::OnHotKey(WPARAM id) {
  if (id != hotKeyAtom_ || hotKeyAtom_ == 0) return;
  if (launcherMenuOpen_) {
    // The hotkey arrives inside the menu's loop, on this thread: end that menu.
    EndMenu();
    return;
  }
  ShowLauncherMenu();
}

void TrayApp::ShowLauncherMenu(const POINT* at, bool keyboard) {
  trayIcon_->SetPopupMenu(launcherMenu_.get());
  POINT pt{};
  if (at) pt = *at;
  else GetCursorPos(&pt);
  // From the hotkey the foreground window is the user's; a click on the tray has made the
  // taskbar the foreground first.
  HWND previous = at ? WindowUserWorksIn() : GetForegroundWindow();
  // Opened over the Find box (which now closes): the window before that one is remembered.
  if (previous && previous == findBox_->Handle()) previous = findPrevious_;
  launcherMenuOpen_ = true;
  findRequest_.reset();
  bool chosen = false;
  {
    MenuFindKeys findKey([this] { findRequest_ = std::string(); },
                         [this](const std::wstring& text) {
                           findRequest_ = findRequest_.value_or(std::string()) + Utf8(text);
                         });
    chosen = trayIcon_->PopupAt(pt, MainWindow());
  }
  // The rest of a text typed fast or through an input method waits in the queue.
  if (findRequest_) *findRequest_ += Utf8(TakeQueuedCharacters());
  launcherMenuOpen_ = false;
  trayIcon_->SetPopupMenu(trayMenu_.get());
  if (findRequest_) {
    findPrevious_ = previous;
    OpenFindBox(pt, *findRequest_);
    findRequest_.reset();
    return;
  }
  // A keyboard user who left the menu carries on in the notification area.
  if (keyboard && !chosen) {
    trayIcon_->ReturnFocus();
    return;
  }
  SetForegroundWindow(previous);
  handedForeground_ = previous;
}

bool TrayApp::OnMenuChar(wchar_t ch) {
  // Printable characters only; the menu's own keys (Enter, Space, Esc) never come here.
  if (!launcherMenuOpen_ || ch < 0x20 || ch == 0x7F || (ch >= 0xD800 && ch < 0xE000)) return false;
  findRequest_ = Utf8(&ch, 1);
  // The menu's answer closes only the level that is open: a submenu's letter ends it all.
  EndMenu();
  return true;
}

void TrayApp::OpenFindBox(POINT at, const std::string& typed) {
  LauncherMenu menu = BuildLauncherMenu(lastLoad_ ? lastLoad_->titles : model_.titles,
                                        lastLoad_ ? lastLoad_->items : model_.items, exePath_,
                                        nullptr, ProcessEnvironment());
  findBox_->Open(at, FindEntries(menu), typed);
}

void TrayApp::OnLauncherMenuPopup() {
  PrepareMenuImages();
  launcherPopup_->Rebuild(lastLoad_ ? lastLoad_->titles : model_.titles,
                           lastLoad_ ? lastLoad_->items : model_.items, exePath_,
                           [this](int tag) { LaunchItem(tag); });
}

void TrayApp::LaunchItem(int tag) {
  auto request = MakeLaunchRequest(lastLoad_ ? lastLoad_->items : model_.items, tag, exePath_,
                                   ProcessEnvironment());
  if (!request) return;
  // Shift or Ctrl held while the item was chosen, in the menu or the Find box.
  const LaunchModifier modifier =
      ModifierFromKeys(GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  if (modifier != LaunchModifier::None) {
    const DWORD attributes = GetFileAttributesW(Wide(UsablePath(UnquotedFile(request->file))).c_str());
    const bool isFolder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    request = ApplyModifier(*request, modifier, isFolder);
  }
  const std::wstring directory = request->directory ? Wide(*request->directory) : std::wstring();
  // The folder is handed on as it is: the program started inherits it. An elevated start is
  // never redirected (the system starts the 64-bit program of System32 itself).
  const bool elevated = request->verb == kRunAsAdministratorVerb;
  const std::string file = elevated ? request->file : UsablePath(request->file);
  // The elevation prompt is owned by the window in front (the user's again by now): owned by
  // the hidden window it would only flash on the taskbar.
  HWND owner = MainWindow();
  if (elevated) {
    // The window just handed the foreground (which may not have taken it yet), else the one
    // in front now.
    HWND front = handedForeground_;
    if (!front || !IsWindow(front) || !IsWindowVisible(front)) front = GetForegroundWindow();
    if (front && IsWindowVisible(front)) owner = front;
  }
  ShellExecuteW(owner, Wide(request->verb).c_str(), Wide(file).c_str(),
                Wide(request->parameters).c_str(), request->directory ? directory.c_str() : nullptr,
                request->showCommand);
}

void TrayApp::OnMenuCommand(UINT id) {
  switch (DispatchMenuCommand(id, static_cast<uint32_t>(trayMenu_->CommandCount()),
                              static_cast<uint32_t>(launcherMenu_->CommandCount()))
              .menu) {
    case CommandMenu::Tray: trayMenu_->Command(id); break;
    case CommandMenu::Launcher: launcherMenu_->Command(id); break;
    case CommandMenu::None: break;
  }
}

void TrayApp::OnSettingsCommand() { settings_->Open(); }

void TrayApp::OnExitCommand() { PostQuitMessage(0); }

void TrayApp::CloseRequest() {
  // The settings window's own close is Cancel; a request to the tray's window then waits.
  if (settings_->IsOpen()) return;
  OnExitCommand();
}

void TrayApp::EndSession() {
  // The system may end the process as soon as this returns: let go of everything now.
  Shutdown();
  trayIcon_->Remove();
  PostQuitMessage(0);
}

void TrayApp::OnWindowMinimized(HWND window) { trayIcon_->WindowMinimized(window); }

}  // namespace larkspan::win
