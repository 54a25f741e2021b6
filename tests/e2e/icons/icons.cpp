// e2e_icons: a file with five icons for the icon picker's tests. Run, it does nothing.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
