// The settings window: export of a menu branch and import of branch files.
#include <windows.h>

#include <string>
#include <vector>

#include "app.h"
#include "branch_file.h"
#include "file_dialog.h"
#include "settings_window.h"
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

}  // namespace

bool SettingsWindow::SaveBeforeBranchFile() {
  // OK has reported its failure; the window stays as OK left it.
  if (!OnOk()) return false;
  ShowWindow(wnd_, SW_SHOW);
  SetForegroundWindow(wnd_);
  // The window edits again: the launcher menu keeps showing what was just saved, and the
  // hotkey that OK's reload registered goes away again until the window closes.
  host_.FreezeLauncherMenu();
  host_.SuspendHotKey();
  for (NodeId n : model_.tree.ListingOrder()) model_.tree.SetExpanded(n, false);
  return true;
}

void SettingsWindow::OnExport() {
  if (selected_ == kNoNode) return;
  const int32_t p = model_.tree.AbsoluteIndex(selected_);
  if (!SaveBeforeBranchFile()) return;
  const NodeId node = model_.tree.NodeAt(p);
  if (node == kNoNode) return;
  SelectNode(node);
  ShowItemFields(node);

  std::string path;
  // Nothing of the save dialog is kept from one export to the next.
  if (!ExecuteSaveDialog(wnd_, kBranchFileFilter, kBranchFileExtension, model_.tree.Text(node),
                         ExeFolder(exePath_), path))
    return;
  HourGlass wait;
  ExportBranch(path, model_, p, RenameReplace, SystemAnsiCodePage());
}

void SettingsWindow::OnImport() {
  // The import extends the file: the window's edits go there first, or they would be lost
  // with the reload.
  if (!SaveBeforeBranchFile()) return;
  MirrorTree();
  // The filter and folder are the import's only; the browse buttons share the dialog.
  struct Reset {
    OpenDialog& dialog;
    ~Reset() {
      dialog.filter.clear();
      dialog.initialDir.clear();
    }
  } reset{fileDialog_};
  fileDialog_.filter = kBranchFileFilter;
  fileDialog_.initialDir = ExeFolder(exePath_);
  if (!fileDialog_.Execute(wnd_)) return;
  {
    HourGlass wait;
    ImportBranch(settingsPath_, fileDialog_.fileName, RenameReplace, SystemAnsiCodePage());
  }
  host_.ReloadSettings();
}

}  // namespace larkspan::win
