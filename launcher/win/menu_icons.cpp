#include "menu_icons.h"

#include "display_scale.h"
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
  std::wstring wide = Wide(path);
  wchar_t found[MAX_PATH];
  DWORD n = SearchPathW(nullptr, wide.c_str(), nullptr, MAX_PATH, found, nullptr);
  return n > 0 && n < MAX_PATH ? Utf8(found, static_cast<int>(n)) : std::string();
}

FileStamp Stamp(const std::string& file) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp s;
  if (!GetFileAttributesExW(Wide(file).c_str(), GetFileExInfoStandard, &data)) return s;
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
