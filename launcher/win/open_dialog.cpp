#include "open_dialog.h"

#include <commdlg.h>

#include <vector>

#include "path_fields.h"

namespace larkspan::win {

bool OpenDialog::Execute(HWND owner) {
  std::string filterPairs;
  if (!filter.empty()) {
    filterPairs = filter;
    for (char& c : filterPairs)
      if (c == '|') c = '\0';
    filterPairs.append(2, '\0');
  }
  std::vector<char> file(32768, '\0');
  ProposedFileName(fileName, initialDir).copy(file.data(), file.size() - 1);

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filterPairs.empty() ? nullptr : filterPairs.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  // The launched programs inherit our current directory: browsing must not move it.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  BOOL chosen = GetOpenFileNameA(&ofn);
  if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    // A kept name the dialog refuses would keep it from ever opening again.
    file.assign(file.size(), '\0');
    chosen = GetOpenFileNameA(&ofn);
  }
  if (!chosen) return false;
  fileName = file.data();
  return true;
}

}  // namespace larkspan::win
