// e2e_recorder.exe: started by the launcher, it writes how it was started to
// record.txt beside itself (written whole, then renamed into place) and ends. The record
// is UTF-8, taken from the wide command line and folder, so that any name shows as given.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  s.resize(static_cast<size_t>(n - 1));
  return s;
}

std::string WindowLine(HWND w) {
  if (!w) return "none";
  wchar_t cls[256] = L"", title[256] = L"";
  GetClassNameW(w, cls, 256);
  GetWindowTextW(w, title, 256);
  return Utf8(cls) + "|" + Utf8(title);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HWND foreground = GetForegroundWindow();
  STARTUPINFOW si{};
  si.cb = sizeof si;
  GetStartupInfoW(&si);
  wchar_t cwd[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, cwd);
  wchar_t self[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self);
  dir.resize(dir.find_last_of(L'\\') + 1);

  std::string record = "cmdline=" + Utf8(GetCommandLineW()) + "\r\n" + "cwd=" + Utf8(cwd) +
                       "\r\n" + "show=" +
                       std::to_string((si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : -1) +
                       "\r\n" + "foreground=" + WindowLine(foreground) + "\r\n";
  std::wstring tmp = dir + L"record.tmp", done = dir + L"record.txt";
  HANDLE f = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD n = 0;
  WriteFile(f, record.data(), static_cast<DWORD>(record.size()), &n, nullptr);
  CloseHandle(f);
  return MoveFileExW(tmp.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
