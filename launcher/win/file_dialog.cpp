#include "file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "path_fields.h"
#include "wide_text.h"

namespace larkspan::win {

bool OpenDialog::Execute(HWND owner) {
  std::wstring filterPairs;
  if (!filter.empty()) {
    filterPairs = Wide(filter);
    for (wchar_t& c : filterPairs)
      if (c == L'|') c = L'\0';
    filterPairs.append(2, L'\0');
  }
  std::vector<wchar_t> file(32768, L'\0');
  Wide(ProposedFileName(fileName, initialDir)).copy(file.data(), file.size() - 1);
  const std::wstring dir = Wide(initialDir), caption = Wide(title), ext = Wide(defaultExt);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filterPairs.empty() ? nullptr : filterPairs.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // The launched programs inherit our current directory: browsing must not move it.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  BOOL chosen = GetOpenFileNameW(&ofn);
  if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    // A kept name the dialog refuses would keep it from ever opening again.
    file.assign(file.size(), L'\0');
    chosen = GetOpenFileNameW(&ofn);
  }
  if (!chosen) return false;
  fileName = Utf8(file.data());
  return true;
}

}  // namespace larkspan::win
