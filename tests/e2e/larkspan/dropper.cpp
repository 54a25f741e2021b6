// e2e_dropper.dll: loaded into the launcher's process by e2e_lark_fixture's "dropfiles", it
// delivers files as a drop is delivered to a window that only accepts WM_DROPFILES: a
// DROPFILES block in a global memory object of the receiving process, posted with the message.
#include <windows.h>
#include <shlobj.h>

// What the driver writes into this process before it starts PostDrop on it.
struct DropRequest {
  HWND target;
  POINT pt;
  DWORD chars;      // in files, the final empty name's terminator included
  wchar_t files[1];  // names, each ended by a zero, then one more zero
};

extern "C" __declspec(dllexport) DWORD WINAPI PostDrop(void* param) {
  const auto* req = static_cast<const DropRequest*>(param);
  const SIZE_T bytes = sizeof(DROPFILES) + req->chars * sizeof(wchar_t);
  HGLOBAL mem = GlobalAlloc(GHND | GMEM_SHARE, bytes);
  if (!mem) return 1;
  auto* drop = static_cast<DROPFILES*>(GlobalLock(mem));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = req->pt;
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  CopyMemory(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), req->files,
             req->chars * sizeof(wchar_t));
  GlobalUnlock(mem);
  // The receiver frees the block with DragFinish.
  if (!PostMessageW(req->target, WM_DROPFILES, reinterpret_cast<WPARAM>(mem), 0)) {
    GlobalFree(mem);
    return 2;
  }
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
