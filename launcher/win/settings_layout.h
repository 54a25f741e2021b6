// The settings window's controls as data: class, caption, pixel rectangle, style, and
// the handler each runs; beside them the window's keyboard commands, which run the same
// handlers.
#pragma once

#include <windows.h>

#include <array>

#include "settings_window.h"

namespace larkspan::win {

// Control ids, each named for what it is; the rows below give their order.
enum ControlId : int {
  kNoControl = 0,
  menuTree = 1001, homePageCaption, homePageLink, autostartCheck, hotKeyCaption, hotKeyField,
  itemGroup, pipeHint, exportButton, importButton, okButton, cancelButton,
  // Inside itemGroup.
  kindCombo, titleCaption, titleEdit, commandCaption, commandDriveButton, commandEdit,
  commandBrowseButton, parametersCaption, parametersEdit, directoryCaption, directoryDriveButton,
  directoryEdit, directoryBrowseButton, iconFileCaption, iconFileDriveButton, iconFileEdit,
  iconFileBrowseButton, iconIndexCaption, iconIndexEdit, iconPickButton, windowCombo,
  moveUpButton, duplicateButton, moveLeftButton, ctrlCaption, moveRightButton, newButton,
  moveDownButton, deleteButton,
};

// DefaultButton: a push button drawn as the one Enter runs.
enum class Kind { Tree, Label, Link, Check, HotKey, Group, Button, DefaultButton, Glyph, Edit, Combo };

struct ControlSpec {
  int id;
  Kind kind;
  const char* caption;  // label text, button caption, or the initial text of a field
  int x, y, w, h;       // w and h 0: a label sized to its text
  int parent;           // kNoControl for the window itself
  bool tabStop;
  int glyph;            // icon resource of a glyph button
  const char* hint;
  void (SettingsWindow::*onClick)();  // a button's click or the link's double click; null for none
};

// Modifiers of a key command.
inline constexpr UINT kCtrl = 1, kShift = 2;

// A key of the window: the virtual key with exactly these modifiers (the others up), as
// an accelerator table matches it; some only while the tree has the focus.
struct KeyCommand {
  UINT virtualKey;
  UINT modifiers;
  bool inTree;
  void (SettingsWindow::*run)();
};

// The window's friend: its tables name the window's private handlers.
struct SettingsLayout {
  // One row per control. The rows are in creation order, which is the tab order: the tab
  // stops first, in the order Tab visits them, then the rest, which only need to exist.
  static const std::array<ControlSpec, 41> controls;
  // Ctrl+arrows move the selected item, Esc is Cancel and Enter is OK, wherever the focus
  // is, unless the focused control takes the key itself. In the tree, as in the tree views
  // people know, Insert is New, Delete is Delete (in a text field it deletes text), Ctrl+D
  // is Duplicate, F2 edits the title and Shift+F10 shows the tree's menu (the menu key
  // comes as WM_CONTEXTMENU, as a right-click does).
  static const std::array<KeyCommand, 11> keys;
};

inline constexpr int kClientWidth = 435;
inline constexpr int kClientHeight = 520;
inline constexpr char kHomePageSuffix[] = "/freeware_en.htm";
inline constexpr char kPipeHintText[] = "use the pipe | instead of quotation marks !";

}  // namespace larkspan::win
