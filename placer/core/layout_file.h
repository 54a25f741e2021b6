// A saved layout: the monitors and the windows a user can place, in a UTF-8 text form a
// person can read and edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "placement.h"

namespace fenstra {

enum class WindowState { normal, maximized, minimized };

struct SavedMonitor {
  std::string device;  // such as \\.\DISPLAY1
  Box monitor;         // the whole monitor
  Box work;            // its working area
  uint32_t dpi = 96;
  bool primary = false;
};

struct SavedWindow {
  std::string program;    // the image name of its process, such as "notepad.exe"
  std::string className;
  std::string title;
  WindowState state = WindowState::normal;
  Box frame;              // the visible frame in the normal state, physical screen pixels
  size_t monitor = 0;     // index into Layout::monitors
};

struct Layout {
  std::vector<SavedMonitor> monitors;
  std::vector<SavedWindow> windows;  // top of the Z-order first
};

struct LayoutError {
  size_t line = 0;  // 1-based
  std::string message;
};

// The text of a layout: a comment that says the form, then one section per monitor and per
// window. Lines end in CR LF, so that Notepad shows them on every Windows.
std::string LayoutText(const Layout& layout);

// Reads the text form (a UTF-8 byte order mark, CR LF or LF, comments and blank lines
// allowed). False with the first line at fault and what is wrong with it.
bool ReadLayout(const std::string& text, Layout& layout, LayoutError& error);

// A window's text as one line of the file: control characters (line breaks, tabs) become
// spaces. Titles are compared in this form, so that a window with such a title still matches.
std::string OneLineText(const std::string& text);

const char* StateName(WindowState state);

// The box for a layout that cannot be read: the file, then the line at fault (a line of 0
// means the file as a whole, as when it cannot be opened) and what is wrong.
std::string LayoutErrorText(const std::string& file, const LayoutError& error);

}  // namespace fenstra
