#include "display_scale.h"

#include "owners.h"
#include "system_library.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

struct DpiCalls {
  UINT(WINAPI* dpiForSystem)() = nullptr;                        // Windows 10 1607
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;                    // Windows 10 1607
  int(WINAPI* metricForDpi)(int, UINT) = nullptr;                // Windows 10 1607
  BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;  // Windows 10 1607
  HRESULT(WINAPI* dpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;  // Windows 8.1
  DpiCalls() {
    dpiForSystem = SystemFunction<decltype(dpiForSystem)>(L"user32.dll", "GetDpiForSystem");
    dpiForWindow = SystemFunction<decltype(dpiForWindow)>(L"user32.dll", "GetDpiForWindow");
    metricForDpi = SystemFunction<decltype(metricForDpi)>(L"user32.dll", "GetSystemMetricsForDpi");
    adjustForDpi = SystemFunction<decltype(adjustForDpi)>(L"user32.dll", "AdjustWindowRectExForDpi");
    dpiForMonitor = SystemFunction<decltype(dpiForMonitor)>(L"shcore.dll", "GetDpiForMonitor");
  }
};

const DpiCalls& Calls() {
  static const DpiCalls calls;
  return calls;
}

}  // namespace

UINT SystemDpi() {
  if (Calls().dpiForSystem) return Calls().dpiForSystem();
  const WindowDC screen = ClientDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

UINT DpiForWindow(HWND wnd) {
  if (Calls().dpiForWindow && wnd) {
    if (UINT dpi = Calls().dpiForWindow(wnd)) return dpi;
  }
  return SystemDpi();
}

UINT DpiForPoint(POINT pt) {
  if (Calls().dpiForMonitor) {
    UINT x = 0, y = 0;
    HMONITOR monitor = MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (monitor && SUCCEEDED(Calls().dpiForMonitor(monitor, 0 /* effective DPI */, &x, &y)) && x)
      return x;
  }
  return SystemDpi();
}

int MetricForDpi(int index, UINT dpi) {
  if (Calls().metricForDpi) return Calls().metricForDpi(index, dpi);
  // Older systems give the metrics at the system DPI only.
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

SIZE FrameSizeForDpi(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, clientWidth, clientHeight};
  if (!Calls().adjustForDpi || !Calls().adjustForDpi(&r, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

int SmallIconSize(UINT dpi) { return MetricForDpi(SM_CXSMICON, dpi); }
int LargeIconSize(UINT dpi) { return MetricForDpi(SM_CXICON, dpi); }

HICON LoadIconAtSize(HINSTANCE instance, int id, int size) {
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HICON ExtractIconAtSize(const std::string& file, int index, int size) {
  // The call behind ExtractIconEx, which only knows the system's two sizes.
  HICON icon = nullptr;
  UINT got = PrivateExtractIconsW(Wide(UsablePath(file)).c_str(), index, size, size, &icon, nullptr, 1,
                                  LR_DEFAULTCOLOR);
  if (got == 0 || got == 0xFFFFFFFF || !icon) return nullptr;
  return icon;
}

}  // namespace larkspan::win
