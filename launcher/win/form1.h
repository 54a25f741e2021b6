// TForm1: the hidden main window that owns the tray icon, the hotkey and the launcher
// menu, and that is shown as the settings window.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "dropped_items.h"
#include "field_panel.h"
#include "folder_browser.h"
#include "launcher_menu.h"
#include "launcher_popup.h"
#include "open_dialog.h"
#include "image_list.h"
#include "popup_menu.h"
#include "settings_file.h"
#include "tray_icon.h"
#include "unique_handle.h"
#include "tree_drag.h"

namespace larkspan::win {

struct ControlSpec;

class TForm1 {
 public:
  explicit TForm1(HINSTANCE instance);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return wnd_; }

  // The window's keyboard commands and dialog navigation; true when the message is used.
  bool PreTranslateMessage(MSG& msg);

 private:
  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  // Handlers, named after what they serve.
  void FormCreate();
  void FormDestroy();
  void CoolTrayIcon1Click(POINT at);
  void WMHotKey(WPARAM id);
  void miSettingsClick();
  void miExitClick();
  void PopupMenu1Popup();
  void MenuItemClick(int tag);
  void ShowLauncherMenu(const POINT* at = nullptr);
  void MenuCommand(UINT id);
  // A polite request to end (WM_CLOSE, the session's end): like "E&xit".
  void CloseRequest();
  void EndSession();

  // Settings window.
  void FormShow();
  void FormHide();
  void Button3Click();
  void Button4Click();
  void Label10DblClick();
  void Action5Execute() { Button4Click(); }
  void Action6Execute() { Button3Click(); }
  // Tree commands and path buttons, wired now and filled in with their features.
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void Button1Click();
  void Button9Click();
  void Button2Click();
  void miExport1Click();
  void miImport1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();

  // Item field panel.
  void TreeView1Change(NodeId node);
  void FieldChange(int controlId);
  void ApplyPanelLook(ItemKind kind);
  void SetFieldText(int controlId, const std::string& text);

  // Dragging in the tree and files dropped onto the window (form1_drag.cpp).
  void TreeView1BeginDrag(NodeId node);
  void TreeView1DragOver();
  void TreeView1DragScroll();
  void TreeView1EndDrag(bool drop);
  void ShowDropMark(const DropMark& mark);
  void FormDropFiles(HDROP drop);
  DroppedItem ItemForDroppedPath(const std::string& path) const;

  void CreateControls();
  void MakeFonts();
  RECT ControlRect(const ControlSpec& c) const;
  void SetGlyph(HWND button, int icon);
  void FormDpiChanged(UINT dpi, const RECT& suggested);
  void MirrorTree();
  NodeId SelectedNode() const { return selected_; }
  void SelectNode(NodeId node);
  HWND Control(int id) const;
  void OnCommand(int id, int code);
  LRESULT OnNotify(NMHDR& hdr);
  HBRUSH OnCtlColor(HDC dc, HWND control);
  bool ReadAutostart() const;
  void WriteAutostart(bool on);

  void LoadSettings();
  void RegisterGlobalHotKey(uint16_t shortCut);
  void UnregisterGlobalHotKey();
  std::string HotKeyTakenWarning() const;
  void CreateImageList();
  void SetMenuImageSize(int size);
  void PrepareMenuImages();
  void FillTrayMenu();
  void TrayDpiChanged(UINT dpi);

  HINSTANCE instance_;
  HWND wnd_ = nullptr;
  std::string exePath_;
  std::string settingsPath_;
  MenuModel model_;
  ATOM hotKeyAtom_ = 0;
  bool hotKeyTaken_ = false;  // the last registration failed: another program holds it
  std::unique_ptr<ImageList> imageList1_;
  std::unique_ptr<PopupMenu> popupMenu1_;
  std::unique_ptr<PopupMenu> popupMenu2_;
  std::unique_ptr<LauncherPopup> launcherPopup1_;  // builds popupMenu1_, keeps its icons
  std::unique_ptr<TrayIcon> coolTrayIcon1_;
  UniqueIcon trayImage_;
  int32_t popupMenu1Tag_ = 0;  // 1 while the launcher menu is open
  int32_t tag_ = 0;            // 1 while the autostart value is known to exist

  // What the launcher menu shows while the settings window edits the model in place:
  // the last load, until OK has saved or Cancel has dropped the edits.
  struct LastLoad {
    TitleList titles;
    MenuItemTable items;
  };
  std::unique_ptr<LastLoad> lastLoad_;

  // Settings window state.
  std::vector<HWND> controls_;  // by id - first control id
  UINT dpi_ = 96;               // the layout's, fonts' and glyphs' DPI
  UniqueFont font_;
  UniqueFont linkFont_;
  std::map<HWND, UniqueIcon> glyphs_;  // the BitBtn buttons' images, which they do not own
  HBRUSH white_ = nullptr;
  HBRUSH grey_ = nullptr;
  UniqueAccelerators actions_;  // ActionList1, present only while the window is shown
  HWND hints_ = nullptr;
  bool captionSet_ = false;
  bool mirroring_ = false;   // the tree view is being rebuilt from the model
  NodeId selected_ = kNoNode;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
  std::array<bool, kPanelFieldCount> fieldGrey_{};

  // A tree item being dragged: its node (kNoNode when none) and where it would land now.
  static constexpr UINT_PTR kDragScrollTimer = 1;
  NodeId dragged_ = kNoNode;
  DragLanding dragLanding_;
  COLORREF insertMarkColor_ = CLR_INVALID;  // the mark's own colour while it is hidden

  // Export and import (form1_branch.cpp). Button3Click sets okFailed_ when its save or
  // the autostart write failed, clears it otherwise: the export stops after a failed OK.
  // After a failed save the window is back with the edits, after a failed autostart
  // write it is hidden.
  bool okFailed_ = false;

  // Path fields: the dialogs keep their folder and file from one use to the next.
  // openDialog1_ also serves the import.
  OpenDialog openDialog1_;
  FolderBrowser browseDialog1_;
};

}  // namespace larkspan::win
