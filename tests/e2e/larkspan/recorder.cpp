// e2e_recorder.exe: started by the launcher, it writes how it was started to
// record.txt beside itself (written whole, then renamed into place) and ends.
#include <windows.h>

#include <string>

namespace {

std::string WindowLine(HWND w) {
  if (!w) return "none";
  char cls[256] = "", title[256] = "";
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, title, sizeof title);
  return std::string(cls) + "|" + title;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HWND foreground = GetForegroundWindow();
  STARTUPINFOA si{};
  si.cb = sizeof si;
  GetStartupInfoA(&si);
  char cwd[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, cwd);
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string dir(self);
  dir.resize(dir.find_last_of('\\') + 1);

  std::string record = "cmdline=" + std::string(GetCommandLineA()) + "\r\n" + "cwd=" + cwd +
                       "\r\n" + "show=" +
                       std::to_string((si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : -1) +
                       "\r\n" + "foreground=" + WindowLine(foreground) + "\r\n";
  std::string tmp = dir + "record.tmp", done = dir + "record.txt";
  HANDLE f = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD n = 0;
  WriteFile(f, record.data(), static_cast<DWORD>(record.size()), &n, nullptr);
  CloseHandle(f);
  return MoveFileExA(tmp.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
