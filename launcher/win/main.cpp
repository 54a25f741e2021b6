// Larkspan: a launcher menu that lives in the notification area.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app.h"
#include "tray_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // One instance per session; the handle stays open for the life of the process.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Larkspan");
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  // Drawing the menu and the tree reads icon files, also on an empty card reader or DVD
  // drive: fail those reads instead of showing the system's "No disk" box. The thread's
  // mode, unlike the process's, is not handed on to the programs launched from here.
  SetThreadErrorMode(GetThreadErrorMode() | SEM_FAILCRITICALERRORS, nullptr);

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&icc);
  // The shell's launches may activate COM handlers; they need a single-threaded apartment.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  int code = 0;
  try {
    larkspan::win::TrayApp app(instance);
    code = app.Run();
  } catch (const std::exception& e) {
    larkspan::win::ShowErrorReport(e.what());
  }
  if (SUCCEEDED(com)) CoUninitialize();
  // A new start may follow at once.
  ReleaseMutex(mutex);
  return code;
}
