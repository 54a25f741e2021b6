// The system's replace on Windows, the ReplaceFileFn every save hands the core: the C
// runtime has no rename that overwrites, and a target that another program holds for a
// moment must not lose the user's save.
#include <windows.h>

#include <string>

#include "file_io.h"
#include "wide_text.h"

namespace larkspan {

// MoveFileEx with replace and write-through, on UTF-16 paths. A virus scanner, an indexer
// or a sync client opens a file for a moment, and the replace fails while it holds it
// (sharing violation, access denied, lock violation): tried again for about a second
// before the save gives up.
bool RenameReplace(const std::string& from, const std::string& to) {
  const std::wstring source = win::Wide(from), target = win::Wide(to);
  const ULONGLONG deadline = GetTickCount64() + 1000;
  for (;;) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
        error != ERROR_LOCK_VIOLATION)
      return false;
    if (GetTickCount64() >= deadline) return false;
    Sleep(50);
  }
}

}  // namespace larkspan
