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

#include <sys/stat.h>

#include "larkspan_error.h"
#include "text_form.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
// Only for MoveFileExW: the C runtime has no rename that replaces.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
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

bool SeekToEnd(std::FILE* f) {
#ifdef _WIN32
  return _fseeki64(f, 0, SEEK_END) == 0;
#else
  return fseeko(f, 0, SEEK_END) == 0;
#endif
}

long long TellSize(std::FILE* f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return static_cast<long long>(ftello(f));
#endif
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

bool RenameReplace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return false;
  // Sized up front: a text grown by doubling would briefly take three times the file.
  // In 64 bits: long, which ftell returns, has 32 on Windows.
  if (SeekToEnd(f)) {
    const long long size = TellSize(f);
    // A folder opened for reading tells a size of no meaning: only sizes a text can have count.
    if (size > 0 && static_cast<unsigned long long>(size) <= out.max_size())
      out.reserve(static_cast<std::size_t>(size));
    std::rewind(f);
  }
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
    ok = ok && replace && replace(temp, path);
    if (!ok) RemoveFile(temp);
  }
  if (!ok) throw LarkspanError(UnableToWriteMessage(path));
}

}  // namespace larkspan
