#include "launch_request.h"

#include "ascii_text.h"

namespace larkspan {

int32_t ShowCommandFor(WindowMode mode) {
  switch (mode) {
    case WindowMode::Maximized: return kShowMaximized;
    case WindowMode::Minimized: return kShowMinimize;
    default: return kShowNormal;
  }
}

std::string QuotesFromBars(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '|') c = '"';
  }
  return out;
}

std::optional<LaunchRequest> MakeLaunchRequest(std::string_view command,
                                               std::string_view parameters,
                                               std::string_view directory, WindowMode mode,
                                               std::string_view exePath,
                                               const EnvironmentLookup& environment) {
  if (command.empty()) return std::nullopt;
  LaunchRequest r;
  r.file = QuotesFromBars(ExpandPath(command, exePath, environment));
  r.parameters = QuotesFromBars(ExpandEnvironment(parameters, environment));
  if (!directory.empty())
    r.directory = QuotesFromBars(ExpandPath(directory, exePath, environment));
  r.showCommand = ShowCommandFor(mode);
  return r;
}

std::optional<LaunchRequest> MakeLaunchRequest(const MenuItemTable& table, int32_t itemId,
                                               std::string_view exePath,
                                               const EnvironmentLookup& environment) {
  if (itemId < 0 || itemId >= table.Count()) return std::nullopt;
  return MakeLaunchRequest(table.Command(itemId), table.Parameters(itemId),
                           table.Directory(itemId), table.Window(itemId), exePath, environment);
}

LaunchModifier ModifierFromKeys(bool shift, bool ctrl) {
  if (ctrl) return LaunchModifier::ShowInFolder;
  return shift ? LaunchModifier::RunAsAdministrator : LaunchModifier::None;
}

std::string UnquotedFile(std::string_view file) {
  std::string out;
  for (char c : file) {
    if (c != '"') out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  std::size_t start = out.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : out.substr(start);
}

namespace {

// "scheme:" of two characters or more (one is a drive letter), or "www." in front.
bool IsWebAddress(std::string_view s) {
  if (s.size() >= 4 && AsciiLower(s[0]) == 'w' && AsciiLower(s[1]) == 'w' && AsciiLower(s[2]) == 'w' &&
      s[3] == '.')
    return true;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = AsciiLower(s[i]);
    const bool schemeChar = (c >= 'a' && c <= 'z') || (i > 0 && ((c >= '0' && c <= '9') ||
                                                                 c == '+' || c == '-' || c == '.'));
    if (!schemeChar) break;
    ++i;
  }
  return i >= 2 && i < s.size() && s[i] == ':';
}

// Files the shell starts as programs, which can run as administrator.
bool IsProgramName(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\/:");
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return true;  // "notepad": the shell looks for a program
  std::string ext;
  for (char c : name.substr(dot + 1)) ext += AsciiLower(c);
  for (const char* known : {"exe", "com", "bat", "cmd", "msc", "msi", "cpl", "lnk", "scr"}) {
    if (ext == known) return true;
  }
  return false;
}

bool HasFolder(std::string_view path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  const bool network = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
  return (drive || network) && path.find_last_of("\\/") > 2;
}

}  // namespace

CommandKind ClassifyCommand(std::string_view file, bool isFolder) {
  const std::string path = UnquotedFile(file);
  if (isFolder) return CommandKind::Folder;
  if (IsWebAddress(path)) return CommandKind::WebAddress;
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return CommandKind::Folder;
  return IsProgramName(path) ? CommandKind::Program : CommandKind::Document;
}

LaunchRequest ApplyModifier(const LaunchRequest& request, LaunchModifier modifier, bool isFolder) {
  LaunchRequest r = request;
  const CommandKind kind = ClassifyCommand(request.file, isFolder);
  switch (modifier) {
    case LaunchModifier::None:
      break;
    case LaunchModifier::RunAsAdministrator:
      if (kind == CommandKind::Program) r.verb = kRunAsAdministratorVerb;
      break;
    case LaunchModifier::ShowInFolder: {
      const std::string path = UnquotedFile(request.file);
      if ((kind == CommandKind::Program || kind == CommandKind::Document) && HasFolder(path)) {
        r = LaunchRequest{};
        r.file = "explorer.exe";
        r.parameters = "/select,\"" + path + "\"";
      }
      break;
    }
  }
  return r;
}

}  // namespace larkspan
