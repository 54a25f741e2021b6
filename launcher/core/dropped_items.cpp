#include "dropped_items.h"

#include <cstdint>

#include "ascii_text.h"
#include "ini_text.h"
#include "settings_file.h"
#include "text_form.h"

namespace larkspan {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && AsciiEqualNoCase(s.substr(s.size() - suffix.size()), suffix);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view WithoutTrailingSeparators(std::string_view path) {
  // A drive root keeps its backslash: "C:\" is a folder, "C:" a drive's current folder.
  while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':'))
    path.remove_suffix(1);
  return path;
}

std::string_view NamePart(std::string_view path) {
  path = WithoutTrailingSeparators(path);
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty()) name = path.substr(0, path.find_first_of("\\/"));  // "C:\" names "C:"
  return name;
}

std::string_view WithoutExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// The folder that holds `path`: without its last backslash, except at a drive's root.
std::string_view ContainingFolder(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

// In a menu title a single '&' marks the accelerator; a file's name shows as it is.
std::string MenuTitle(std::string_view name) {
  std::string out;
  for (char c : name) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

// An address reaches the shell through the same launch, which would make any '|' a quotation
// mark; percent-encoded, both characters mean to the address what they meant before.
std::string EscapedAddress(std::string_view url) {
  std::string out;
  for (char c : url) {
    if (c == '|') out += "%7C";
    else if (c == '"') out += "%22";
    else out += c;
  }
  return out;
}

}  // namespace

DroppedKind DroppedKindOf(std::string_view path, bool isFolder) {
  if (isFolder) return DroppedKind::Folder;
  if (EndsWithNoCase(path, ".lnk")) return DroppedKind::Shortcut;
  if (EndsWithNoCase(path, ".url")) return DroppedKind::InternetShortcut;
  return DroppedKind::File;
}

std::string WithDrivePlaceholder(std::string_view path, std::string_view exePath) {
  const std::string drive = ExeDrive(exePath);
  if (drive.empty() || path.size() < drive.size()) return std::string(path);
  for (std::size_t i = 0; i < drive.size(); ++i)
    if (AsciiLower(path[i]) != AsciiLower(drive[i])) return std::string(path);
  // "\\srv\pub" must not claim "\\srv\public".
  if (path.size() > drive.size() && drive[1] != ':' && !IsSeparator(path[drive.size()]))
    return std::string(path);
  return "%usb%" + std::string(path.substr(drive.size()));
}

WindowMode WindowModeFromShowCommand(int32_t showCommand) {
  switch (showCommand) {
    case 3:  // SW_SHOWMAXIMIZED
      return WindowMode::Maximized;
    case 2:  // SW_SHOWMINIMIZED
    case 6:  // SW_MINIMIZE
    case 7:  // SW_SHOWMINNOACTIVE, what a shortcut set to "Minimized" stores
      return WindowMode::Minimized;
    default:
      return WindowMode::Normal;
  }
}

namespace {

// Whether the settings file gives the value back whole at the next load.
bool ComesBackWhole(std::string_view value) {
  return Utf8PrefixOfUnits(value, kIniMaxValueLength) == value.size();
}

}  // namespace

std::string InternetShortcutUrl(std::string_view fileText) {
  // Read whole: an address too long to store must be seen as such.
  const IniText ini{std::string(fileText), SIZE_MAX};
  const std::string wide = Utf7ToUtf8(ini.ReadString("InternetShortcut.W", "URL", ""));
  if (!wide.empty()) return wide;
  return ini.ReadString("InternetShortcut", "URL", "");
}

DroppedItem ItemFromPath(std::string_view path, bool isFolder, std::string_view exePath) {
  DroppedItem item;
  path = WithoutTrailingSeparators(path);
  const std::string_view name = NamePart(path);
  item.title = MenuTitle(isFolder ? name : WithoutExtension(name));
  item.command = WithDrivePlaceholder(path, exePath);
  if (!isFolder) item.directory = WithDrivePlaceholder(ContainingFolder(path), exePath);
  return item;
}

DroppedItem ItemFromShortcut(std::string_view path, const ShortcutInfo& link,
                         std::string_view exePath) {
  if (link.arguments.find('|') != std::string::npos) return ItemFromPath(path, false, exePath);
  DroppedItem item;
  item.title = MenuTitle(WithoutExtension(NamePart(path)));
  item.command = WithDrivePlaceholder(link.target.empty() ? path : link.target, exePath);
  item.parameters = BarsForQuotes(link.arguments);
  item.directory = WithDrivePlaceholder(link.directory, exePath);
  // A field the next load would cut: the shell runs the shortcut with all of it instead.
  if (!ComesBackWhole(item.command) || !ComesBackWhole(item.parameters) ||
      !ComesBackWhole(item.directory))
    return ItemFromPath(path, false, exePath);
  // The settings file keeps an icon index of one byte: any other index (a system DLL's
  // icon 256, a negative resource id) would show an unrelated icon, so the item shows its
  // target's own icon instead; so does an icon file the next load would cut.
  if (link.iconIndex >= 0 && link.iconIndex <= 0xFF &&
      ComesBackWhole(WithDrivePlaceholder(link.iconFile, exePath))) {
    item.iconFile = WithDrivePlaceholder(link.iconFile, exePath);
    item.iconIndex = static_cast<uint8_t>(link.iconIndex);
  }
  item.window = WindowModeFromShowCommand(link.showCommand);
  return item;
}

DroppedItem ItemFromInternetShortcut(std::string_view path, std::string_view fileText,
                                 std::string_view exePath) {
  DroppedItem item;
  item.title = MenuTitle(WithoutExtension(NamePart(path)));
  const std::string url = EscapedAddress(InternetShortcutUrl(fileText));
  // A longer address would come back cut short.
  item.command = url.empty() || !ComesBackWhole(url) ? WithDrivePlaceholder(path, exePath) : url;
  return item;
}

NodeId InsertDroppedItems(MenuModel& model, NodeId selected, const std::vector<DroppedItem>& items,
                          const SelectNodeFn& select) {
  SettingsTree& tree = model.tree;
  if (selected != kNoNode && !tree.Contains(selected)) selected = kNoNode;
  UpdatingScope updating(model.treeUpdating);
  NodeId previous = selected;
  for (const DroppedItem& item : items) {
    const int32_t id = model.items.AppendFresh();
    model.items.Command(id) = item.command;
    model.items.Parameters(id) = item.parameters;
    model.items.Directory(id) = item.directory;
    model.items.IconFile(id) = item.iconFile;
    model.items.IconIndex(id) = item.iconIndex;
    model.items.Window(id) = item.window;
    NodeId node;
    if (previous == kNoNode) {
      node = tree.AppendChild(kNoNode, item.title, id);
    } else if (const NodeId next = tree.NextSibling(previous); next != kNoNode) {
      node = tree.InsertBefore(next, item.title, id);
    } else {
      node = tree.AppendChild(tree.Parent(previous), item.title, id);
    }
    tree.MakeVisible(node);
    previous = node;
  }
  if (items.empty()) return kNoNode;
  if (select) select(previous);
  return previous;
}

}  // namespace larkspan
