#include "icon_cache.h"

#include <unordered_set>

namespace larkspan {

IconCache::~IconCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.icon) files_.release(entry.icon);
  }
}

std::string IconCache::Key(const std::string& file, uint8_t index, int32_t size) {
  // A path never holds a NUL, so the two numbers cannot run into the file's name.
  std::string key = file;
  key += '\0';
  key += std::to_string(index);
  key += '\0';
  key += std::to_string(size);
  return key;
}

void IconCache::BeginOpening() {
  ++opening_;
  stamps_.clear();
}

const std::string& IconCache::Resolve(const std::string& path) {
  Resolved& r = resolved_[path];
  if (r.opening != opening_) {
    r.file = files_.resolve(path);
    r.opening = opening_;
  }
  return r.file;
}

const FileStamp& IconCache::StampOf(const std::string& file) {
  auto it = stamps_.find(file);
  if (it == stamps_.end()) it = stamps_.emplace(file, files_.stamp(file)).first;
  return it->second;
}

uintptr_t IconCache::Get(const std::string& path, uint8_t index, int32_t size) {
  const std::string& file = Resolve(path);
  if (file.empty()) return 0;
  const FileStamp& now = StampOf(file);
  auto [it, added] = entries_.try_emplace(Key(file, index, size));
  Entry& entry = it->second;
  if (!added && entry.stamp == now) return entry.icon;
  if (entry.icon) files_.release(entry.icon);
  entry.icon = now.exists ? files_.extract(file, index, size) : 0;
  entry.stamp = now;
  return entry.icon;
}

void IconCache::Keep(const std::vector<IconRequest>& used) {
  std::unordered_set<std::string> keys, paths;
  for (const IconRequest& r : used) {
    paths.insert(r.path);
    // A path never asked for has no icon kept under it.
    auto it = resolved_.find(r.path);
    if (it != resolved_.end()) keys.insert(Key(it->second.file, r.index, r.size));
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (keys.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.icon) files_.release(it->second.icon);
    it = entries_.erase(it);
  }
  for (auto it = resolved_.begin(); it != resolved_.end();)
    it = paths.count(it->first) ? std::next(it) : resolved_.erase(it);
}

}  // namespace larkspan
