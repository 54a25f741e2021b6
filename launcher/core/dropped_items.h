// Files dropped onto the settings window: what kind of thing each path is, the menu item made
// from it, and where the new items go in the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings_file.h"
#include "settings_tree.h"
#include "tree_commands.h"

namespace larkspan {

enum class DroppedKind { File, Folder, Shortcut, InternetShortcut };

// By the folder flag the platform read, else by the extension (.lnk, .url, any letter case).
DroppedKind DroppedKindOf(std::string_view path, bool isFolder);

// What the platform's shell link interface read from a shortcut, environment variables
// already expanded (a 32-bit program on 64-bit Windows keeps the target raw, as stored, and
// an installer's advertised shortcut has none). showCommand is the SW_ value the shortcut
// stores.
struct ShortcutInfo {
  std::string target, arguments, directory, iconFile;
  int32_t iconIndex = 0;
  int32_t showCommand = 1;
};

// The fields of the item made from a dropped path; its kind is always Program/Command.
struct DroppedItem {
  std::string title, command, parameters, directory, iconFile;
  uint8_t iconIndex = 0;
  WindowMode window = WindowMode::Normal;
  bool operator==(const DroppedItem& o) const {
    return title == o.title && command == o.command && parameters == o.parameters &&
           directory == o.directory && iconFile == o.iconFile && iconIndex == o.iconIndex &&
           window == o.window;
  }
};

// A path on the drive (or network share) Larkspan runs from, with %usb% for that drive, as
// the "usb" buttons write it; any other text unchanged.
std::string WithDrivePlaceholder(std::string_view path, std::string_view exePath);

// A shortcut's show command as a window mode: maximized 1, any minimized form 2, else 0.
WindowMode WindowModeFromShowCommand(int32_t showCommand);

// The address an internet shortcut's text holds: URL in section [InternetShortcut.W], where
// the system writes it in UTF-7 when it has characters outside the code page, else URL in
// section [InternetShortcut].
std::string InternetShortcutUrl(std::string_view fileText);

// The item for a program, a document or a folder.
DroppedItem ItemFromPath(std::string_view path, bool isFolder, std::string_view exePath);
// The item for a shortcut; one without a target (a shell object) keeps the shortcut itself
// as its command, which the shell opens. Quotation marks in its arguments become '|'.
// Arguments holding a '|' of their own cannot be stored (the launch would make it a
// quotation mark), nor a target, arguments or folder longer than a stored value may be
// (kIniMaxValueLength): then the item is the shortcut file itself, as ItemFromPath makes
// it, which the shell runs with its arguments intact. An icon index outside 0-255 (what the
// settings file stores), or an icon file too long to store, leaves the icon file empty.
DroppedItem ItemFromShortcut(std::string_view path, const ShortcutInfo& link,
                         std::string_view exePath);
// The item for an internet shortcut from its text, '|' and '"' in the address
// percent-encoded; without an address, or with one longer than a stored value may be
// (kIniMaxValueLength once encoded), the file itself is the command.
DroppedItem ItemFromInternetShortcut(std::string_view path, std::string_view fileText,
                                 std::string_view exePath);

// Appends an entry and a node for each item, in order, behind `selected` and its branch at
// its level, or at the end of the tree when nothing is selected. `select` is called with the
// last new node while TreeUpdating is held. Returns that node (kNoNode for no items).
NodeId InsertDroppedItems(MenuModel& model, NodeId selected, const std::vector<DroppedItem>& items,
                          const SelectNodeFn& select = {});

}  // namespace larkspan
