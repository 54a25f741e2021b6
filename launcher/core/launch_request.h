// What choosing a program or command item hands to the shell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "environment_text.h"
#include "menu_model.h"

namespace larkspan {

// ShellExecute's show commands (SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_MINIMIZE).
inline constexpr int32_t kShowNormal = 1;
inline constexpr int32_t kShowMaximized = 3;
inline constexpr int32_t kShowMinimize = 6;

inline constexpr const char* kLaunchVerb = "open";
inline constexpr const char* kRunAsAdministratorVerb = "runas";

struct LaunchRequest {
  std::string verb = kLaunchVerb;
  std::string file;
  std::string parameters;
  // Nothing means no directory at all, so the started program inherits ours; an empty
  // string would be a different request.
  std::optional<std::string> directory;
  int32_t showCommand = kShowNormal;

  bool operator==(const LaunchRequest& o) const {
    return verb == o.verb && file == o.file && parameters == o.parameters &&
           directory == o.directory && showCommand == o.showCommand;
  }
};

// Modes a hand-edited file may hold beyond Minimized start normally.
int32_t ShowCommandFor(WindowMode mode);

// Every "|" turned into a double quote: fields are stored with "|" for quotation marks.
std::string QuotesFromBars(std::string_view s);

// Nothing for an empty command. %usb% is expanded in the command and the directory,
// never in the parameters; then %NAME% from the environment in all three.
std::optional<LaunchRequest> MakeLaunchRequest(std::string_view command,
                                               std::string_view parameters,
                                               std::string_view directory, WindowMode mode,
                                               std::string_view exePath,
                                               const EnvironmentLookup& environment = nullptr);

// The request for entry `itemId`; nothing when the entry does not exist or has no command.
std::optional<LaunchRequest> MakeLaunchRequest(const MenuItemTable& table, int32_t itemId,
                                               std::string_view exePath,
                                               const EnvironmentLookup& environment = nullptr);

// What the keys held while choosing an item ask for: Shift runs it as administrator, Ctrl
// shows it in its folder (Ctrl wins when both are held).
enum class LaunchModifier : uint8_t { None, RunAsAdministrator, ShowInFolder };
LaunchModifier ModifierFromKeys(bool shift, bool ctrl);

enum class CommandKind : uint8_t { Program, Document, Folder, WebAddress };
// What a request's file names. `isFolder`: the file system holds a folder by that name.
CommandKind ClassifyCommand(std::string_view file, bool isFolder);

// The request with the modifier applied. Only programs run as administrator; documents,
// folders and web addresses launch as usual. Showing in the folder asks the file browser to
// open the folder of a program or document with the file selected; a folder opens itself,
// and a web address or a name without a folder (found on the search path) launches as usual.
LaunchRequest ApplyModifier(const LaunchRequest& request, LaunchModifier modifier, bool isFolder);

// The file of a request without its quotation marks: the path the file system knows.
std::string UnquotedFile(std::string_view file);

}  // namespace larkspan
