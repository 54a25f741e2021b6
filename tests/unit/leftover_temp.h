// Whether a save left a temporary file of its own ("<name>.<suffix>.tmp") beside `path`.
#pragma once

#include <dirent.h>

#include <string>

inline bool TempFileLeftBeside(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
  bool left = false;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      left = left || (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
                      name.compare(name.size() - 4, 4, ".tmp") == 0);
    }
    closedir(d);
  }
  return left;
}
