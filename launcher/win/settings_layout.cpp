#include "settings_layout.h"

#include "resource_ids.h"

namespace larkspan::win {

using W = SettingsWindow;

const std::array<ControlSpec, 41> SettingsLayout::controls = {{
    {menuTree, Kind::Tree, "", 0, 0, 230, 482, kNoControl, true, 0, nullptr, nullptr},
    {hotKeyField, Kind::HotKey, "", 283, 53, 150, 21, kNoControl, true, 0, nullptr, nullptr},
    {itemGroup, Kind::Group, "Menu item ", 233, 81, 201, 386, kNoControl, false, 0, nullptr, nullptr},
    {kindCombo, Kind::Combo, "", 8, 16, 189, 21, itemGroup, true, 0, nullptr, nullptr},
    {titleEdit, Kind::Edit, "", 8, 58, 187, 21, itemGroup, true, 0, nullptr, nullptr},
    {commandEdit, Kind::Edit, "", 8, 101, 163, 21, itemGroup, true, 0, nullptr, nullptr},
    {parametersEdit, Kind::Edit, "", 8, 142, 187, 21, itemGroup, true, 0, nullptr, nullptr},
    {directoryEdit, Kind::Edit, "", 8, 185, 163, 21, itemGroup, true, 0, nullptr, nullptr},
    {iconFileEdit, Kind::Edit, "", 8, 229, 163, 21, itemGroup, true, 0, nullptr, nullptr},
    {iconIndexEdit, Kind::Edit, "0", 130, 251, 41, 21, itemGroup, true, 0, nullptr, nullptr},
    {windowCombo, Kind::Combo, "", 8, 280, 189, 21, itemGroup, true, 0, nullptr, nullptr},
    {okButton, Kind::DefaultButton, "OK", 247, 491, 70, 21, kNoControl, true, 0, nullptr, &W::OnOkCommand},
    {cancelButton, Kind::Button, "Cancel", 344, 491, 70, 21, kNoControl, true, 0, nullptr, &W::OnCancel},
    {autostartCheck, Kind::Check, "Start automatically at Windows startup", 233, 30, 201, 17,
     kNoControl, true, 0, nullptr, nullptr},
    {exportButton, Kind::Button, "Export", 32, 491, 70, 21, kNoControl, true, 0, nullptr, &W::OnExport},
    {importButton, Kind::Button, "Import", 126, 491, 70, 21, kNoControl, true, 0, nullptr, &W::OnImport},

    {homePageCaption, Kind::Label, "Home page:", 233, 8, 0, 0, kNoControl, false, 0, nullptr, nullptr},
    {homePageLink, Kind::Link, "", 305, 8, 122, 13, kNoControl, false, 0, nullptr, &W::OnHomePageDoubleClick},
    {hotKeyCaption, Kind::Label, "Hotkey:", 232, 56, 0, 0, kNoControl, false, 0, nullptr, nullptr},
    {pipeHint, Kind::Label, kPipeHintText, 236, 470, 0, 0, kNoControl, false, 0, nullptr, nullptr},
    {titleCaption, Kind::Label, "Menutitel:                  (&& for hotkey)", 8, 42, 0, 0,
     itemGroup, false, 0, nullptr, nullptr},
    {commandCaption, Kind::Label, "Command: ", 8, 85, 0, 0, itemGroup, false, 0, nullptr, nullptr},
    {commandDriveButton, Kind::Button, "usb", 170, 85, 26, 16, itemGroup, false, 0, nullptr, &W::OnCommandDrive},
    {commandBrowseButton, Kind::Glyph, "", 170, 101, 26, 22, itemGroup, false, IDI_FOLDER, nullptr, &W::OnBrowseCommand},
    {parametersCaption, Kind::Label, "Parameters:              (optional) ", 8, 126, 0, 0, itemGroup,
     false, 0, nullptr, nullptr},
    {directoryCaption, Kind::Label, "Working directory:    (optional)", 8, 169, 0, 0, itemGroup,
     false, 0, nullptr, nullptr},
    {directoryDriveButton, Kind::Button, "usb", 170, 168, 26, 16, itemGroup, false, 0, nullptr, &W::OnDirectoryDrive},
    {directoryBrowseButton, Kind::Glyph, "", 170, 184, 26, 22, itemGroup, false, IDI_FOLDER, nullptr, &W::OnBrowseDirectory},
    {iconFileCaption, Kind::Label, "Icon file/path:           (optional)", 8, 213, 0, 0, itemGroup,
     false, 0, nullptr, nullptr},
    {iconFileDriveButton, Kind::Button, "usb", 170, 213, 26, 16, itemGroup, false, 0, nullptr, &W::OnIconFileDrive},
    {iconFileBrowseButton, Kind::Glyph, "", 170, 229, 26, 22, itemGroup, false, IDI_FOLDER, nullptr, &W::OnBrowseIconFile},
    {iconIndexCaption, Kind::Label, "Icon index:", 74, 255, 52, 13, itemGroup, false, 0, nullptr, nullptr},
    {iconPickButton, Kind::Button, "...", 170, 251, 26, 22, itemGroup, false, 0, nullptr, &W::OnPickIcon},
    {moveUpButton, Kind::Glyph, "", 40, 309, 20, 21, itemGroup, false, IDI_UP, "Ctrl+Up", &W::OnMoveUp},
    {duplicateButton, Kind::Button, "Duplicate", 125, 309, 70, 22, itemGroup, false, 0, nullptr, &W::OnDuplicate},
    {moveLeftButton, Kind::Glyph, "", 8, 332, 20, 21, itemGroup, false, IDI_LEFT, "Ctrl+Left", &W::OnMoveLeft},
    {ctrlCaption, Kind::Label, "Ctrl+", 40, 337, 0, 0, itemGroup, false, 0, nullptr, nullptr},
    {moveRightButton, Kind::Glyph, "", 72, 332, 20, 21, itemGroup, false, IDI_RIGHT, "Ctrl+Right", &W::OnMoveRight},
    {newButton, Kind::Button, "New", 125, 332, 70, 22, itemGroup, false, 0, nullptr, &W::OnNew},
    {moveDownButton, Kind::Glyph, "", 40, 357, 20, 21, itemGroup, false, IDI_DOWN, "Ctrl+Down", &W::OnMoveDown},
    {deleteButton, Kind::Button, "Delete", 125, 357, 70, 22, itemGroup, false, 0, nullptr, &W::OnDelete},
}};

const std::array<KeyCommand, 11> SettingsLayout::keys = {{
    {VK_UP, kCtrl, false, &W::OnMoveUp},
    {VK_DOWN, kCtrl, false, &W::OnMoveDown},
    {VK_RIGHT, kCtrl, false, &W::OnMoveRight},
    {VK_LEFT, kCtrl, false, &W::OnMoveLeft},
    {VK_ESCAPE, 0, false, &W::OnCancel},
    {VK_RETURN, 0, false, &W::OnOkCommand},
    {VK_INSERT, 0, true, &W::OnNew},
    {VK_DELETE, 0, true, &W::OnDelete},
    {'D', kCtrl, true, &W::OnDuplicate},
    {VK_F2, 0, true, &W::OnEditTitle},
    {VK_F10, kShift, true, &W::OnTreeMenuKey},
}};

}  // namespace larkspan::win
