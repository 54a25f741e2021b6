#include "report_output.h"

#include "desktop_facts.h"
#include "options.h"
#include "owned_handle.h"
#include "process_table.h"
#include "report.h"
#include "usage_text.h"
#include "wide_text.h"

namespace fenstra {

// The report goes where the caller reads: a redirected output, else the console Fenstra was
// started from, else a message box.
void Emit(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);  // the process's own: not closed
  const DWORD type = out && out != INVALID_HANDLE_VALUE ? GetFileType(out) : FILE_TYPE_UNKNOWN;
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  const std::wstring wide = Widen(text);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    bool done = false;
    {
      const OwnedHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                            0, nullptr));
      DWORD written = 0;
      done = console &&
             WriteConsoleW(console.get(), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    FreeConsole();
    if (done) return;
  }
  MessageBoxW(nullptr, wide.c_str(), Widen(kUsageCaption).c_str(), MB_OK);
}

int Report(HWND window, HWND taskbar, const std::array<std::string, 5>& args, const std::string& nothing,
           std::vector<SkippedReport> skipped) {
  ReportFacts r;
  r.nothing = nothing;
  r.skipped = std::move(skipped);
  if (window) {
    r.hasWindow = true;
    r.handle = reinterpret_cast<uintptr_t>(window);
    r.window = FactsOf(window, ProcessTable());
    r.state = StateOf(window);
  }
  r.in = Gather(window, taskbar, args);
  // A run restores a maximized window first and moves it with the borders it has then.
  if (window && r.state.maximized && !r.state.minimized) r.restoredInsets = NormalInsets(window, r.in.frameInsets);
  Emit(ReportText(r));
  return kExitPlaced;
}

}  // namespace fenstra
