// What Fenstra reads from the desktop and its windows, as plain values for the core. Nothing
// here changes a window or sends it a message.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "placement.h"
#include "window_rules.h"

namespace fenstra {

// A function that older systems lack, from a DLL of the system folder only; null when missing.
FARPROC SystemFunction(const wchar_t* dll, const char* name);

template <typename F>
F LoadSystemFunction(const wchar_t* dll, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(SystemFunction(dll, name)));
}

// The window's rectangle and the insets of its visible frame, as it is shown now.
void ReadWindow(HWND window, Box& box, Edges& insets);

// The insets the window has in the normal state, from those it has now (`now`, as ReadWindow
// gave them): a maximized window's are worked out without restoring it, any other's are `now`.
Edges NormalInsets(HWND window, const Edges& now);

class ProcessTable;

// The window's class, title, program and the states that decide whether it is left alone; no
// message is sent, so a window that does not answer cannot hold Fenstra here. alsoExes stays
// empty.
WindowFacts FactsOf(HWND window, const ProcessTable& processes);

// FactsOf in two steps, for a look that tests the names first: the class, title and program,
// then the states (shown, cloaked, hung, owned, tool window).
WindowFacts NamesOf(HWND window, const ProcessTable& processes);
void AddStates(HWND window, WindowFacts& facts);

ShowState StateOf(HWND window);

// The window's scale (Windows 10 1607 on); 0 where the system cannot say.
uint32_t DpiOf(HWND window);

// Everything the computation needs, read without changing the window.
PlacementInput Gather(HWND window, HWND taskbar, const std::array<std::string, 5>& args);

}  // namespace fenstra
