// The settings window: the tree of the menu, the field panel of the selected item, the tree
// commands, drag and drop, export and import, OK and Cancel.
//
// Hidden, it is also the program's main window, and stays so: the global hotkey is
// registered on it, the launcher menu's notifications and the launches go through it, and
// it is the window the session's end (WM_QUERYENDSESSION, WM_ENDSESSION) and a polite
// WM_CLOSE reach. Other programs find it by its class "TForm1" and rely on that, as the
// documented behaviour does; it hands all of these to the resident part (SettingsHost).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "dropped_items.h"
#include "field_panel.h"
#include "file_dialog.h"
#include "folder_browser.h"
#include "settings_file.h"
#include "owners.h"
#include "settings_host.h"
#include "tree_drag.h"

namespace larkspan::win {

struct ControlSpec;
struct SettingsLayout;

class SettingsWindow {
 public:
  // Creates the window, hidden, with its controls. `model` is the resident part's, which
  // the window edits in place while it is open.
  SettingsWindow(HINSTANCE instance, SettingsHost& host, MenuModel& model, std::string exePath,
                 std::string settingsPath);
  ~SettingsWindow();
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;

  HWND Handle() const { return wnd_; }
  bool IsOpen() const { return IsWindowVisible(wnd_) != FALSE; }

  // "&Settings": shows the window centred, on the first item; nothing when it is open.
  void Open();
  // The hotkey field's value as a short cut.
  uint16_t HotKeyFieldShortCut();
  // After the model was loaded anew: the tree and the hotkey field show it, nothing selected.
  void ShowReloadedModel();
  // The window's keyboard commands and dialog navigation; true when the message is used.
  bool PreTranslateMessage(MSG& msg);

 private:
  // What a control or a key command runs.
  using Handler = void (SettingsWindow::*)();

  template <class T>
  friend LRESULT CALLBACK MemberWindowProc(HWND, UINT, WPARAM, LPARAM);
  // Its tables name the handlers below (settings_layout.cpp).
  friend struct SettingsLayout;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  void OnHidden();
  // OK: saves, hides the window and reloads. True when it all held; after a failed save
  // the window is back with the edits, after a failed autostart write it is hidden (either
  // failure reported).
  bool OnOk();
  // OK from its button or Enter, the failure already reported.
  void OnOkCommand() { OnOk(); }
  void OnCancel();
  void OnHomePageDoubleClick();
  // Tree commands (settings_window_tree.cpp; the tree's menu in settings_window_menu.cpp).
  void OnMoveUp();
  void OnMoveDown();
  void OnMoveRight();
  void OnMoveLeft();
  void OnNew();
  void OnDuplicate();
  void OnDelete();
  // F2 in the tree: the focus in the title field, its text selected.
  void OnEditTitle();
  // The menu of the seven tree commands, from the right-click on an item (at the
  // pointer, the item selected first) or the keyboard (at the selected item, `lp` -1).
  void OnTreeContextMenu(LPARAM lp);
  void OnTreeMenuKey() { OnTreeContextMenu(-1); }
  void ShowTreeMenu(POINT screen);
  void RunMove(bool (*move)(MenuModel&, NodeId));
  // Export and import (settings_window_branch.cpp).
  void OnExport();
  void OnImport();
  // OK, as both need the file to hold the window's edits: false after a failed OK (its
  // report shown). Otherwise the window is back, editing again, every item collapsed.
  bool SaveBeforeBranchFile();
  // Path buttons of the field panel (settings_window_paths.cpp).
  void OnBrowseCommand();
  void OnBrowseIconFile();
  void OnBrowseDirectory();
  void OnCommandDrive();
  void OnIconFileDrive();
  void OnDirectoryDrive();
  void OnPickIcon();

  // Item field panel.
  void ShowItemFields(NodeId node);
  void FieldChange(int controlId);
  void ApplyPanelLook(ItemKind kind);
  void SetFieldText(int controlId, const std::string& text);

  // Dragging in the tree and files dropped onto the window (settings_window_drag.cpp).
  void BeginTreeDrag(NodeId node);
  void TreeDragOver();
  void TreeDragScroll();
  void EndTreeDrag(bool drop);
  void ShowDropMark(const DropMark& mark);
  void OnDropFiles(HDROP drop);
  DroppedItem ItemForDroppedPath(const std::string& path) const;

  void CreateControls();
  // The controls are made once the start is over (the tray icon shows first), or when
  // something needs them before that.
  void EnsureControls();
  // Creates the controls the first time, places them at the window's DPI after.
  void LayOutControls();
  void MakeFonts();
  RECT ControlRect(const ControlSpec& c) const;
  HWND CreateControl(const ControlSpec& c, const RECT& r, const wchar_t* homePage);
  void SetGlyph(HWND button, int icon);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void MirrorTree();
  void SelectNode(NodeId node);
  HWND Control(int id) const;
  void OnCommand(int id, int code);
  // The handler of the window's key command that `msg` is, or null.
  Handler KeyCommandOf(const MSG& msg) const;
  LRESULT OnNotify(NMHDR& hdr);
  HBRUSH OnCtlColor(HDC dc, HWND control);

  HINSTANCE instance_;
  SettingsHost& host_;
  MenuModel& model_;
  const std::string exePath_;
  const std::string settingsPath_;
  HWND wnd_ = nullptr;

  std::vector<HWND> controls_;  // by id - first control id; empty until they are made
  bool reloadedBeforeControls_ = false;  // the hotkey field then takes the model's on creation
  UINT dpi_ = 96;               // the layout's, fonts' and glyphs' DPI
  UniqueFont font_;
  UniqueFont linkFont_;
  std::map<HWND, UniqueIcon> glyphs_;  // the glyph buttons' images, which they do not own
  HBRUSH white_ = nullptr;
  HBRUSH grey_ = nullptr;
  HWND hints_ = nullptr;
  bool captionSet_ = false;
  bool mirroring_ = false;   // the tree view is being rebuilt from the model
  NodeId selected_ = kNoNode;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
  std::array<bool, kPanelFieldCount> fieldGrey_{};
  bool autostartSet_ = false;  // the autostart value is known to exist

  // A tree item being dragged: its node (kNoNode when none) and where it would land now.
  static constexpr UINT_PTR kDragScrollTimer = 1;
  NodeId dragged_ = kNoNode;
  DragLanding dragLanding_;
  COLORREF insertMarkColor_ = CLR_INVALID;  // the mark's own colour while it is hidden

  // Path fields: the dialogs keep their folder and file from one use to the next.
  // fileDialog_ also serves the import.
  OpenDialog fileDialog_;
  FolderBrowser folderDialog_;
};

}  // namespace larkspan::win
