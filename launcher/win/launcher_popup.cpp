#include "launcher_popup.h"

#include <string_view>

namespace larkspan::win {
namespace {

// FNV-1a over every field the popup is made from, each text with its length: two different
// menus give the same value once in 2^64.
class Fingerprint {
 public:
  void Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    for (char c : text) Byte(static_cast<uint8_t>(c));
  }
  void Add(uint64_t n) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(n >> (8 * i)));
  }
  uint64_t Value() const { return hash_; }

 private:
  void Byte(uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001b3ull;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

uint64_t MadeFrom(const TitleList& titles, const MenuItemTable& table, const std::string& exePath,
                  int imageSize) {
  Fingerprint f;
  f.Add(exePath);
  f.Add(static_cast<uint64_t>(imageSize));
  f.Add(static_cast<uint64_t>(titles.size()));
  for (const std::string& title : titles) f.Add(title);
  f.Add(static_cast<uint64_t>(table.Count()));
  for (int32_t id = 0; id < table.Count(); ++id) {
    f.Add(static_cast<uint64_t>(table.Kind(id)));
    f.Add(table.Command(id));
    f.Add(table.Parameters(id));
    f.Add(table.Directory(id));
    f.Add(table.IconFile(id));
    f.Add(static_cast<uint64_t>(table.IconIndex(id)));
    f.Add(static_cast<uint64_t>(table.Window(id)));
  }
  return f.Value();
}

}  // namespace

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
  const uint64_t madeFrom = MadeFrom(titles, table, exePath, size);
  const bool same = built_ && madeFrom == builtFrom_ && !menu_.IconRoomStale() &&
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
    e.children.reserve(item.children.size());
    for (int32_t child : item.children) e.children.push_back(entry(child));
    return e;
  };
  std::vector<MenuEntry> entries;
  entries.reserve(description.topLevel.size());
  for (int32_t index : description.topLevel) entries.push_back(entry(index));
  menu_.SetItems(std::move(entries));
  builtFrom_ = madeFrom;
  built_ = true;
}

}  // namespace larkspan::win
