// TForm1: the hidden main window that owns the tray icon, the hotkey and the launcher
// menu, and that is shown as the settings window.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "launcher_menu.h"
#include "popup_menu.h"
#include "settings_file.h"
#include "tray_icon.h"

namespace larkspan::win {

class TForm1 {
 public:
  explicit TForm1(HINSTANCE instance);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return wnd_; }

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  // Handlers, named after what they serve.
  void FormCreate();
  void FormDestroy();
  void CoolTrayIcon1Click();
  void WMHotKey(WPARAM id);
  void miSettingsClick();
  void miExitClick();
  void PopupMenu1Popup();
  void MenuItemClick(int tag);
  void ShowLauncherMenu();

  void LoadSettings();
  void RegisterGlobalHotKey(uint16_t shortCut);
  void UnregisterGlobalHotKey();
  void CreateImageList();
  int LoadMenuImage(const IconSource& icon);

  HINSTANCE instance_;
  HWND wnd_ = nullptr;
  std::string exePath_;
  std::string settingsPath_;
  MenuModel model_;
  ATOM hotKeyAtom_ = 0;
  HIMAGELIST imageList1_ = nullptr;
  std::unique_ptr<PopupMenu> popupMenu1_;
  std::unique_ptr<PopupMenu> popupMenu2_;
  std::unique_ptr<TrayIcon> coolTrayIcon1_;
  int32_t popupMenu1Tag_ = 0;  // 1 while the launcher menu is open
};

}  // namespace larkspan::win
