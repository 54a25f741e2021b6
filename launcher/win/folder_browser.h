// The shell's browse-for-folder dialog, rooted at the desktop, offering file-system folders
// only. It keeps its folder from one use to the next.
#pragma once

#include <windows.h>

#include <string>

namespace larkspan::win {

class FolderBrowser {
 public:
  // Before Execute the folder shown selected (none when empty); after a chosen folder, its
  // path. A cancel leaves it as it was.
  std::string folderName;

  // Shows the dialog modally over `owner`; true when the user chose a folder.
  bool Execute(HWND owner);

 private:
  static int CALLBACK Callback(HWND dialog, UINT msg, LPARAM lp, LPARAM data);
};

}  // namespace larkspan::win
