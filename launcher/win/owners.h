// The owners of what the program holds of the system: Unique for every Win32 handle, ComPtr
// for a COM interface. Each releases what it holds once, when it goes, and is never copied
// (a copy would release it twice).
#pragma once

#include <windows.h>

#include <utility>

namespace larkspan::win {

// Deleter: a callable taking the handle; it may carry what the release needs besides the
// handle (the window of a device context, the device context of a selected object).
// A null handle is never released.
template <class T, class Deleter>
class Unique {
 public:
  Unique() = default;
  explicit Unique(T handle, Deleter deleter = Deleter()) : handle_(handle), deleter_(std::move(deleter)) {}
  ~Unique() { reset(); }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept
      : handle_(std::exchange(other.handle_, T{})), deleter_(std::move(other.deleter_)) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, T{});
      deleter_ = std::move(other.deleter_);
    }
    return *this;
  }

  T get() const { return handle_; }
  explicit operator bool() const { return handle_ != T{}; }
  void reset(T handle = T{}) {
    if (handle_ != T{}) deleter_(handle_);
    handle_ = handle;
  }
  // For calls that hand a new handle back through a pointer (RegOpenKeyEx and the like).
  T* put() {
    reset();
    return &handle_;
  }

 private:
  T handle_{};
  Deleter deleter_{};
};

struct KernelHandleDeleter {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct RegKeyDeleter {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct AcceleratorDeleter {
  void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
// A device context from GetDC goes back to the window it came from.
struct WindowDCDeleter {
  HWND window = nullptr;
  void operator()(HDC dc) const { ReleaseDC(window, dc); }
};
// What SelectObject replaced goes back in when the scope ends.
struct ReselectDeleter {
  HDC dc = nullptr;
  void operator()(HGDIOBJ previous) const { SelectObject(dc, previous); }
};

// A kernel object's handle; a file's is only taken when CreateFile did not fail, as
// INVALID_HANDLE_VALUE is no null handle.
using UniqueKernelHandle = Unique<HANDLE, KernelHandleDeleter>;
using UniqueRegKey = Unique<HKEY, RegKeyDeleter>;
using UniqueFont = Unique<HFONT, GdiObjectDeleter>;
using UniqueAccelerators = Unique<HACCEL, AcceleratorDeleter>;
using UniqueIcon = Unique<HICON, IconDeleter>;
using UniqueMenu = Unique<HMENU, MenuDeleter>;
using WindowDC = Unique<HDC, WindowDCDeleter>;
using SelectedObject = Unique<HGDIOBJ, ReselectDeleter>;

// A window's client area, or with a null window the screen.
inline WindowDC ClientDC(HWND window) { return WindowDC(GetDC(window), WindowDCDeleter{window}); }
inline SelectedObject Select(HDC dc, HGDIOBJ object) {
  return SelectedObject(SelectObject(dc, object), ReselectDeleter{dc});
}

// A COM interface pointer, released when the owner goes; `p` is filled by the creating call.
template <class T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
};

}  // namespace larkspan::win
