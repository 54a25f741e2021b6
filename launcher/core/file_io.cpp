#include "file_io.h"

#include <cstdio>

#include <sys/stat.h>

#include "larkspan_error.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace larkspan {

namespace {

bool FlushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

}  // namespace

bool RenameReplace(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    std::size_t got = std::fread(buf, 1, sizeof buf, f);
    out.append(buf, got);
    if (got < sizeof buf) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  return ok;
}

bool FileExists(const std::string& path) {
  // By its attributes: a file held open without sharing, or one we may not read, exists.
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

void WriteFileAtomically(const std::string& path, std::string_view data,
                         const ReplaceFileFn& replace) {
  const std::string temp = path + ".tmp";
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = FlushToDisk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && replace && replace(temp, path);
    if (!ok) std::remove(temp.c_str());
  }
  if (!ok) throw LarkspanError(UnableToWriteMessage(path));
}

}  // namespace larkspan
