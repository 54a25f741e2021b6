#include "menu_icons.h"

#include "display_scale.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

bool FullyQualified(const std::string& path) {
  if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/'))
    return true;
  return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// The extraction searches for a name that is not a full path the way SearchPath does.
std::string Resolve(const std::string& path) {
  if (path.empty() || FullyQualified(path)) return path;
  const std::wstring wide = Wide(path);
  // Asked for the length first: a found path may be longer than MAX_PATH.
  DWORD n = SearchPathW(nullptr, wide.c_str(), nullptr, 0, nullptr, nullptr);
  if (n == 0) return std::string();
  std::wstring found(n, L'\0');
  n = SearchPathW(nullptr, wide.c_str(), nullptr, n, found.data(), nullptr);
  return n > 0 && n < found.size() ? Utf8(found.data(), static_cast<int>(n)) : std::string();
}

FileStamp Stamp(const std::string& file) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp s;
  if (!GetFileAttributesExW(Wide(UsablePath(file)).c_str(), GetFileExInfoStandard, &data)) return s;
  s.exists = true;
  s.lastWrite = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                data.ftLastWriteTime.dwLowDateTime;
  s.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return s;
}

uintptr_t Extract(const std::string& file, uint8_t index, int32_t size) {
  return reinterpret_cast<uintptr_t>(ExtractIconAtSize(file, index, size));
}

}  // namespace

MenuIcons::MenuIcons()
    : cache_(IconFiles{Resolve, Stamp, Extract,
                       [](uintptr_t icon) { DestroyIcon(reinterpret_cast<HICON>(icon)); }}) {}

}  // namespace larkspan::win
