// Icons kept between openings of the launcher menu. An icon is kept under the file it is
// read from, its index and its pixel size, and trusted only while that file's last-write
// time and size stay what they were when it was extracted; every opening looks again.
// The file system and the extraction are passed in, so the rule runs on plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace larkspan {

// What the file system says about a file at one moment.
struct FileStamp {
  bool exists = false;
  uint64_t lastWrite = 0;  // the file system's own ticks
  uint64_t size = 0;

  bool operator==(const FileStamp& o) const {
    return exists == o.exists && lastWrite == o.lastWrite && size == o.size;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// One icon that a menu shows: as the menu names its file, and at which size.
struct IconRequest {
  std::string path;
  uint8_t index = 0;
  int32_t size = 0;  // pixels of the square image
};

// The platform's side. An icon is an opaque non-zero value; 0 means none.
struct IconFiles {
  // The file an extraction from `path` would read (a bare name is searched for); "" if none.
  std::function<std::string(const std::string& path)> resolve;
  std::function<FileStamp(const std::string& file)> stamp;
  std::function<uintptr_t(const std::string& file, uint8_t index, int32_t size)> extract;
  std::function<void(uintptr_t icon)> release;
};

// Every kept icon costs the process one USER and two GDI handles, of 10,000 of each it may
// hold; once they run out every drawing fails. No more than this many are kept.
inline constexpr std::size_t kMaxKeptIcons = 1000;

// Of the icons held, each given by the tick it was last used at, the positions of those to
// release when more than `budget` are held: the least recently used, oldest first, down to
// the budget less an eighth of it, so that the work comes once in many extractions.
// Nothing while the count is within the budget; the most recently used one always stays.
std::vector<std::size_t> IconsToRelease(const std::vector<uint64_t>& lastUse, std::size_t budget);

class IconCache {
 public:
  // At most `budget` icons kept (see IconsToRelease); icons that none of the menu shows
  // go at Keep.
  explicit IconCache(IconFiles files, std::size_t budget = kMaxKeptIcons)
      : files_(std::move(files)), budget_(budget ? budget : 1) {}
  ~IconCache();
  IconCache(const IconCache&) = delete;
  IconCache& operator=(const IconCache&) = delete;

  // A new opening: each path is resolved and each file's stamp read again, once, when an
  // icon of it is first asked for.
  void BeginOpening();
  // The icon as its file holds it now, 0 for none. Extracts only when this icon is not
  // kept yet or its file's stamp differs from the one it was extracted under.
  uintptr_t Get(const std::string& path, uint8_t index, int32_t size) {
    return Lookup(path, index, size, true);
  }
  // The icon kept for it, without looking at its file again; like Get when none is kept.
  uintptr_t Kept(const std::string& path, uint8_t index, int32_t size) {
    return Lookup(path, index, size, false);
  }
  // Releases every kept icon that none of `used` asks for.
  void Keep(const std::vector<IconRequest>& used);
  // True when a file that gave no icon has changed since: an icon may be there now. Reads
  // the stamps of those files for this opening.
  bool IconlessFileChanged();
  // A path was found as another file since the last Keep: an icon may be kept for nothing.
  bool NeedsKeep() const { return needsKeep_; }

  std::size_t Count() const;

 private:
  struct Resolved {
    std::string file;
    uint64_t opening = 0;
  };
  struct Sized {
    uint8_t index = 0;
    int32_t size = 0;
    FileStamp stamp;  // what the file was when the icon was extracted
    uintptr_t icon = 0;
    uint64_t lastUse = 0;  // the tick of the last Get or Kept
  };
  struct File {
    FileStamp stamp;
    uint64_t stampedIn = 0;  // the opening that read it
    std::vector<Sized> icons;
  };

  uintptr_t Lookup(const std::string& path, uint8_t index, int32_t size, bool validate);
  const std::string& Resolve(const std::string& path);
  void StampForThisOpening(const std::string& file, File& kept);
  void Release(Sized& s);
  // Room for one more icon within the budget: the least recently used icons are released
  // and forgotten, so that the next Get extracts them again.
  void ReleaseLeastRecentlyUsed();

  IconFiles files_;
  uint64_t opening_ = 1;
  bool needsKeep_ = false;
  std::size_t budget_;
  std::size_t held_ = 0;  // kept entries that hold an icon
  uint64_t tick_ = 0;
  std::unordered_map<std::string, Resolved> resolved_;  // by path as the menu names it
  std::unordered_map<std::string, File> kept_;          // by resolved file
};

}  // namespace larkspan
