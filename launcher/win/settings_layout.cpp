#include "settings_layout.h"

#include "resource_ids.h"

namespace larkspan::win {

// Tab stops first, in tab order; then the rest, which only need to exist.
const std::array<ControlSpec, 41> kSettingsControls = {{
    {TreeView1, "TreeView1", Kind::Tree, "", 0, 0, 230, 482, kNoControl, true, 0, nullptr},
    {HotKey1, "HotKey1", Kind::HotKey, "", 283, 53, 150, 21, kNoControl, true, 0, nullptr},
    {GroupBox1, "GroupBox1", Kind::Group, "Menu item ", 233, 81, 201, 386, kNoControl, false, 0, nullptr},
    {ComboBox2, "ComboBox2", Kind::Combo, "", 8, 16, 189, 21, GroupBox1, true, 0, nullptr},
    {Edit1, "Edit1", Kind::Edit, "", 8, 58, 187, 21, GroupBox1, true, 0, nullptr},
    {Edit3, "Edit3", Kind::Edit, "", 8, 101, 163, 21, GroupBox1, true, 0, nullptr},
    {Edit2, "Edit2", Kind::Edit, "", 8, 142, 187, 21, GroupBox1, true, 0, nullptr},
    {Edit5, "Edit5", Kind::Edit, "", 8, 185, 163, 21, GroupBox1, true, 0, nullptr},
    {Edit4, "Edit4", Kind::Edit, "", 8, 229, 163, 21, GroupBox1, true, 0, nullptr},
    {Edit6, "Edit6", Kind::Edit, "0", 130, 251, 41, 21, GroupBox1, true, 0, nullptr},
    {ComboBox1, "ComboBox1", Kind::Combo, "", 8, 280, 189, 21, GroupBox1, true, 0, nullptr},
    {Button3, "Button3", Kind::Button, "OK", 247, 491, 70, 21, kNoControl, true, 0, nullptr},
    {Button4, "Button4", Kind::Button, "Cancel", 344, 491, 70, 21, kNoControl, true, 0, nullptr},
    {CheckBox1, "CheckBox1", Kind::Check, "Start automatically at Windows startup", 233, 30, 201, 17,
     kNoControl, true, 0, nullptr},
    {Button12, "Button12", Kind::Button, "Export", 32, 491, 70, 21, kNoControl, true, 0, nullptr},
    {Button13, "Button13", Kind::Button, "Import", 126, 491, 70, 21, kNoControl, true, 0, nullptr},

    {Label11, "Label11", Kind::Label, "Home page:", 233, 8, 0, 0, kNoControl, false, 0, nullptr},
    {Label10, "Label10", Kind::Link, "", 305, 8, 122, 13, kNoControl, false, 0, nullptr},
    {Label7, "Label7", Kind::Label, "Hotkey:", 232, 56, 0, 0, kNoControl, false, 0, nullptr},
    {Label9, "Label9", Kind::Label, kLabel9Text, 236, 470, 0, 0, kNoControl, false, 0, nullptr},
    {Label6, "Label6", Kind::Label, "Menutitel:                  (&& for hotkey)", 8, 42, 0, 0,
     GroupBox1, false, 0, nullptr},
    {Label5, "Label5", Kind::Label, "Command: ", 8, 85, 0, 0, GroupBox1, false, 0, nullptr},
    {Button5, "Button5", Kind::Button, "usb", 170, 85, 26, 16, GroupBox1, false, 0, nullptr},
    {BitBtn1, "BitBtn1", Kind::Glyph, "", 170, 101, 26, 22, GroupBox1, false, IDI_FOLDER, nullptr},
    {Label4, "Label4", Kind::Label, "Parameters:              (optional) ", 8, 126, 0, 0, GroupBox1,
     false, 0, nullptr},
    {Label3, "Label3", Kind::Label, "Working directory:    (optional)", 8, 169, 0, 0, GroupBox1,
     false, 0, nullptr},
    {Button7, "Button7", Kind::Button, "usb", 170, 168, 26, 16, GroupBox1, false, 0, nullptr},
    {BitBtn5, "BitBtn5", Kind::Glyph, "", 170, 184, 26, 22, GroupBox1, false, IDI_FOLDER, nullptr},
    {Label2, "Label2", Kind::Label, "Icon file/path:           (optional)", 8, 213, 0, 0, GroupBox1,
     false, 0, nullptr},
    {Button6, "Button6", Kind::Button, "usb", 170, 213, 26, 16, GroupBox1, false, 0, nullptr},
    {BitBtn2, "BitBtn2", Kind::Glyph, "", 170, 229, 26, 22, GroupBox1, false, IDI_FOLDER, nullptr},
    {Label1, "Label1", Kind::Label, "Icon index:", 74, 255, 52, 13, GroupBox1, false, 0, nullptr},
    {Button8, "Button8", Kind::Button, "...", 170, 251, 26, 22, GroupBox1, false, 0, nullptr},
    {BitBtn3, "BitBtn3", Kind::Glyph, "", 40, 309, 20, 21, GroupBox1, false, IDI_UP, "Ctrl+Up"},
    {Button9, "Button9", Kind::Button, "Duplicate", 125, 309, 70, 22, GroupBox1, false, 0, nullptr},
    {BitBtn7, "BitBtn7", Kind::Glyph, "", 8, 332, 20, 21, GroupBox1, false, IDI_LEFT, "Ctrl+Left"},
    {Label8, "Label8", Kind::Label, "Ctrl+", 40, 337, 0, 0, GroupBox1, false, 0, nullptr},
    {BitBtn6, "BitBtn6", Kind::Glyph, "", 72, 332, 20, 21, GroupBox1, false, IDI_RIGHT, "Ctrl+Right"},
    {Button1, "Button1", Kind::Button, "New", 125, 332, 70, 22, GroupBox1, false, 0, nullptr},
    {BitBtn4, "BitBtn4", Kind::Glyph, "", 40, 357, 20, 21, GroupBox1, false, IDI_DOWN, "Ctrl+Down"},
    {Button2, "Button2", Kind::Button, "Delete", 125, 357, 70, 22, GroupBox1, false, 0, nullptr},
}};

}  // namespace larkspan::win
