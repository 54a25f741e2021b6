// The SettingsFile: where it lives, its default content, and LoadSettings/SaveSettings
// between it and the menu model (MenuModel).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "file_io.h"
#include "menu_model.h"
#include "settings_tree.h"
#include "text_form.h"

namespace larkspan {

// Ctrl+Shift+Alt+Up.
inline constexpr uint16_t kDefaultHotKey = 57382;

// A count above this is refused like a negative one: it can only come from a damaged
// file, and honouring it would exhaust memory before the menu could ever show.
inline constexpr int32_t kMaxItemCount = 1000000;

// The executable's path with the extension of its file name replaced by ".ini", or
// ".ini" appended when the name has none. Dots in folder names do not count.
std::string SettingsPathForExe(std::string_view exePath);

// What the hotkey field keeps of a stored shortcut word: the key code (low 8 bits) and
// the Shift, Ctrl and Alt bits (13 to 15).
uint16_t HotKeyFieldValue(int32_t storedKey);

// Title text as stored under "Tit" and back. Only the leading tabs of a line are its
// depth and only the leading "#|" of a stored title are read as depth; a "#|" or a tab
// further on is part of the title. The title part goes through TitleWithoutDepth, so
// what is written reads back at the same depth.
std::string StoredTitle(std::string_view titleLine);
std::string TitleFromStored(std::string_view stored);

// A title as the title field keeps it: one that a stored line could read as depth has
// the tabs among its leading blanks turned into spaces and the "|" of a "#|" that
// follows them dropped ("#|Sub" becomes "#Sub"). Any other title comes back unchanged.
std::string TitleWithoutDepth(std::string_view title);

// Command, parameters and working directory as stored: every '"' as '|', which the
// launch turns back into '"', as older versions stored them.
std::string BarsForQuotes(std::string_view field);

// Registers the global hotkey from the hotkey field; supplied by the platform layer.
using RegisterHotKeyFn = std::function<void(uint16_t hotKey)>;

// LoadSettings from the file's text. A missing or negative count (or one above
// kMaxItemCount) raises "Range check error"; the table, the TitleList and the tree are
// then empty, the hotkey field holds the file's Key, TreeUpdating is clear and no hotkey
// is registered. A text too large to read (IniTooLarge) leaves the model as it was.
void LoadSettingsText(std::string text, MenuModel& model, const RegisterHotKeyFn& registerHotKey);
// The same from the file, read by its form (kept in the model for the next save); a
// missing file reads as empty. A file that exists but cannot be read (held open without
// sharing, access denied) empties the model like a failed load, sets unreadFile, registers
// no hotkey and raises "Unable to read <path>"; one too large to read, or to hold in
// memory (bad_alloc, length_error on the way), does the same, raising "<path> is too large
// to be read".
// A file that is no text in a form we read (see DecodedText::isText) is refused the same
// way with "Unable to read <path>".
void LoadSettings(const std::string& settingsPath, MenuModel& model,
                  const RegisterHotKeyFn& registerHotKey,
                  const AnsiCodePage& ansi = Latin1CodePage());
// The same from the file's bytes once read; `settingsPath` only names the file in messages.
void LoadSettingsBytes(std::string bytes, const std::string& settingsPath, MenuModel& model,
                       const RegisterHotKeyFn& registerHotKey,
                       const AnsiCodePage& ansi = Latin1CodePage());

// The whole SettingsFile as SaveSettings writes it from the tree, the table and the
// hotkey field: items in listing order, fields taken from each node's ItemId.
std::string SaveSettingsText(const MenuModel& model);
// Writes that text in place of the file, all or nothing ("Unable to write to <path>"
// on failure, the old file untouched), in the form the last load found (see EncodeText).
// After a successful write the TitleList holds the tree's lines until the caller's
// LoadSettings rebuilds it; after a failure it is left as the last load made it, so the
// launcher menu still matches the table. After a load that could not read the file, it
// writes nothing and raises "Unable to read <path>".
void SaveSettings(const std::string& settingsPath, MenuModel& model, const ReplaceFileFn& replace,
                  const AnsiCodePage& ansi = Latin1CodePage());
// The bytes SaveSettings writes: SaveSettingsText in the form of the last load.
std::string SaveSettingsBytes(const MenuModel& model, const AnsiCodePage& ansi = Latin1CodePage());

// The file written at the first start: one "New Item" and the given hotkey.
std::string DefaultSettingsText(uint16_t hotKey);
void WriteDefaultSettings(const std::string& settingsPath, uint16_t hotKey,
                          const ReplaceFileFn& replace);

}  // namespace larkspan
