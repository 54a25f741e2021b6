// Names for what screen readers read of a control whose parts have no text of their own: an
// owner-drawn list that holds no strings, a field whose label is only a cue. The control
// answers the accessibility clients' WM_GETOBJECT with the system's own object for it, but
// with these names; everything else (roles, states, places, selection) stays the system's.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace larkspan::win {

class AccessibleNames {
 public:
  AccessibleNames() = default;
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // `name(child)`: the name of the control (CHILDID_SELF) or of its item `child` (1 for the
  // first); an empty one leaves the system's. The accessibility library is loaded only
  // when a client first asks.
  void Attach(HWND control, std::function<std::wstring(long child)> name);

 private:
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  HWND control_ = nullptr;
  std::function<std::wstring(long child)> name_;
};

}  // namespace larkspan::win
