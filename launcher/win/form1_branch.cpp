// TForm1: export of a menu branch and import of branch files.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "app.h"
#include "branch_file.h"
#include "form1.h"
#include "wide_text.h"

namespace larkspan::win {

namespace {

// The hourglass while a branch file is written or read, the previous cursor afterwards,
// also when the work ends with an error.
class HourGlass {
 public:
  HourGlass() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~HourGlass() { SetCursor(previous_); }
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;

 private:
  HCURSOR previous_;
};

// The save dialog of the export. Nothing of it is kept from one export to the next:
// each sets the filter, the extension, the folder and the proposed name afresh.
// Replacing an existing file asks no question.
bool ExecuteSaveDialog(HWND owner, const std::string& proposedName, const std::string& initialDir,
                       std::string& chosen) {
  std::wstring filter = Wide(kBranchFileFilter);
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.append(2, L'\0');
  std::vector<wchar_t> file(32768, L'\0');
  Wide(proposedName).copy(file.data(), file.size() - 1);
  const std::wstring dir = Wide(initialDir), ext = Wide(kBranchFileExtension);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrDefExt = ext.c_str();
  // The launched programs inherit our current directory: choosing a file must not move it.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  BOOL ok = GetSaveFileNameW(&ofn);
  if (!ok && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    // A title that is no valid file name would keep the dialog from opening at all.
    file.assign(file.size(), L'\0');
    ok = GetSaveFileNameW(&ofn);
  }
  if (!ok) return false;
  chosen = Utf8(file.data());
  return true;
}

}  // namespace

void TForm1::miExport1Click() {
  if (selected_ == kNoNode) return;
  const int32_t p = model_.tree.AbsoluteIndex(selected_);

  okFailed_ = false;
  Button3Click();
  // OK has reported its failure; the window stays hidden.
  if (okFailed_) return;
  const NodeId node = model_.tree.NodeAt(p);
  if (node == kNoNode) return;

  ShowWindow(wnd_, SW_SHOW);
  SetForegroundWindow(wnd_);
  // The window edits again: the launcher menu keeps showing what was just saved.
  lastLoad_.reset(new LastLoad{model_.titles, model_.items});
  for (NodeId n : model_.tree.ListingOrder()) model_.tree.SetExpanded(n, false);
  SelectNode(node);
  TreeView1Change(node);

  std::string path;
  if (!ExecuteSaveDialog(wnd_, model_.tree.Text(node), ExeFolder(exePath_), path)) return;
  HourGlass wait;
  ExportBranch(path, model_, p, RenameReplace, SystemAnsiCodePage());
}

void TForm1::miImport1Click() {
  // The filter and folder are the import's only; the browse buttons share the dialog.
  struct Reset {
    OpenDialog& dialog;
    ~Reset() {
      dialog.filter.clear();
      dialog.initialDir.clear();
    }
  } reset{openDialog1_};
  openDialog1_.filter = kBranchFileFilter;
  openDialog1_.initialDir = ExeFolder(exePath_);
  if (!openDialog1_.Execute(wnd_)) return;
  {
    HourGlass wait;
    ImportBranch(settingsPath_, openDialog1_.fileName, RenameReplace, SystemAnsiCodePage());
  }
  LoadSettings();
}

}  // namespace larkspan::win
