// The launcher menu's file icons, kept between openings: the cache rule of icon_cache.h
// over the file system and the shell's icon extraction.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "icon_cache.h"

namespace larkspan::win {

class MenuIcons {
 public:
  MenuIcons();
  MenuIcons(const MenuIcons&) = delete;
  MenuIcons& operator=(const MenuIcons&) = delete;

  void BeginOpening() { cache_.BeginOpening(); }
  // The small icon `index` of `path` at `size` pixels as the file holds it now; null for none.
  // The cache keeps it: draw it, never destroy it.
  HICON Get(const std::string& path, uint8_t index, int size) {
    return reinterpret_cast<HICON>(cache_.Get(path, index, size));
  }
  // The icon kept for it without looking at the file again (extracted when none is kept).
  HICON Kept(const std::string& path, uint8_t index, int size) {
    return reinterpret_cast<HICON>(cache_.Kept(path, index, size));
  }
  void Keep(const std::vector<IconRequest>& used) { cache_.Keep(used); }
  bool NeedsKeep() const { return cache_.NeedsKeep(); }
  bool IconlessFileChanged() { return cache_.IconlessFileChanged(); }
  size_t Count() const { return cache_.Count(); }

 private:
  IconCache cache_;
};

}  // namespace larkspan::win
