#include "launcher_menu.h"

#include "settings_tree.h"

namespace larkspan {

namespace {

std::string WithoutTabs(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c != '\t') out += c;
  }
  return out;
}

IconSource FileIcon(std::string path, uint8_t index) {
  IconSource s;
  // Nothing can be extracted from an empty path; asking would only cost a call.
  if (path.empty()) return s;
  s.kind = IconSourceKind::FileIcon;
  s.path = std::move(path);
  s.index = index;
  return s;
}

}  // namespace

LauncherMenuItem DescribeMenuItem(int32_t tag, std::string_view line, ItemKind kind,
                                  std::string_view command, std::string_view iconFile,
                                  uint8_t iconIndex, std::string_view exePath,
                                  const EnvironmentLookup& environment) {
  LauncherMenuItem item;
  item.tag = tag;
  switch (kind) {
    case ItemKind::Program:
      item.caption = WithoutTabs(line);
      item.launches = true;
      item.icon = FileIcon(
          ExpandPath(iconFile.empty() ? command : iconFile, exePath, environment), iconIndex);
      break;
    case ItemKind::Separator:
      item.caption = "-";
      break;
    case ItemKind::Submenu:
      item.caption = WithoutTabs(line);
      if (iconFile.empty()) {
        item.icon.kind = IconSourceKind::FolderImage;
      } else {
        item.icon = FileIcon(ExpandPath(iconFile, exePath, environment), iconIndex);
      }
      break;
    default:  // kinds only a hand-edited file holds: an empty, inert entry
      break;
  }
  item.text = item.caption;
  return item;
}

void LayOutMenuLevel(LauncherMenu& menu, const std::vector<int32_t>& level,
                     const MenuLeadByteTest& isLeadByte) {
  std::vector<bool> isSeparator;
  isSeparator.reserve(level.size());
  for (int32_t i : level) isSeparator.push_back(menu.items[i].separator);
  const std::vector<bool> hidden = HiddenSeparators(isSeparator);

  std::vector<std::string> captions;
  std::vector<bool> takesKey;
  captions.reserve(level.size());
  takesKey.reserve(level.size());
  for (std::size_t k = 0; k < level.size(); ++k) {
    LauncherMenuItem& item = menu.items[level[k]];
    item.hidden = hidden[k];
    captions.push_back(item.caption);
    takesKey.push_back(!item.separator && !item.hidden && !item.caption.empty());
  }
  std::vector<std::string> texts = AssignAccelerators(captions, takesKey, isLeadByte);
  for (std::size_t k = 0; k < level.size(); ++k) menu.items[level[k]].text = std::move(texts[k]);
}

LauncherMenu BuildLauncherMenu(const TitleList& titles, const MenuItemTable& table,
                               std::string_view exePath, const MenuLeadByteTest& isLeadByte,
                               const EnvironmentLookup& environment) {
  LauncherMenu menu;
  menu.items.reserve(titles.size());
  std::vector<int32_t> lastAtDepth;
  int32_t previousDepth = -1;
  for (std::size_t n = 0; n < titles.size(); ++n) {
    const auto i = static_cast<int32_t>(n);
    const std::string& line = titles[n];
    const bool inTable = i < table.Count();
    LauncherMenuItem item =
        DescribeMenuItem(i, line, inTable ? table.Kind(i) : ItemKind::Program,
                         inTable ? std::string_view(table.Command(i)) : std::string_view(),
                         inTable ? std::string_view(table.IconFile(i)) : std::string_view(),
                         inTable ? table.IconIndex(i) : uint8_t{0}, exePath, environment);

    // A jump of more than one level (a hand-edited file) hangs the item under the
    // nearest item above it instead of under a stale branch or nowhere.
    item.depth = ClampDepth(LineDepth(line), previousDepth);
    previousDepth = item.depth;
    if (lastAtDepth.size() < static_cast<std::size_t>(item.depth) + 1) {
      lastAtDepth.resize(static_cast<std::size_t>(item.depth) + 1);
    }
    lastAtDepth[item.depth] = i;
    if (item.depth == 0) {
      menu.topLevel.push_back(i);
    } else {
      item.parent = lastAtDepth[item.depth - 1];
      menu.items[item.parent].children.push_back(i);
    }
    menu.items.push_back(std::move(item));
  }

  for (LauncherMenuItem& item : menu.items) {
    if (!item.children.empty()) {
      // A submenu opens; its own command (a program item that got children) cannot be chosen.
      item.launches = false;
    } else if (item.caption == "-") {
      // The menu draws a "-" caption as a line, whatever the kind, and a line cannot be chosen.
      item.separator = true;
      item.launches = false;
      item.icon = IconSource{};
    }
  }

  LayOutMenuLevel(menu, menu.topLevel, isLeadByte);
  for (const LauncherMenuItem& item : menu.items) {
    if (!item.children.empty()) LayOutMenuLevel(menu, item.children, isLeadByte);
  }
  return menu;
}

}  // namespace larkspan
