#include "icon_cache.h"

#include <algorithm>
#include <unordered_set>

namespace larkspan {
namespace {

std::string Key(const std::string& file, uint8_t index, int32_t size) {
  // A path never holds a NUL, so the two numbers cannot run into the file's name.
  std::string key = file;
  key += '\0';
  key += std::to_string(index);
  key += '\0';
  key += std::to_string(size);
  return key;
}

}  // namespace

std::vector<std::size_t> IconsToRelease(const std::vector<uint64_t>& lastUse, std::size_t budget) {
  if (lastUse.size() <= budget) return {};
  const std::size_t keep = std::max<std::size_t>(1, budget - budget / 8);
  std::vector<std::size_t> order(lastUse.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto older = [&](std::size_t a, std::size_t b) { return lastUse[a] < lastUse[b]; };
  const auto cut = order.begin() + static_cast<std::ptrdiff_t>(order.size() - keep);
  std::nth_element(order.begin(), cut, order.end(), older);
  order.erase(cut, order.end());
  std::sort(order.begin(), order.end(), older);
  return order;
}

IconCache::~IconCache() {
  for (auto& [file, kept] : kept_) {
    for (Sized& s : kept.icons) {
      if (s.icon) files_.release(s.icon);
    }
  }
}

void IconCache::BeginOpening() { ++opening_; }

std::size_t IconCache::Count() const {
  std::size_t n = 0;
  for (const auto& [file, kept] : kept_) n += kept.icons.size();
  return n;
}

const std::string& IconCache::Resolve(const std::string& path) {
  Resolved& r = resolved_[path];
  if (r.opening != opening_) {
    std::string file = files_.resolve(path);
    if (r.opening != 0 && file != r.file) needsKeep_ = true;
    r.file = std::move(file);
    r.opening = opening_;
  }
  return r.file;
}

void IconCache::StampForThisOpening(const std::string& file, File& kept) {
  if (kept.stampedIn == opening_) return;
  kept.stamp = files_.stamp(file);
  kept.stampedIn = opening_;
}

bool IconCache::IconlessFileChanged() {
  bool changed = false;
  for (auto& [file, kept] : kept_) {
    for (const Sized& s : kept.icons) {
      if (s.icon) continue;
      StampForThisOpening(file, kept);
      if (s.stamp != kept.stamp) changed = true;
    }
  }
  return changed;
}

void IconCache::Release(Sized& s) {
  if (!s.icon) return;
  files_.release(s.icon);
  s.icon = 0;
  --held_;
}

uintptr_t IconCache::Lookup(const std::string& path, uint8_t index, int32_t size, bool validate) {
  const std::string& file = Resolve(path);
  if (file.empty()) return 0;
  File& kept = kept_[file];
  Sized* s = nullptr;
  for (Sized& k : kept.icons) {
    if (k.index == index && k.size == size) s = &k;
  }
  if (s) s->lastUse = ++tick_;
  if (s && !validate) return s->icon;
  StampForThisOpening(file, kept);
  if (!s) {
    kept.icons.push_back({index, size, {}, 0, ++tick_});
    s = &kept.icons.back();
  } else if (s->stamp == kept.stamp) {
    return s->icon;
  } else {
    Release(*s);
  }
  s->stamp = kept.stamp;
  if (kept.stamp.exists && held_ >= budget_) {
    // Room first, so that the budget holds at every moment; s holds no icon, so it stays,
    // though it may move within its file's list.
    ReleaseLeastRecentlyUsed();
    for (Sized& k : kept.icons) {
      if (k.index == index && k.size == size) s = &k;
    }
  }
  const uintptr_t icon = kept.stamp.exists ? files_.extract(file, index, size) : 0;
  s->icon = icon;
  if (icon) ++held_;
  return icon;
}

void IconCache::ReleaseLeastRecentlyUsed() {
  std::vector<std::pair<File*, std::size_t>> where;
  std::vector<uint64_t> lastUse;
  where.reserve(held_);
  lastUse.reserve(held_);
  for (auto& [file, kept] : kept_) {
    for (std::size_t k = 0; k < kept.icons.size(); ++k) {
      if (!kept.icons[k].icon) continue;
      where.emplace_back(&kept, k);
      lastUse.push_back(kept.icons[k].lastUse);
    }
  }
  std::vector<std::pair<File*, std::size_t>> released;
  // Down to one less than the budget, for the icon about to be extracted.
  if (budget_ > 1) {
    for (std::size_t i : IconsToRelease(lastUse, budget_ - 1)) released.push_back(where[i]);
  } else {
    released = where;
  }
  // Per file from the back, so that the positions still to come stay valid.
  std::sort(released.begin(), released.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  for (const auto& [kept, k] : released) {
    Release(kept->icons[k]);
    kept->icons.erase(kept->icons.begin() + static_cast<std::ptrdiff_t>(k));
  }
  for (auto it = kept_.begin(); it != kept_.end();)
    it = it->second.icons.empty() ? kept_.erase(it) : std::next(it);
}

void IconCache::Keep(const std::vector<IconRequest>& used) {
  std::unordered_set<std::string> keys, paths;
  for (const IconRequest& r : used) {
    paths.insert(r.path);
    // A path never asked for has no icon kept under it.
    auto it = resolved_.find(r.path);
    if (it != resolved_.end()) keys.insert(Key(it->second.file, r.index, r.size));
  }
  for (auto it = kept_.begin(); it != kept_.end();) {
    std::vector<Sized>& icons = it->second.icons;
    for (size_t k = icons.size(); k-- > 0;) {
      if (keys.count(Key(it->first, icons[k].index, icons[k].size))) continue;
      Release(icons[k]);
      icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(k));
    }
    it = icons.empty() ? kept_.erase(it) : std::next(it);
  }
  for (auto it = resolved_.begin(); it != resolved_.end();)
    it = paths.count(it->first) ? std::next(it) : resolved_.erase(it);
  needsKeep_ = false;
}

}  // namespace larkspan
