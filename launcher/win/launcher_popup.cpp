#include "launcher_popup.h"

#include <shellapi.h>

#include "display_scale.h"
#include "launcher_menu.h"

namespace larkspan::win {
namespace {

int LoadMenuImage(ImageList& images, const IconSource& icon) {
  if (icon.kind == IconSourceKind::FolderImage) return kFolderImage;
  if (icon.kind != IconSourceKind::FileIcon) return -1;
  HICON small = ExtractIconAtSize(icon.path, icon.index, images.Width());
  if (!small) return -1;
  return images.Add(small);
}

}  // namespace

void RebuildLauncherPopup(PopupMenu& menu, const TitleList& titles, const MenuItemTable& table,
                          const std::string& exePath, const std::function<void(int tag)>& onClick) {
  menu.SetItems({});
  ImageList& images = menu.Images();
  images.Truncate(kFixedImages);
  LauncherMenu description = BuildLauncherMenu(
      titles, table, exePath, [](unsigned char c) { return IsDBCSLeadByte(c) != 0; });
  std::function<MenuEntry(int32_t)> entry = [&](int32_t index) {
    const LauncherMenuItem& item = description.items[static_cast<size_t>(index)];
    MenuEntry e;
    e.caption = item.separator ? "-" : item.text;
    e.tag = item.tag;
    e.hidden = item.hidden;
    if (item.launches) e.onClick = onClick;
    e.image = LoadMenuImage(images, item.icon);
    for (int32_t child : item.children) e.children.push_back(entry(child));
    return e;
  };
  std::vector<MenuEntry> entries;
  for (int32_t index : description.topLevel) entries.push_back(entry(index));
  menu.SetItems(std::move(entries));
}

}  // namespace larkspan::win
