// The form's open-file dialog. Like the form it belongs to, it keeps its settings and the
// last chosen file from one use to the next; its users set what they need before Execute.
#pragma once

#include <windows.h>

#include <string>

namespace larkspan::win {

class OpenDialog {
 public:
  // Pairs of description and pattern separated by '|', e.g. "Larkspan (*.set)|*.set";
  // empty lists every file.
  std::string filter;
  std::string initialDir;
  // After a chosen file, its full path. Before Execute the dialog proposes it, without its
  // folder when initialDir is set, so that initialDir is where the dialog opens.
  std::string fileName;
  std::string defaultExt;
  std::string title;  // empty: the system's own caption

  // Shows the dialog modally over `owner`; true when the user chose a file. A name that
  // does not exist is accepted.
  bool Execute(HWND owner);
};

}  // namespace larkspan::win
