#include "folder_browser.h"

#include <objbase.h>
#include <shlobj.h>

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
    wchar_t path[MAX_PATH] = L"";
    if (SHGetPathFromIDListW(chosen, path)) {
      folderName = Utf8(path);
      ok = true;
    }
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

}  // namespace larkspan::win
