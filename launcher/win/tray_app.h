// The resident part of Larkspan: start-up, the tray icon and its menus, the hotkey, the
// launcher menu and the launches, the session's end and the message loop. It owns the
// settings window and answers its requests (SettingsHost).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "image_list.h"
#include "launcher_popup.h"
#include "settings_file.h"
#include "owners.h"
#include "popup_menu.h"
#include "settings_host.h"
#include "tray_icon.h"

namespace larkspan::win {

class SettingsWindow;
class FindBox;

class TrayApp final : private SettingsHost {
 public:
  explicit TrayApp(HINSTANCE instance);
  ~TrayApp();
  TrayApp(const TrayApp&) = delete;
  TrayApp& operator=(const TrayApp&) = delete;

  // The message loop, until the program ends; the exit status.
  int Run();

 private:
  // SettingsHost.
  void ReloadSettings() override;
  void SuspendHotKey() override { UnregisterGlobalHotKey(); }
  bool HotKeyTaken() const override { return hotKeyTaken_; }
  std::string HotKeyTakenWarning() const override;
  std::string HotKeyWords() const;
  void FreezeLauncherMenu() override;
  void OnHotKey(WPARAM id) override;
  void OnWindowMinimized(HWND window) override;
  void CloseRequest() override;
  void EndSession() override;

  void LoadAtStart();
  void Shutdown();
  void OnTrayClick(POINT at, bool keyboard);
  void OnBalloonClick();
  void OnSettingsCommand();
  void OnExitCommand();
  void OnLauncherMenuPopup();
  void LaunchItem(int tag);
  bool OnMenuChar(wchar_t ch);
  void OpenFindBox(POINT at, const std::string& typed);
  // At the tray icon's point after a click on it, or at the pointer for the hotkey. Opened
  // from the keyboard, a menu closed without a choice gives the focus back to the tray.
  void ShowLauncherMenu(const POINT* at = nullptr, bool keyboard = false);
  void OnMenuCommand(UINT id);

  void RegisterGlobalHotKey(uint16_t shortCut);
  void UnregisterGlobalHotKey();
  void CreateImageList();
  void SetMenuImageSize(int size);
  void PrepareMenuImages();
  void FillTrayMenu();
  void TrayDpiChanged(UINT dpi);
  HWND MainWindow() const;

  HINSTANCE instance_;
  std::string exePath_;
  std::string settingsPath_;
  MenuModel model_;
  ATOM hotKeyAtom_ = 0;
  bool hotKeyTaken_ = false;  // the last registration failed: another program holds it
  std::unique_ptr<SettingsWindow> settings_;
  std::unique_ptr<ImageList> menuImages_;
  std::unique_ptr<PopupMenu> launcherMenu_;
  std::unique_ptr<PopupMenu> trayMenu_;
  std::unique_ptr<LauncherPopup> launcherPopup_;  // builds launcherMenu_, keeps its icons
  std::unique_ptr<TrayIcon> trayIcon_;
  UniqueIcon trayImage_;
  bool launcherMenuOpen_ = false;
  bool welcomeShown_ = false;  // the first start's balloon, which a click answers with the menu
  std::unique_ptr<FindBox> findBox_;
  std::optional<std::string> findRequest_;  // the open menu asked for the Find box with this
  HWND findPrevious_ = nullptr;             // the foreground window before the menu opened
  HWND handedForeground_ = nullptr;         // the window last given the foreground before a launch

  // What the launcher menu shows while the settings window edits the model in place:
  // the last load, until OK has saved or Cancel has dropped the edits.
  struct LastLoad {
    TitleList titles;
    MenuItemTable items;
  };
  std::unique_ptr<LastLoad> lastLoad_;
};

}  // namespace larkspan::win
