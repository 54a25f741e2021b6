// The rules of the settings window's item field panel: what it shows for an item, which
// fields may be typed in, and what each field's change does to the model.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "menu_model.h"
#include "settings_file.h"

namespace larkspan {

// The title a separator gets when it is chosen in the kind box.
inline constexpr const char* kSeparatorTitle = "--------------------";

enum class PanelField : uint8_t {
  Kind,        // kindCombo
  Title,       // titleEdit
  Command,     // commandEdit
  Parameters,  // parametersEdit
  Directory,   // directoryEdit
  IconFile,    // iconFileEdit
  IconIndex,   // iconIndexEdit
  WindowMode,  // windowCombo
};
inline constexpr int kPanelFieldCount = 8;

struct FieldLook {
  bool readOnly = false;  // typing refused (drop-down boxes stay operable whatever this says)
  bool grey = false;      // button-face background instead of the window colour
  bool operator==(const FieldLook& o) const { return readOnly == o.readOnly && grey == o.grey; }
};

// Per field, indexed by PanelField. Nothing for kinds above Submenu: the fields keep the
// look they had.
std::optional<std::array<FieldLook, kPanelFieldCount>> PanelLook(ItemKind kind);

// A node with children is a submenu; a submenu without children is a program item.
ItemKind FixedUpKind(ItemKind stored, bool hasChildren);

// The most UTF-16 units a field may hold for an item `depth` levels down so that the next
// load gives it back whole: what the settings file reads of a value (kIniMaxValueLength),
// for the title less its depth marks ("#|" for each level). 0 for the drop-down boxes.
uint32_t FieldLimit(PanelField field, int32_t depth);

// What the panel shows for an item, in fill order.
struct PanelValues {
  int kindIndex = 0;  // entry of the kind box; beyond its entries for kinds above 2
  std::string title, command, parameters, directory, iconFile, iconIndex;
  int windowIndex = 0;
  std::array<uint32_t, kPanelFieldCount> limits{};  // FieldLimit of each, by PanelField
};
PanelValues PanelValuesFor(const MenuItemTable& table, int32_t itemId, std::string_view nodeText);

// The icon index field's text as the stored byte: a signed 32-bit number (leading blanks
// and one sign allowed; decimal, or hex after "$", "x", "X", "0x", "0X"), low 8 bits.
// Raises "'<text>' is not a valid integer value" for anything else.
uint8_t IconIndexFromField(const std::string& text);

// The panel refresh for the selected node: the kind fix-up, then the values to show and
// the fields' limits at the node's depth.
// Nothing while TreeUpdating is set or without a node.
std::optional<PanelValues> RefreshPanel(MenuModel& model, NodeId node);

// A field's change, written into the selected node's table slot (or its text for the
// title, as TitleWithoutDepth keeps it: a title cannot make its item deeper). `text` is a text field's content, `index` a drop-down box's entry. Without a
// node nothing changes. The icon index may raise its conversion error; then nothing
// changes either.
void ApplyFieldEdit(MenuModel& model, NodeId node, PanelField field, const std::string& text,
                    int index = 0);

}  // namespace larkspan
