// The launcher menu as plain data: what each item shows, where it hangs, which icon it
// asks for and whether choosing it launches. The window layer only turns this into a
// popup menu, described anew at every opening where the TitleList or the table changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "environment_text.h"
#include "menu_accelerators.h"
#include "menu_model.h"

namespace larkspan {

// Image 2 of the menu's image list, the folder shown beside a submenu without an icon.
inline constexpr int32_t kFolderImage = 2;

enum class IconSourceKind : uint8_t {
  None,         // no image
  FolderImage,  // the fixed image kFolderImage
  FileIcon,     // one small icon extracted from `path` at `index`; none if that fails
};

struct IconSource {
  IconSourceKind kind = IconSourceKind::None;
  std::string path;   // %usb% and the environment expanded; "|" left as it is
  uint8_t index = 0;  // the icon's position among the file's icons

  bool operator==(const IconSource& o) const {
    return kind == o.kind && path == o.path && index == o.index;
  }
};

inline constexpr int32_t kNoParent = -1;

// One item per TitleList line; item i stands for line i and its tag (ItemId) is i.
struct LauncherMenuItem {
  int32_t tag = 0;
  int32_t depth = 0;               // tabs in the line, clamped so the item hangs somewhere
  int32_t parent = kNoParent;      // the item it hangs under
  std::vector<int32_t> children;   // in TitleList order; any child makes this a submenu
  std::string caption;             // the title without tabs, "-" for a separator line
  std::string text;                // what the menu shows: caption with its accelerator
  bool separator = false;          // caption "-" and no children
  bool hidden = false;             // a separator at an end of its level or before another
  bool launches = false;           // a program or command item that is not a submenu
  IconSource icon;
};

struct LauncherMenu {
  std::vector<LauncherMenuItem> items;
  std::vector<int32_t> topLevel;  // in TitleList order
};

// The menu for the TitleList and the MenuItemTable, with the per-level separator hiding
// and accelerators already applied. A line without a table entry reads as a fresh entry.
LauncherMenu BuildLauncherMenu(const TitleList& titles, const MenuItemTable& table,
                               std::string_view exePath,
                               const MenuLeadByteTest& isLeadByte = nullptr,
                               const EnvironmentLookup& environment = nullptr);

// The item for one line, before it is placed and laid out.
LauncherMenuItem DescribeMenuItem(int32_t tag, std::string_view line, ItemKind kind,
                                  std::string_view command, std::string_view iconFile,
                                  uint8_t iconIndex, std::string_view exePath,
                                  const EnvironmentLookup& environment = nullptr);

// Separator hiding and accelerators for one level (the items whose indexes are given).
void LayOutMenuLevel(LauncherMenu& menu, const std::vector<int32_t>& level,
                     const MenuLeadByteTest& isLeadByte = nullptr);

}  // namespace larkspan
