// e2e_lark_layout: prints Larkspan's settings window layout table as the end-to-end tests
// compare the real window against it, so that the scripts hold no copy of it. One line per
// control, the window's own controls first, then the item panel's, each in table order:
//   name;class;text;left;top;width;height;parent
// in the window's client area. Text "*" is not compared (a field's content), "+" is any
// non-empty text (the home page link); "-" sizes are a label's own; parent is "-" for the
// window's own controls, else the name of the panel the control lies in.
//   e2e_lark_layout client
// prints the window's client area at 96 DPI instead: width height.
#include <windows.h>

#include <cstdio>
#include <string>

#include "settings_layout.h"

namespace {

using namespace larkspan::win;

const auto& kControls = SettingsLayout::controls;

// Each control by the name of its id, spelled as in settings_layout.h: the scripts' names.
#define NAMED(id) {id, #id}
struct Name {
  int id;
  const char* name;
};
const Name kNames[] = {
    NAMED(menuTree), NAMED(homePageCaption), NAMED(homePageLink), NAMED(autostartCheck),
    NAMED(hotKeyCaption), NAMED(hotKeyField), NAMED(itemGroup), NAMED(pipeHint),
    NAMED(exportButton), NAMED(importButton), NAMED(okButton), NAMED(cancelButton),
    NAMED(kindCombo), NAMED(titleCaption), NAMED(titleEdit), NAMED(commandCaption),
    NAMED(commandDriveButton), NAMED(commandEdit), NAMED(commandBrowseButton),
    NAMED(parametersCaption), NAMED(parametersEdit), NAMED(directoryCaption),
    NAMED(directoryDriveButton), NAMED(directoryEdit), NAMED(directoryBrowseButton),
    NAMED(iconFileCaption), NAMED(iconFileDriveButton), NAMED(iconFileEdit),
    NAMED(iconFileBrowseButton), NAMED(iconIndexCaption), NAMED(iconIndexEdit),
    NAMED(iconPickButton), NAMED(windowCombo), NAMED(moveUpButton), NAMED(duplicateButton),
    NAMED(moveLeftButton), NAMED(ctrlCaption), NAMED(moveRightButton), NAMED(newButton),
    NAMED(moveDownButton), NAMED(deleteButton),
};
#undef NAMED

const char* NameOf(int id) {
  for (const Name& n : kNames)
    if (n.id == id) return n.name;
  return nullptr;
}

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
    case Kind::DefaultButton:
    case Kind::Glyph: return "Button";
    default: return "?";  // a kind not yet known here: no control of the window matches
  }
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
  for (const auto& c : kControls)
    if (c.id == id) return &c;
  return nullptr;
}

// False for a control this program has no name for: the scripts could not find it.
bool PrintRow(const ControlSpec& c) {
  const char* name = NameOf(c.id);
  if (!name) {
    std::fprintf(stderr, "e2e_lark_layout: control %d has no name here; add it to kNames\n", c.id);
    return false;
  }
  int x = c.x, y = c.y;
  // A panel's child is placed in the panel; the tests see it in the window's client area.
  for (const ControlSpec* p = Find(c.parent); p; p = Find(p->parent)) {
    x += p->x;
    y += p->y;
  }
  const ControlSpec* parent = Find(c.parent);
  const char* parentName = parent ? NameOf(parent->id) : "-";
  std::string w = c.w ? std::to_string(c.w) : "-";
  std::string h = c.w ? std::to_string(c.h) : "-";
  std::printf("%s;%s;%s;%d;%d;%s;%s;%s\n", name, ClassOf(c.kind), TextOf(c).c_str(), x, y, w.c_str(), h.c_str(),
              parentName ? parentName : "?");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "client") {
    std::printf("%d %d\n", kClientWidth, kClientHeight);
    return 0;
  }
  bool named = true;
  for (const auto& c : kControls)
    if (c.parent == kNoControl) named = PrintRow(c) && named;
  for (const auto& c : kControls)
    if (c.parent != kNoControl) named = PrintRow(c) && named;
  return named ? 0 : 1;
}
