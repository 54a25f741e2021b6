// The decisions behind the buttons beside the path fields: the drive placeholder, the presets
// of the file and folder dialogs, and which file the icon picker lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "environment_text.h"

namespace larkspan {

// The "usb" buttons: a text whose second character is ':' gets "%usb%" in place of its
// first two characters, whatever the drive letter; any other text comes back unchanged.
std::string DriveToPlaceholder(std::string_view text);

// `path` up to and including its last '\' or ':'; empty when it holds neither.
std::string FolderPart(std::string_view path);

// The command and icon-file browses: the open dialog's new initial directory, the field's
// text with %usb% and the environment expanded. Nothing for an empty result: the dialog
// keeps the directory of its previous use.
std::optional<std::string> FileBrowseInitialDir(std::string_view fieldText,
                                                std::string_view exePath,
                                                const EnvironmentLookup& environment = nullptr);

// The working-directory browse, which starts from the command field: the folder part of
// the expanded command (possibly empty, so nothing is preselected). Nothing for an empty
// command: the folder browser keeps the folder of its previous use.
std::optional<std::string> FolderBrowsePreset(std::string_view commandText,
                                              std::string_view exePath,
                                              const EnvironmentLookup& environment = nullptr);

// What the open dialog proposes in its name box: the file name kept from its previous use.
// A kept name with a folder would take the dialog to that folder, so when an initial
// directory is set only the name part is proposed and the directory decides.
std::string ProposedFileName(std::string_view keptFileName, std::string_view initialDir);

// The file the icon picker lists. An icon file holding %usb% or ":\", or a network path, is
// expanded; any other icon file is taken relative to the executable's folder. Without an
// icon file the command is expanded, never made relative. Expanded means %usb%, then the
// environment; an icon file that only the environment makes absolute is absolute too.
// Nothing when both are empty: the picker is not shown and the icon index becomes 0.
std::optional<std::string> IconPickerFile(std::string_view iconFile, std::string_view command,
                                          std::string_view exePath,
                                          const EnvironmentLookup& environment = nullptr);

// The icon-index field's text as the position the picker opens with: the field's own
// conversion, but the whole 32-bit number, not its low byte. Raises
// "'<text>' is not a valid integer value" for a text that does not convert.
int32_t IconPositionFromField(const std::string& text);

// The entry an icon list of `count` entries selects for a wanted position: that position
// when the file has such an icon, otherwise none (-1).
int32_t IconListSelection(int32_t wanted, int32_t count);

}  // namespace larkspan
