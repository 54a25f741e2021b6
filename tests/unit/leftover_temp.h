// Whether a save left a temporary file of its own ("<name>.<suffix>.tmp") beside `path`.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

inline bool TempFileLeftBeside(const std::string& path) {
  const std::filesystem::path p = std::filesystem::u8path(path);
  const std::string prefix = p.filename().u8string() + ".";
  std::filesystem::path dir = p.parent_path();
  if (dir.empty()) dir = ".";
  bool left = false;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().u8string();
    left = left || (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
                    name.compare(name.size() - 4, 4, ".tmp") == 0);
  }
  return left;
}
