// e2e_lark_layout: prints Larkspan's settings window layout table as the end-to-end tests
// compare the real window against it, so that the scripts hold no copy of it. One line per
// control, the window's own controls first, then the item panel's, each in table order:
//   name;class;text;left;top;width;height;parent
// in the window's client area. Text "*" is not compared (a field's content), "+" is any
// non-empty text (the home page link); "-" sizes are a label's own; parent is "-" for the
// window's own controls, else the name of the panel the control lies in.
#include <windows.h>

#include <cstdio>
#include <string>

#include "settings_layout.h"

namespace {

using larkspan::win::ControlSpec;
using larkspan::win::Kind;
using larkspan::win::kNoControl;
using larkspan::win::kSettingsControls;

// The window class each kind of control shows to another process.
const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Tree: return "SysTreeView32";
    case Kind::Label:
    case Kind::Link: return "Static";
    case Kind::HotKey: return "msctls_hotkey32";
    case Kind::Edit: return "Edit";
    case Kind::Combo: return "ComboBox";
    case Kind::Check:
    case Kind::Group:
    case Kind::Button:
    case Kind::Glyph: return "Button";
  }
  return "?";
}

std::string TextOf(const ControlSpec& c) {
  switch (c.kind) {
    case Kind::Tree:
    case Kind::HotKey:
    case Kind::Edit:
    case Kind::Combo: return "*";
    case Kind::Link: return "+";
    default: return c.caption ? c.caption : "";
  }
}

const ControlSpec* Find(int id) {
  for (const auto& c : kSettingsControls)
    if (c.id == id) return &c;
  return nullptr;
}

void PrintRow(const ControlSpec& c) {
  int x = c.x, y = c.y;
  // A panel's child is placed in the panel; the tests see it in the window's client area.
  for (const ControlSpec* p = Find(c.parent); p; p = Find(p->parent)) {
    x += p->x;
    y += p->y;
  }
  const ControlSpec* parent = Find(c.parent);
  std::string w = c.w ? std::to_string(c.w) : "-";
  std::string h = c.w ? std::to_string(c.h) : "-";
  std::printf("%s;%s;%s;%d;%d;%s;%s;%s\n", c.name, ClassOf(c.kind), TextOf(c).c_str(), x, y, w.c_str(), h.c_str(),
              parent ? parent->name : "-");
}

}  // namespace

int main() {
  for (const auto& c : kSettingsControls)
    if (c.parent == kNoControl) PrintRow(c);
  for (const auto& c : kSettingsControls)
    if (c.parent != kNoControl) PrintRow(c);
  return 0;
}
