// The settings window's controls as data: class, caption, pixel rectangle, style.
#pragma once

#include <windows.h>

#include <array>

namespace larkspan::win {

// Control ids; the names are the controls' names.
enum ControlId : int {
  kNoControl = 0,
  TreeView1 = 1001, Label11, Label10, CheckBox1, Label7, HotKey1, GroupBox1, Label9,
  Button12, Button13, Button3, Button4,
  // Inside GroupBox1.
  ComboBox2, Label6, Edit1, Label5, Button5, Edit3, BitBtn1, Label4, Edit2, Label3, Button7,
  Edit5, BitBtn5, Label2, Button6, Edit4, BitBtn2, Label1, Edit6, Button8, ComboBox1,
  BitBtn3, Button9, BitBtn7, Label8, BitBtn6, Button1, BitBtn4, Button2,
  // Keyboard commands.
  Action1 = 1101, Action2, Action3, Action4, Action5, Action6,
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
inline constexpr char kLabel9Text[] = "use the pipe | instead of quotation marks !";

}  // namespace larkspan::win
