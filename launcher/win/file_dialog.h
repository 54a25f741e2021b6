// The common file dialogs. The open dialog keeps its settings and the last chosen file
// from one use to the next; its users set what they need before Execute.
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

// A save dialog that keeps nothing: filter ('|'-separated pairs), extension, proposed name
// and folder are given afresh. Replacing an existing file asks no question. True when the
// user chose a file, its full path in `chosen`.
bool ExecuteSaveDialog(HWND owner, const std::string& filter, const std::string& defaultExt,
                       const std::string& proposedName, const std::string& initialDir,
                       std::string& chosen);

}  // namespace larkspan::win
