// The running processes from one snapshot: image names and who started whom.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace fenstra {

class ProcessTable {
 public:
  // Takes the snapshot (empty where the system refuses one); without `take`, an empty table
  // for a look that needs no program names.
  explicit ProcessTable(bool take = true);

  std::string NameOf(DWORD pid) const;  // "" for a process that is not in the snapshot
  DWORD ParentOf(DWORD pid) const;      // 0 where unknown

 private:
  struct Entry {
    std::string name;
    DWORD parent = 0;
  };
  std::map<DWORD, Entry> entries_;
};

// The process that owns a window.
DWORD ProcessOf(HWND window);

// The image name of one process ("notepad.exe") without a snapshot; "" where the system does
// not tell.
std::string ProgramOf(DWORD pid);

// The programs whose window `window` is too, though another process owns it (see
// WindowFacts::alsoExes): for a Store app's frame the processes of its child windows, for a
// console window the console programs attached to its console.
std::vector<std::string> AlsoPrograms(HWND window, const std::string& className, const std::string& exe,
                                      const ProcessTable& processes);

}  // namespace fenstra
