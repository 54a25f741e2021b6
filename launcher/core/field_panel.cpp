#include "field_panel.h"

#include <algorithm>

#include "ini_text.h"
#include "larkspan_error.h"

namespace larkspan {

std::optional<std::array<FieldLook, kPanelFieldCount>> PanelLook(ItemKind kind) {
  const FieldLook open{false, false}, shut{true, true}, greyBox{false, true};
  switch (kind) {
    case ItemKind::Program:
      return std::array<FieldLook, kPanelFieldCount>{open, open, open, open, open, open, open, open};
    case ItemKind::Separator:
      return std::array<FieldLook, kPanelFieldCount>{open, shut, shut, shut, shut, shut, shut, greyBox};
    case ItemKind::Submenu:
      return std::array<FieldLook, kPanelFieldCount>{greyBox, open, shut, shut, shut, open, open, greyBox};
  }
  return std::nullopt;
}

ItemKind FixedUpKind(ItemKind stored, bool hasChildren) {
  if (hasChildren) return ItemKind::Submenu;
  if (stored == ItemKind::Submenu) return ItemKind::Program;
  return stored;
}

PanelValues PanelValuesFor(const MenuItemTable& table, int32_t itemId, std::string_view nodeText) {
  PanelValues v;
  v.kindIndex = static_cast<int>(table.Kind(itemId));
  v.title = std::string(nodeText);
  v.command = table.Command(itemId);
  v.parameters = table.Parameters(itemId);
  v.directory = table.Directory(itemId);
  v.iconFile = table.IconFile(itemId);
  v.iconIndex = std::to_string(table.IconIndex(itemId));
  v.windowIndex = static_cast<int>(table.Window(itemId));
  return v;
}

uint8_t IconIndexFromField(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // Two different fallbacks tell a stored value apart from a refusal.
  int32_t a = ParseIniInt(s, 0), b = ParseIniInt(s, 1);
  if (a != b) throw LarkspanError("'" + text + "' is not a valid integer value");
  return static_cast<uint8_t>(static_cast<uint32_t>(a));
}

uint32_t FieldLimit(PanelField field, int32_t depth) {
  constexpr auto kValue = static_cast<int64_t>(kIniMaxValueLength);
  switch (field) {
    case PanelField::Kind:
    case PanelField::WindowMode:
      return 0;
    case PanelField::Title:
      return static_cast<uint32_t>(std::max<int64_t>(kValue - 2 * int64_t{depth}, 0));
    default:
      return static_cast<uint32_t>(kValue);
  }
}

std::optional<PanelValues> RefreshPanel(MenuModel& model, NodeId node) {
  if (model.treeUpdating || node == kNoNode || !model.tree.Contains(node)) return std::nullopt;
  int32_t id = model.tree.ItemId(node);
  ItemKind& kind = model.items.Kind(id);
  kind = FixedUpKind(kind, model.tree.HasChildren(node));
  PanelValues values = PanelValuesFor(model.items, id, model.tree.Text(node));
  const int32_t depth = model.tree.Depth(node);
  for (int i = 0; i < kPanelFieldCount; ++i)
    values.limits[static_cast<std::size_t>(i)] = FieldLimit(static_cast<PanelField>(i), depth);
  return values;
}

void ApplyFieldEdit(MenuModel& model, NodeId node, PanelField field, const std::string& text,
                    int index) {
  if (node == kNoNode || !model.tree.Contains(node)) return;
  int32_t id = model.tree.ItemId(node);
  MenuItemTable& t = model.items;
  switch (field) {
    case PanelField::Kind:
      if (index == static_cast<int>(ItemKind::Separator)) model.tree.SetText(node, kSeparatorTitle);
      t.Kind(id) = static_cast<ItemKind>(static_cast<uint8_t>(index));
      break;
    case PanelField::Title: model.tree.SetText(node, TitleWithoutDepth(text)); break;
    case PanelField::Command: t.Command(id) = text; break;
    case PanelField::Parameters: t.Parameters(id) = text; break;
    case PanelField::Directory: t.Directory(id) = text; break;
    case PanelField::IconFile: t.IconFile(id) = text; break;
    case PanelField::IconIndex: t.IconIndex(id) = IconIndexFromField(text); break;
    case PanelField::WindowMode:
      t.Window(id) = static_cast<WindowMode>(static_cast<uint8_t>(index));
      break;
  }
}

}  // namespace larkspan
