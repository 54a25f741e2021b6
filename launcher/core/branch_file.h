// BranchFile: one branch of the menu (an item and every item below it) in the
// SettingsFile's per-item layout, written by Export and appended to the SettingsFile by
// Import behind a separator of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "file_io.h"
#include "settings_file.h"

namespace larkspan {

inline constexpr const char* kImportSeparatorTitle = "-------------------- Import";

// What the save and open dialogs of Export and Import offer.
inline constexpr const char* kBranchFileFilter = "Larkspan (*.set)|*.set";
inline constexpr const char* kBranchFileExtension = "set";

// The folder of the executable, the dialogs' initial folder: without its trailing
// backslash, except for a drive's root ("C:\").
std::string ExeFolder(std::string_view exePath);

// The BranchFile text of the branch starting at absolute index `first`: that item and the
// items after it whose TitleList lines are deeper, renumbered from section "0" and with
// the first item's depth taken off every title; the item sections first, then "Dat" with
// the count only. Titles come from the TitleList, fields from the table by each node's
// ItemId, so the model must be as OK leaves it. A `first` outside the listing raises
// "Range check error".
std::string ExportBranchText(const MenuModel& model, int32_t first);
// Writes that text in place of `path`, all or nothing ("Unable to write to <path>"): in
// the ANSI code page when it holds every character, else as UTF-8 with the mark.
void ExportBranch(const std::string& path, const MenuModel& model, int32_t first,
                  const ReplaceFileFn& replace, const AnsiCodePage& ansi = Latin1CodePage());

// The SettingsFile text after appending a BranchFile: the import separator at the
// SettingsFile's count (0 when it has none), the branch's items behind it and the count
// raised to match, each write made as the profile functions make it (an existing key is
// replaced in place, a new one ends its section, a new section ends the text; every
// other byte stays). Titles whose depth starts above the top level or grows by more than
// one level from one item to the next have their depth markers cut back so the file stays
// loadable. Nothing when the BranchFile has no count, a negative one, or one that would
// take the SettingsFile beyond kMaxItemCount: then nothing is to be written.
std::optional<std::string> ImportBranchText(std::string_view settingsText,
                                            std::string_view branchText);
// Import from and to files, each read by its own form; the SettingsFile is written back
// in its own (see EncodeText). A BranchFile that cannot be read, or is no text in a form
// we read, imports nothing. A SettingsFile that is missing counts as empty; one that
// exists but cannot be read, or is no such text, raises "Unable to write to
// <settingsPath>", as a failed write does, and stays as it was. A file too large to read
// (or to hold in memory) raises "<path> is too large to be read" and nothing is written.
// True when the SettingsFile was extended.
bool ImportBranch(const std::string& settingsPath, const std::string& branchPath,
                  const ReplaceFileFn& replace, const AnsiCodePage& ansi = Latin1CodePage());

}  // namespace larkspan
