#include "folder_browser.h"

#include <objbase.h>
#include <shlobj.h>

namespace larkspan::win {

int CALLBACK FolderBrowser::Callback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  auto* self = reinterpret_cast<FolderBrowser*>(data);
  if (msg == BFFM_INITIALIZED && !self->folderName.empty())
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE,
                 reinterpret_cast<LPARAM>(self->folderName.c_str()));
  return 0;
}

bool FolderBrowser::Execute(HWND owner) {
  // The shell's dialog wants COM on this thread; a thread that has it already keeps it.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  char display[MAX_PATH] = "";
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.pidlRoot = nullptr;  // the desktop
  bi.pszDisplayName = display;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = Callback;
  bi.lParam = reinterpret_cast<LPARAM>(this);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&bi);
  bool ok = false;
  if (chosen) {
    char path[MAX_PATH] = "";
    if (SHGetPathFromIDListA(chosen, path)) {
      folderName = path;
      ok = true;
    }
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

}  // namespace larkspan::win
