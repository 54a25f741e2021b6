// TForm1: the browse buttons, the "usb" buttons and the icon picker of the field panel.
// Each only sets a field's text; the field's change handler stores it.
#include <windows.h>

#include <optional>
#include <string>

#include "form1.h"
#include "form2.h"
#include "path_fields.h"
#include "settings_layout.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

std::string FieldText(HWND field) { return WindowText(field); }

}  // namespace

void TForm1::BitBtn1Click() {
  if (auto dir = FileBrowseInitialDir(FieldText(Control(Edit3)), exePath_))
    openDialog1_.initialDir = *dir;
  if (openDialog1_.Execute(wnd_)) SetFieldText(Edit3, openDialog1_.fileName);
}

void TForm1::BitBtn2Click() {
  if (auto dir = FileBrowseInitialDir(FieldText(Control(Edit4)), exePath_))
    openDialog1_.initialDir = *dir;
  if (openDialog1_.Execute(wnd_)) SetFieldText(Edit4, openDialog1_.fileName);
}

void TForm1::BitBtn5Click() {
  if (auto folder = FolderBrowsePreset(FieldText(Control(Edit3)), exePath_))
    browseDialog1_.folderName = *folder;
  if (browseDialog1_.Execute(wnd_)) SetFieldText(Edit5, browseDialog1_.folderName);
}

void TForm1::Button5Click() { SetFieldText(Edit3, DriveToPlaceholder(FieldText(Control(Edit3)))); }

void TForm1::Button7Click() { SetFieldText(Edit5, DriveToPlaceholder(FieldText(Control(Edit5)))); }

void TForm1::Button6Click() { SetFieldText(Edit4, DriveToPlaceholder(FieldText(Control(Edit4)))); }

void TForm1::Button8Click() {
  std::optional<std::string> file =
      IconPickerFile(FieldText(Control(Edit4)), FieldText(Control(Edit3)), exePath_);
  if (!file) {
    SetFieldText(Edit6, "0");
    return;
  }
  // A text that does not convert ends the command here, with its message.
  int32_t position = IconPositionFromField(FieldText(Control(Edit6)));
  TForm2 form2(instance_, wnd_);
  form2.dfsIconListBox1.SetFileName(*file);
  form2.dfsIconListBox1.SetItemIndex(position);
  form2.ShowModal();
  SetFieldText(Edit6, std::to_string(form2.dfsIconListBox1.ItemIndex()));
}

}  // namespace larkspan::win
