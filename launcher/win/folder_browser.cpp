#include "folder_browser.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "wide_text.h"

namespace larkspan::win {

int CALLBACK FolderBrowser::Callback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  auto* self = reinterpret_cast<FolderBrowser*>(data);
  if (msg == BFFM_INITIALIZED && !self->folderName.empty()) {
    const std::wstring folder = Wide(self->folderName);
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
  }
  return 0;
}

bool FolderBrowser::Execute(HWND owner) {
  // The shell's dialog wants COM on this thread; a thread that has it already keeps it.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The dialog's display name of the folder (a name, not a path), which it writes into a
  // buffer of MAX_PATH characters.
  wchar_t display[MAX_PATH] = L"";
  BROWSEINFOW bi{};
  bi.hwndOwner = owner;
  bi.pidlRoot = nullptr;  // the desktop
  bi.pszDisplayName = display;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = Callback;
  bi.lParam = reinterpret_cast<LPARAM>(this);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&bi);
  bool ok = false;
  if (chosen) {
    // The path at whatever length (SHGetPathFromIDList stops at MAX_PATH).
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetNameFromIDList(chosen, SIGDN_FILESYSPATH, &path)) && path) {
      folderName = Utf8(path);
      ok = true;
    }
    CoTaskMemFree(path);
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

}  // namespace larkspan::win
