// Larkspan's menu model: the MenuItemTable's seven parallel columns, the TitleList, the
// MenuModel that holds them with the settings tree and the hotkey field, and the small
// helpers shared by the menu, the launch and the path fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings_tree.h"
#include "text_form.h"

namespace larkspan {

// Both are bytes: values beyond the named ones come from hand-edited files and are kept.
enum class ItemKind : uint8_t { Program = 0, Separator = 1, Submenu = 2 };
enum class WindowMode : uint8_t { Normal = 0, Maximized = 1, Minimized = 2 };

// The items' attributes by ItemId. The columns stay separate vectors of equal length;
// an ItemId outside 0..Count()-1 raises "Range check error".
class MenuItemTable {
 public:
  int32_t Count() const { return static_cast<int32_t>(kind_.size()); }

  // Empties every column, then gives it n fresh entries. A negative n raises
  // "Range check error" and leaves the table empty.
  void Reset(int32_t n);
  // Both return the new ItemId, the old count.
  int32_t AppendFresh();
  int32_t AppendCopy(int32_t id);

  ItemKind& Kind(int32_t id) { return kind_[Check(id)]; }
  std::string& Command(int32_t id) { return command_[Check(id)]; }
  std::string& Parameters(int32_t id) { return parameters_[Check(id)]; }
  std::string& Directory(int32_t id) { return directory_[Check(id)]; }
  std::string& IconFile(int32_t id) { return iconFile_[Check(id)]; }
  uint8_t& IconIndex(int32_t id) { return iconIndex_[Check(id)]; }
  WindowMode& Window(int32_t id) { return window_[Check(id)]; }

  ItemKind Kind(int32_t id) const { return kind_[Check(id)]; }
  const std::string& Command(int32_t id) const { return command_[Check(id)]; }
  const std::string& Parameters(int32_t id) const { return parameters_[Check(id)]; }
  const std::string& Directory(int32_t id) const { return directory_[Check(id)]; }
  const std::string& IconFile(int32_t id) const { return iconFile_[Check(id)]; }
  uint8_t IconIndex(int32_t id) const { return iconIndex_[Check(id)]; }
  WindowMode Window(int32_t id) const { return window_[Check(id)]; }

  bool operator==(const MenuItemTable& o) const {
    return kind_ == o.kind_ && command_ == o.command_ && parameters_ == o.parameters_ &&
           directory_ == o.directory_ && iconFile_ == o.iconFile_ && iconIndex_ == o.iconIndex_ &&
           window_ == o.window_;
  }
  bool operator!=(const MenuItemTable& o) const { return !(*this == o); }

 private:
  std::size_t Check(int32_t id) const;

  std::vector<ItemKind> kind_;
  std::vector<std::string> command_;
  std::vector<std::string> parameters_;
  std::vector<std::string> directory_;
  std::vector<std::string> iconFile_;
  std::vector<uint8_t> iconIndex_;
  std::vector<WindowMode> window_;
};

// Titles in listing order, one leading tab per level of depth.
using TitleList = std::vector<std::string>;

// Number of positions of `s` holding `c`.
int32_t CharCount(char c, std::string_view s);

// The depth of a TitleList line: its leading tabs. The tree, the launcher menu and the
// export all take this one, so a tab inside a title never moves its item.
int32_t LineDepth(std::string_view line);

// The drive of an executable's full path: "E:" when the second character is ':',
// "\\server\share" for a path starting with two backslashes, otherwise empty.
std::string ExeDrive(std::string_view exePath);

// `s` with every %usb%, in any letter case, replaced by ExeDrive(exePath).
std::string ExpandDrive(std::string_view s, std::string_view exePath);

struct MenuModel {
  MenuItemTable items;
  TitleList titles;
  SettingsTree tree;
  uint16_t hotKey = 0;         // the hotkey field
  bool treeUpdating = false;   // TreeUpdating: the panel refresh stays idle while set
  TextForm fileForm = TextForm::Ansi;  // the SettingsFile's form at the last load
  // The last load found the file but could not read it: the model is not the file's, so
  // nothing may be written over the file until a load succeeds.
  bool unreadFile = false;
};

// Holds TreeUpdating set for its lifetime and clears it however the work ends.
class UpdatingScope {
 public:
  explicit UpdatingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~UpdatingScope() { flag_ = false; }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace larkspan
