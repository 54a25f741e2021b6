#include "launcher_popup.h"

namespace larkspan::win {

LauncherPopup::LauncherPopup(PopupMenu& menu) : menu_(menu) { menu_.fileIcons = &icons_; }

LauncherPopup::~LauncherPopup() { menu_.fileIcons = nullptr; }

void LauncherPopup::Rebuild(const TitleList& titles, const MenuItemTable& table,
                            const std::string& exePath, const std::function<void(int tag)>& onClick) {
  onClick_ = onClick;
  icons_.BeginOpening();
  // The same TitleList and table give the same items: keep them, and only the icons are
  // looked at, as they are drawn. Items measured without room for an icon that has come
  // since, or with room for one that went, are made anew.
  // A new image size (another display scale) needs them measured anew.
  const int size = menu_.Images().Width();
  const bool same = built_ && titles == builtTitles_ && table == builtTable_ &&
                    exePath == builtExePath_ && size == builtSize_ && !menu_.IconRoomStale() &&
                    !icons_.IconlessFileChanged();
  if (same && !icons_.NeedsKeep()) return;
  // UTF-8 needs no lead-byte test: no byte of a multi-byte character is ASCII.
  LauncherMenu description = BuildLauncherMenu(titles, table, exePath, nullptr, environment);
  std::vector<IconRequest> used;
  for (const LauncherMenuItem& item : description.items) {
    if (item.icon.kind == IconSourceKind::FileIcon && !item.hidden)
      used.push_back({item.icon.path, item.icon.index, size});
  }
  icons_.Keep(used);
  if (same) return;

  std::function<MenuEntry(int32_t)> entry = [&](int32_t index) {
    const LauncherMenuItem& item = description.items[static_cast<size_t>(index)];
    MenuEntry e;
    e.caption = item.separator ? "-" : item.text;
    e.tag = item.tag;
    e.hidden = item.hidden;
    if (item.launches) e.onClick = [this](int tag) { if (onClick_) onClick_(tag); };
    if (item.icon.kind == IconSourceKind::FolderImage) e.image = kFolderImage;
    if (item.icon.kind == IconSourceKind::FileIcon) {
      e.iconFile = item.icon.path;
      e.iconIndex = item.icon.index;
    }
    for (int32_t child : item.children) e.children.push_back(entry(child));
    return e;
  };
  std::vector<MenuEntry> entries;
  for (int32_t index : description.topLevel) entries.push_back(entry(index));
  menu_.SetItems(std::move(entries));
  builtTitles_ = titles;
  builtTable_ = table;
  builtExePath_ = exePath;
  builtSize_ = size;
  built_ = true;
}

}  // namespace larkspan::win
