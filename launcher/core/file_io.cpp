// 64-bit file offsets on 32-bit POSIX systems too (Windows has its own calls for them).
#ifndef _WIN32
#define _FILE_OFFSET_BITS 64
#endif

#include "file_io.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

#include "larkspan_error.h"
#include "text_form.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace larkspan {

namespace {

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

// Eight hex digits that differ between saves and between processes; the exclusive
// create below is what makes the file ours, these only make a clash unlikely.
std::string TempSuffix() {
  static std::atomic<uint32_t> counter{0};
  uint64_t x = static_cast<uint64_t>(
                   std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(counter.fetch_add(1)) << 40) ^
               (reinterpret_cast<uintptr_t>(&counter) >> 4);
#ifdef _WIN32
  x ^= static_cast<uint64_t>(_getpid()) << 20;
#else
  x ^= static_cast<uint64_t>(getpid()) << 20;
#endif
  x *= 0x9E3779B97F4A7C15ull;
  static const char kHex[] = "0123456789abcdef";
  std::string s(8, '0');
  for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(i)] = kHex[(x >> (60 - 4 * i)) & 0xF];
  return s;
}

// Creates `name` as a new file for writing, never opening anything already there (a
// file, a folder or a link). `taken` tells that something of the name exists.
std::FILE* CreateNewFile(const std::string& name, bool& taken) {
  taken = false;
#ifdef _WIN32
  // _O_CREAT | _O_EXCL is the system's CREATE_NEW: it fails on anything already there.
  const int fd = _wopen(WidePath(name).c_str(),
                        _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                        _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    taken = errno == EEXIST;
    return nullptr;
  }
#else
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    taken = errno == EEXIST;
    return nullptr;
  }
#endif
#ifdef _WIN32
  std::FILE* f = _fdopen(fd, "wb");
  if (!f) _close(fd);
#else
  std::FILE* f = fdopen(fd, "wb");
  if (!f) close(fd);
#endif
  if (!f) RemoveFile(name);
  return f;
}

// In 64 bits on every build: ftell's long is 32 bits on Windows. -1 when unknown; the
// file is back at its start.
int64_t FileSize(std::FILE* f) {
#ifdef _WIN32
  if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
  const int64_t size = _ftelli64(f);
#else
  if (fseeko(f, 0, SEEK_END) != 0) return -1;
  const int64_t size = ftello(f);
#endif
  std::rewind(f);
  return size;
}

bool FlushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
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

#ifndef _WIN32
// Windows has no C runtime rename that replaces: the Win32 layer supplies that one.
bool RenameReplace(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

bool ReadWholeFile(const std::string& path, std::string& out) {
  return ReadWholeFile(path, out, UINT64_MAX);
}

bool ReadWholeFile(const std::string& path, std::string& out, uint64_t maxBytes) {
  out.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(OpenFile(path, "rb"), std::fclose);
  if (!f) return false;
  // Sized up front: a text grown by doubling would briefly take three times the file.
  const int64_t size = FileSize(f.get());
  if (size > 0 && static_cast<uint64_t>(size) > maxBytes) return false;
  // A folder opened for reading tells a size of no meaning (its read then fails); a file
  // beyond what a text can hold fails as the text grows.
  if (size > 0 && static_cast<uint64_t>(size) <= out.max_size())
    out.reserve(static_cast<std::size_t>(size));
  char buf[65536];
  for (;;) {
    std::size_t got = std::fread(buf, 1, sizeof buf, f.get());
    out.append(buf, got);
    // A file that grew while it was read is still held to its limit.
    if (out.size() > maxBytes) {
      out.clear();
      return false;
    }
    if (got < sizeof buf) return !std::ferror(f.get());
  }
}

bool FileExists(const std::string& path) {
  // By its attributes: a file held open without sharing, or one we may not read, exists.
  // Only "not found" counts as missing.
#ifdef _WIN32
  struct _stat64 st;
  if (_wstat64(WidePath(path).c_str(), &st) == 0) return true;
#else
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return true;
#endif
  return errno != ENOENT && errno != ENOTDIR;
}

void WriteFileAtomically(const std::string& path, std::string_view data,
                         const ReplaceFileFn& replace) {
  std::string temp;
  std::FILE* f = nullptr;
  // A name that is taken (by a file, a folder, a link, another save) is never opened:
  // the next one is tried.
  for (int attempt = 0; attempt < 100 && !f; ++attempt) {
    temp = path + "." + TempSuffix() + ".tmp";
    bool taken = false;
    f = CreateNewFile(temp, taken);
    if (!f && !taken) break;
  }
  bool ok = false;
  if (f) {
    ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = FlushToDisk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    try {
      ok = ok && replace && replace(temp, path);
    } catch (...) {
      RemoveFile(temp);
      throw;
    }
    if (!ok) RemoveFile(temp);
  }
  if (!ok) throw LarkspanError(UnableToWriteMessage(path));
}

}  // namespace larkspan
