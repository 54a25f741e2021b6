// The settings window's path buttons: browse, "usb" and the icon picker of the field panel.
// Each only sets a field's text; the field's change handler stores it.
#include <windows.h>

#include <optional>
#include <string>

#include "settings_window.h"
#include "app.h"
#include "icon_picker.h"
#include "path_fields.h"
#include "settings_layout.h"
#include "wide_text.h"
#include "window_text.h"

namespace larkspan::win {
namespace {

std::string FieldText(HWND field) { return WindowText(field); }

}  // namespace

void SettingsWindow::OnBrowseCommand() {
  if (auto dir = FileBrowseInitialDir(FieldText(Control(commandEdit)), exePath_,
                                      ProcessEnvironment()))
    fileDialog_.initialDir = *dir;
  if (fileDialog_.Execute(wnd_)) SetFieldText(commandEdit, fileDialog_.fileName);
}

void SettingsWindow::OnBrowseIconFile() {
  if (auto dir = FileBrowseInitialDir(FieldText(Control(iconFileEdit)), exePath_,
                                      ProcessEnvironment()))
    fileDialog_.initialDir = *dir;
  if (fileDialog_.Execute(wnd_)) SetFieldText(iconFileEdit, fileDialog_.fileName);
}

void SettingsWindow::OnBrowseDirectory() {
  if (auto folder = FolderBrowsePreset(FieldText(Control(commandEdit)), exePath_,
                                          ProcessEnvironment()))
    folderDialog_.folderName = *folder;
  if (folderDialog_.Execute(wnd_)) SetFieldText(directoryEdit, folderDialog_.folderName);
}

void SettingsWindow::OnCommandDrive() {
  SetFieldText(commandEdit, DriveToPlaceholder(FieldText(Control(commandEdit))));
}

void SettingsWindow::OnDirectoryDrive() {
  SetFieldText(directoryEdit, DriveToPlaceholder(FieldText(Control(directoryEdit))));
}

void SettingsWindow::OnIconFileDrive() {
  SetFieldText(iconFileEdit, DriveToPlaceholder(FieldText(Control(iconFileEdit))));
}

void SettingsWindow::OnPickIcon() {
  std::optional<std::string> file =
      IconPickerFile(FieldText(Control(iconFileEdit)), FieldText(Control(commandEdit)), exePath_,
                     ProcessEnvironment());
  if (!file) {
    SetFieldText(iconIndexEdit, "0");
    return;
  }
  // A text that does not convert ends the command here, with its message.
  int32_t position = IconPositionFromField(FieldText(Control(iconIndexEdit)));
  IconPicker picker(instance_, wnd_);
  picker.iconList.SetFileName(*file);
  picker.iconList.SetItemIndex(position);
  picker.ShowModal();
  SetFieldText(iconIndexEdit, std::to_string(picker.iconList.ItemIndex()));
}

}  // namespace larkspan::win
