// The settings window's controls as data: class, caption, pixel rectangle, style.
#pragma once

#include <windows.h>

#include <array>

namespace larkspan::win {

// Control ids, in the order of the layout table's rows; each named for what it is.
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
  // Keyboard commands.
  moveUpCommand = 1101, moveDownCommand, moveRightCommand, moveLeftCommand, cancelCommand,
  okCommand,
};

enum class Kind { Tree, Label, Link, Check, HotKey, Group, Button, Glyph, Edit, Combo };

struct ControlSpec {
  int id;
  const char* name;
  Kind kind;
  const char* caption;  // label text, button caption, or the initial text of a field
  int x, y, w, h;       // w and h 0: a label sized to its text
  int parent;           // kNoControl for the window itself
  bool tabStop;
  int glyph;            // icon resource of a glyph button
  const char* hint;
};

// In creation order, which is the tab order.
extern const std::array<ControlSpec, 41> kSettingsControls;

inline constexpr int kClientWidth = 435;
inline constexpr int kClientHeight = 520;
inline constexpr char kHomePageSuffix[] = "/freeware_en.htm";
inline constexpr char kPipeHintText[] = "use the pipe | instead of quotation marks !";

}  // namespace larkspan::win
