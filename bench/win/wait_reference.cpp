// The plainest event-driven wait, to measure Fenstra's /wait: against: waits for a top-level
// window of this exact title on the system's window events and moves it, nothing more.
//   wait_reference.exe TITLE X Y W H
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::wstring g_title;
int g_box[4];
bool g_done = false;
HWND g_pending[64];  // windows an event named that were not yet the one (no title yet, hidden)
int g_pendingCount = 0;

bool TryPlace(HWND h) {
  if (!h || GetAncestor(h, GA_PARENT) != GetDesktopWindow() || !IsWindowVisible(h)) return false;
  wchar_t text[256];
  const int n = GetWindowTextW(h, text, 256);
  if (g_title != std::wstring(text, n > 0 ? n : 0)) return false;
  MoveWindow(h, g_box[0], g_box[1], g_box[2], g_box[3], TRUE);
  return true;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND h, LONG object, LONG child, DWORD, DWORD) {
  if (g_done || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  g_done = TryPlace(h);
  if (!g_done && g_pendingCount < 64 && GetAncestor(h, GA_PARENT) == GetDesktopWindow()) g_pending[g_pendingCount++] = h;
}

BOOL CALLBACK Look(HWND h, LPARAM) { return !(g_done = TryPlace(h)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) return 2;
  g_title = argv[1];
  for (int i = 0; i < 4; ++i) g_box[i] = _wtoi(argv[2 + i]);
  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, OnEvent, 0, 0, flags);
  SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, 0, 0, flags);
  EnumWindows(Look, 0);
  // Events wake it; a window named but not yet shown or titled is looked at every 5 ms.
  while (!g_done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, g_pendingCount ? 5 : INFINITE, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    for (int i = 0; i < g_pendingCount && !g_done; ++i) g_done = TryPlace(g_pending[i]);
  }
  return 0;
}
