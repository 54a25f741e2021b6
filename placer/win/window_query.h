// Finds the window that /title:, /class: and /exe: name among the top-level windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "options.h"

namespace fenstra {

// The system's letter case rules, for matching titles in any script.
std::string FoldCase(const std::string& s);

// The image names of the running processes by id, from one snapshot.
std::map<DWORD, std::string> ProcessNames();

// The window the query names, looked for once; null when none matches.
HWND FindQueried(const WindowQuery& query);

// Looks again every 100 ms until the window appears or the seconds are up; null then.
HWND WaitForQueried(const WindowQuery& query, uint32_t seconds);

}  // namespace fenstra
