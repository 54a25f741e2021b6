// Whole-file reading and the all-or-nothing write used for every file that must not be
// lost: the new bytes go to a temporary file beside the target, which then replaces it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace larkspan {

// Puts the finished temporary file in place of the target; true on success.
using ReplaceFileFn = std::function<bool(const std::string& from, const std::string& to)>;

// Paths are UTF-8 everywhere: on Windows they are opened through the UTF-16 functions,
// so that a name outside the ANSI code page is found.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The system's replace, overwriting an existing target, for a ReplaceFileFn: rename on
// POSIX systems (here); on Windows the Win32 layer's file_replace.cpp, since the C
// runtime's rename fails on an existing target there.
bool RenameReplace(const std::string& from, const std::string& to);

// The whole file, or false when it cannot be opened or read. A file too large to hold
// raises std::length_error or std::bad_alloc.
bool ReadWholeFile(const std::string& path, std::string& out);
// The same for a file that is only of use up to `maxBytes`: false, nothing read, for a
// larger one.
bool ReadWholeFile(const std::string& path, std::string& out, uint64_t maxBytes);

// Whether anything is there, readable or not: a file held open without sharing, or one
// we may not read, is there. Only "not found" counts as missing.
bool FileExists(const std::string& path);

// Writes `data` to a temporary file beside the target, made anew for this save
// (path + ".<8 hex digits>.tmp", created exclusively, so nothing already there is
// followed or reused), flushes it to the disk and puts it in place with `replace`. On
// any failure the temporary file is removed, the old file is left as it was and
// LarkspanError("Unable to write to <path>") is raised (what a `replace` itself raises
// passes through, the temporary file removed all the same).
void WriteFileAtomically(const std::string& path, std::string_view data,
                         const ReplaceFileFn& replace);

}  // namespace larkspan
