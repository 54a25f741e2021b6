#include "file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "path_fields.h"
#include "system_library.h"
#include "wide_text.h"

namespace larkspan::win {

namespace {

using RunDialog = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialogs' library is loaded when a dialog first opens: at start it would bring the
// printing stack with it.
template <class F>
F DialogFunction(const char* name) {
  return SystemFunction<F>(L"comdlg32.dll", name);
}

// The one builder of the common file dialogs. `proposed` is the name the dialog starts
// with; the others are left to the system when empty.
bool RunFileDialog(const char* runName, HWND owner, const std::string& filter,
                   const std::string& initialDir, const std::string& proposed,
                   const std::string& defaultExt, const std::string& title, std::string& chosen) {
  const auto run = DialogFunction<RunDialog>(runName);
  using ExtendedError = DWORD(WINAPI*)();
  const auto extendedError = DialogFunction<ExtendedError>("CommDlgExtendedError");
  if (!run || !extendedError) return false;
  std::wstring filterPairs;
  if (!filter.empty()) {
    filterPairs = Wide(filter);
    for (wchar_t& c : filterPairs)
      if (c == L'|') c = L'\0';
    filterPairs.append(2, L'\0');
  }
  std::vector<wchar_t> file(32768, L'\0');
  Wide(proposed).copy(file.data(), file.size() - 1);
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
  // The launched programs inherit our current directory: choosing a file must not move it.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  BOOL ok = run(&ofn);
  if (!ok && extendedError() == FNERR_INVALIDFILENAME) {
    // A proposed name the dialog refuses would keep it from opening at all.
    file.assign(file.size(), L'\0');
    ok = run(&ofn);
  }
  if (!ok) return false;
  chosen = Utf8(file.data());
  return true;
}

}  // namespace

bool OpenDialog::Execute(HWND owner) {
  return RunFileDialog("GetOpenFileNameW", owner, filter, initialDir,
                       ProposedFileName(fileName, initialDir), defaultExt, title, fileName);
}

bool ExecuteSaveDialog(HWND owner, const std::string& filter, const std::string& defaultExt,
                       const std::string& proposedName, const std::string& initialDir,
                       std::string& chosen) {
  return RunFileDialog("GetSaveFileNameW", owner, filter, initialDir, proposedName, defaultExt, "",
                       chosen);
}

}  // namespace larkspan::win
