// Functions of newer systems, looked up at run time so that the program still starts where
// they are missing. Their modules come from the system folder only, never from the folder
// the program runs in (where anyone who can write there could put a module of that name).
#pragma once

#include <windows.h>

namespace larkspan::win {

// The function `name` of the system module `module` ("user32.dll"); null where the system
// lacks either.
FARPROC SystemFunctionAddress(const wchar_t* module, const char* name);

template <class F>
F SystemFunction(const wchar_t* module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(SystemFunctionAddress(module, name)));
}

// An elevated program gets no messages from programs that run at a lower level (the
// shell's TaskbarCreated, its drops) unless the window lets each of them through. Does
// nothing where the system lacks the per-window filter.
void AllowMessageFromLowerLevels(HWND wnd, UINT message);

}  // namespace larkspan::win
