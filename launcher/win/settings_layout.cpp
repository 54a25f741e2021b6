#include "settings_layout.h"

#include "resource_ids.h"

namespace larkspan::win {

// Tab stops first, in tab order; then the rest, which only need to exist.
const std::array<ControlSpec, 41> kSettingsControls = {{
    {menuTree, "menuTree", Kind::Tree, "", 0, 0, 230, 482, kNoControl, true, 0, nullptr},
    {hotKeyField, "hotKeyField", Kind::HotKey, "", 283, 53, 150, 21, kNoControl, true, 0, nullptr},
    {itemGroup, "itemGroup", Kind::Group, "Menu item ", 233, 81, 201, 386, kNoControl, false, 0, nullptr},
    {kindCombo, "kindCombo", Kind::Combo, "", 8, 16, 189, 21, itemGroup, true, 0, nullptr},
    {titleEdit, "titleEdit", Kind::Edit, "", 8, 58, 187, 21, itemGroup, true, 0, nullptr},
    {commandEdit, "commandEdit", Kind::Edit, "", 8, 101, 163, 21, itemGroup, true, 0, nullptr},
    {parametersEdit, "parametersEdit", Kind::Edit, "", 8, 142, 187, 21, itemGroup, true, 0, nullptr},
    {directoryEdit, "directoryEdit", Kind::Edit, "", 8, 185, 163, 21, itemGroup, true, 0, nullptr},
    {iconFileEdit, "iconFileEdit", Kind::Edit, "", 8, 229, 163, 21, itemGroup, true, 0, nullptr},
    {iconIndexEdit, "iconIndexEdit", Kind::Edit, "0", 130, 251, 41, 21, itemGroup, true, 0, nullptr},
    {windowCombo, "windowCombo", Kind::Combo, "", 8, 280, 189, 21, itemGroup, true, 0, nullptr},
    {okButton, "okButton", Kind::Button, "OK", 247, 491, 70, 21, kNoControl, true, 0, nullptr},
    {cancelButton, "cancelButton", Kind::Button, "Cancel", 344, 491, 70, 21, kNoControl, true, 0, nullptr},
    {autostartCheck, "autostartCheck", Kind::Check, "Start automatically at Windows startup", 233, 30, 201, 17,
     kNoControl, true, 0, nullptr},
    {exportButton, "exportButton", Kind::Button, "Export", 32, 491, 70, 21, kNoControl, true, 0, nullptr},
    {importButton, "importButton", Kind::Button, "Import", 126, 491, 70, 21, kNoControl, true, 0, nullptr},

    {homePageCaption, "homePageCaption", Kind::Label, "Home page:", 233, 8, 0, 0, kNoControl, false, 0, nullptr},
    {homePageLink, "homePageLink", Kind::Link, "", 305, 8, 122, 13, kNoControl, false, 0, nullptr},
    {hotKeyCaption, "hotKeyCaption", Kind::Label, "Hotkey:", 232, 56, 0, 0, kNoControl, false, 0, nullptr},
    {pipeHint, "pipeHint", Kind::Label, kPipeHintText, 236, 470, 0, 0, kNoControl, false, 0, nullptr},
    {titleCaption, "titleCaption", Kind::Label, "Menutitel:                  (&& for hotkey)", 8, 42, 0, 0,
     itemGroup, false, 0, nullptr},
    {commandCaption, "commandCaption", Kind::Label, "Command: ", 8, 85, 0, 0, itemGroup, false, 0, nullptr},
    {commandDriveButton, "commandDriveButton", Kind::Button, "usb", 170, 85, 26, 16, itemGroup, false, 0, nullptr},
    {commandBrowseButton, "commandBrowseButton", Kind::Glyph, "", 170, 101, 26, 22, itemGroup, false, IDI_FOLDER, nullptr},
    {parametersCaption, "parametersCaption", Kind::Label, "Parameters:              (optional) ", 8, 126, 0, 0, itemGroup,
     false, 0, nullptr},
    {directoryCaption, "directoryCaption", Kind::Label, "Working directory:    (optional)", 8, 169, 0, 0, itemGroup,
     false, 0, nullptr},
    {directoryDriveButton, "directoryDriveButton", Kind::Button, "usb", 170, 168, 26, 16, itemGroup, false, 0, nullptr},
    {directoryBrowseButton, "directoryBrowseButton", Kind::Glyph, "", 170, 184, 26, 22, itemGroup, false, IDI_FOLDER, nullptr},
    {iconFileCaption, "iconFileCaption", Kind::Label, "Icon file/path:           (optional)", 8, 213, 0, 0, itemGroup,
     false, 0, nullptr},
    {iconFileDriveButton, "iconFileDriveButton", Kind::Button, "usb", 170, 213, 26, 16, itemGroup, false, 0, nullptr},
    {iconFileBrowseButton, "iconFileBrowseButton", Kind::Glyph, "", 170, 229, 26, 22, itemGroup, false, IDI_FOLDER, nullptr},
    {iconIndexCaption, "iconIndexCaption", Kind::Label, "Icon index:", 74, 255, 52, 13, itemGroup, false, 0, nullptr},
    {iconPickButton, "iconPickButton", Kind::Button, "...", 170, 251, 26, 22, itemGroup, false, 0, nullptr},
    {moveUpButton, "moveUpButton", Kind::Glyph, "", 40, 309, 20, 21, itemGroup, false, IDI_UP, "Ctrl+Up"},
    {duplicateButton, "duplicateButton", Kind::Button, "Duplicate", 125, 309, 70, 22, itemGroup, false, 0, nullptr},
    {moveLeftButton, "moveLeftButton", Kind::Glyph, "", 8, 332, 20, 21, itemGroup, false, IDI_LEFT, "Ctrl+Left"},
    {ctrlCaption, "ctrlCaption", Kind::Label, "Ctrl+", 40, 337, 0, 0, itemGroup, false, 0, nullptr},
    {moveRightButton, "moveRightButton", Kind::Glyph, "", 72, 332, 20, 21, itemGroup, false, IDI_RIGHT, "Ctrl+Right"},
    {newButton, "newButton", Kind::Button, "New", 125, 332, 70, 22, itemGroup, false, 0, nullptr},
    {moveDownButton, "moveDownButton", Kind::Glyph, "", 40, 357, 20, 21, itemGroup, false, IDI_DOWN, "Ctrl+Down"},
    {deleteButton, "deleteButton", Kind::Button, "Delete", 125, 357, 70, 22, itemGroup, false, 0, nullptr},
}};

}  // namespace larkspan::win
