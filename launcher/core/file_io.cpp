#include "file_io.h"

#include <cstdio>

#include <sys/stat.h>

#include "larkspan_error.h"
#include "text_form.h"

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

#ifdef _WIN32
std::wstring WidePath(const std::string& path) {
  std::u16string units = Utf8ToUtf16(path);
  return std::wstring(units.begin(), units.end());
}
#endif

bool RemoveFile(const std::string& path) {
#ifdef _WIN32
  return _wremove(WidePath(path).c_str()) == 0;
#else
  return std::remove(path.c_str()) == 0;
#endif
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  return _wfopen(WidePath(path).c_str(), WidePath(mode).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool RenameReplace(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  std::FILE* f = OpenFile(path, "rb");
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
#ifdef _WIN32
  struct _stat64 st;
  return _wstat64(WidePath(path).c_str(), &st) == 0;
#else
  struct stat st;
  return stat(path.c_str(), &st) == 0;
#endif
}

void WriteFileAtomically(const std::string& path, std::string_view data,
                         const ReplaceFileFn& replace) {
  const std::string temp = path + ".tmp";
  bool ok = false;
  if (std::FILE* f = OpenFile(temp, "wb")) {
    ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = FlushToDisk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && replace && replace(temp, path);
    if (!ok) RemoveFile(temp);
  }
  if (!ok) throw LarkspanError(UnableToWriteMessage(path));
}

}  // namespace larkspan
