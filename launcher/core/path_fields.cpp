#include "path_fields.h"

#include "ascii_text.h"
#include "environment_text.h"
#include "ini_text.h"
#include "larkspan_error.h"
#include "menu_model.h"

namespace larkspan {
namespace {

bool ContainsPlaceholder(std::string_view s) {
  static constexpr std::string_view kPlaceholder = "%usb%";
  for (std::size_t i = 0; i + kPlaceholder.size() <= s.size(); ++i) {
    std::size_t j = 0;
    for (; j < kPlaceholder.size(); ++j) {
      if (AsciiLower(s[i + j]) != kPlaceholder[j]) break;
    }
    if (j == kPlaceholder.size()) return true;
  }
  return false;
}

}  // namespace

std::string DriveToPlaceholder(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::string(text);
  return "%usb%" + std::string(text.substr(2));
}

std::string FolderPart(std::string_view path) {
  std::size_t last = path.find_last_of("\\:");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::optional<std::string> FileBrowseInitialDir(std::string_view fieldText,
                                                std::string_view exePath,
                                                const EnvironmentLookup& environment) {
  std::string x = ExpandPath(fieldText, exePath, environment);
  if (x.empty()) return std::nullopt;
  return x;
}

std::optional<std::string> FolderBrowsePreset(std::string_view commandText,
                                              std::string_view exePath,
                                              const EnvironmentLookup& environment) {
  std::string x = ExpandPath(commandText, exePath, environment);
  if (x.empty()) return std::nullopt;
  return FolderPart(x);
}

std::string ProposedFileName(std::string_view keptFileName, std::string_view initialDir) {
  if (initialDir.empty()) return std::string(keptFileName);
  return std::string(keptFileName.substr(FolderPart(keptFileName).size()));
}

std::optional<std::string> IconPickerFile(std::string_view iconFile, std::string_view command,
                                          std::string_view exePath,
                                          const EnvironmentLookup& environment) {
  if (!iconFile.empty()) {
    const std::string expanded = ExpandEnvironment(iconFile, environment);
    // A network path is as absolute as a drive path; made relative it would name nothing.
    bool unc = expanded.size() >= 2 && expanded[0] == '\\' && expanded[1] == '\\';
    if (ContainsPlaceholder(iconFile) || expanded.find(":\\") != std::string::npos || unc)
      return ExpandPath(iconFile, exePath, environment);
    return FolderPart(exePath) + expanded;
  }
  if (command.empty()) return std::nullopt;
  return ExpandPath(command, exePath, environment);
}

int32_t IconPositionFromField(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // Two different fallbacks tell a number apart from a refusal.
  int32_t a = ParseIniInt(s, 0), b = ParseIniInt(s, 1);
  if (a != b) throw LarkspanError("'" + text + "' is not a valid integer value");
  return a;
}

int32_t IconListSelection(int32_t wanted, int32_t count) {
  return wanted >= 0 && wanted < count ? wanted : -1;
}

}  // namespace larkspan
