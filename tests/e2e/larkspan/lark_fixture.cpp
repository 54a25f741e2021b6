// e2e_lark_fixture: what the launcher's scenarios set up or look at besides its windows:
// shortcuts written and read through the shell link interface, and files dropped onto a
// window as the system delivers a drop.
//
//   e2e_lark_fixture COMMAND ARGS... [ ; COMMAND ARGS... ]...
//
// Same conventions as the drivers: commands run in order and stop at the first that fails;
// exit status 0 done, 1 failed, 2 bad usage; handles in hex; texts escaped (\r \n \t \\ \xNN).
// Run without arguments for the list of commands.
#include <windows.h>
#include <objbase.h>
#include <oleacc.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../driver_common.h"

namespace {

using namespace e2e;

constexpr const char* kUsage = "usage: e2e_lark_fixture COMMAND ARGS... [ ; COMMAND ARGS... ]...\n";

struct Args : CommandArgs {
  Args(const std::vector<std::string>& raw, const std::vector<std::string>& valued)
      : CommandArgs(raw, valued, {}, DefaultWaitMs()) {}
};

// dropfiles HWND PATH...: the files dropped onto HWND as the system delivers a drop to a
// window that accepts files: e2e_dropper.dll, loaded into the window's process, puts a
// DROPFILES block into a global memory object there and posts WM_DROPFILES with it.
int CmdDropFiles(const std::vector<std::string>& raw) {
  Args a(raw, {});
  a.need(2, 64);
  HWND target = NeedWindow(a.pos[0]);
  wchar_t self[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dll(self);
  dll.resize(dll.find_last_of(L'\\') + 1);
  dll += L"e2e_dropper.dll";
  HMODULE local = LoadLibraryExW(dll.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  FARPROC localProc = local ? GetProcAddress(local, "PostDrop") : nullptr;
  if (!localProc) throw UsageError{"cannot load " + Narrow(dll)};
  const auto rva = reinterpret_cast<const char*>(localProc) - reinterpret_cast<const char*>(local);

  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  HANDLE proc = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
  if (!proc) throw UsageError{"cannot open the window's process"};
  auto runRemote = [&](LPTHREAD_START_ROUTINE start, void* param) {
    HANDLE thread = CreateRemoteThread(proc, nullptr, 0, start, param, 0, nullptr);
    if (!thread) return false;
    bool done = WaitForSingleObject(thread, DefaultWaitMs()) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return done && code == 0;
  };
  auto remoteCopy = [&](const void* data, size_t n) {
    void* mem = VirtualAllocEx(proc, nullptr, n, MEM_COMMIT, PAGE_READWRITE);
    if (mem) WriteProcessMemory(proc, mem, data, n, nullptr);
    return mem;
  };

  // LoadLibraryW's thread exit code is the module's truncated address: nonzero is success.
  void* path = remoteCopy(dll.c_str(), (dll.size() + 1) * sizeof(wchar_t));
  HANDLE loader = CreateRemoteThread(
      proc, nullptr, 0,
      reinterpret_cast<LPTHREAD_START_ROUTINE>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"))),
      path, 0, nullptr);
  DWORD loaded = 0;
  if (loader) {
    WaitForSingleObject(loader, DefaultWaitMs());
    GetExitCodeThread(loader, &loaded);
    CloseHandle(loader);
  }
  VirtualFreeEx(proc, path, 0, MEM_RELEASE);
  char* base = nullptr;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snap != INVALID_HANDLE_VALUE) {
    MODULEENTRY32W me{};
    me.dwSize = sizeof me;
    for (BOOL ok = Module32FirstW(snap, &me); ok && !base; ok = Module32NextW(snap, &me))
      if (lstrcmpiW(me.szModule, L"e2e_dropper.dll") == 0) base = reinterpret_cast<char*>(me.modBaseAddr);
    CloseHandle(snap);
  }
  if (!loaded || !base) {
    CloseHandle(proc);
    std::fprintf(stderr, "dropfiles: e2e_dropper.dll did not load into the window's process\n");
    return 1;
  }

  std::wstring files;
  for (size_t i = 1; i < a.pos.size(); ++i) files += Widen(a.pos[i]) + L'\0';
  files += L'\0';
  struct Header {
    HWND target;
    POINT pt;
    DWORD chars;
  } header{target, {10, 10}, static_cast<DWORD>(files.size())};
  const size_t offset = offsetof(Header, chars) + sizeof(DWORD);
  std::vector<char> block(offset + files.size() * sizeof(wchar_t) + sizeof(wchar_t), '\0');
  std::memcpy(block.data(), &header, offset);
  std::memcpy(block.data() + offset, files.data(), files.size() * sizeof(wchar_t));
  void* request = remoteCopy(block.data(), block.size());
  bool posted = request && runRemote(reinterpret_cast<LPTHREAD_START_ROUTINE>(base + rva), request);
  if (request) VirtualFreeEx(proc, request, 0, MEM_RELEASE);
  CloseHandle(proc);
  if (!posted) std::fprintf(stderr, "dropfiles: the drop was not posted\n");
  return posted ? 0 : 1;
}

// mklink LNK TARGET [--args A] [--dir D] [--icon FILE] [--index N] [--show N]: a shortcut
// written through the shell link interface.
int CmdMkLink(const std::vector<std::string>& raw) {
  Args a(raw, {"--args", "--dir", "--icon", "--index", "--show"});
  a.need(2, 2);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link));
  if (FAILED(hr)) throw UsageError{"no shell link object"};
  link->SetPath(Widen(a.pos[1]).c_str());
  if (a.has("--args")) link->SetArguments(Widen(a.get("--args")).c_str());
  if (a.has("--dir")) link->SetWorkingDirectory(Widen(a.get("--dir")).c_str());
  if (a.has("--icon"))
    link->SetIconLocation(Widen(a.get("--icon")).c_str(), a.has("--index") ? static_cast<int>(ParseInt(a.get("--index"))) : 0);
  if (a.has("--show")) link->SetShowCmd(static_cast<int>(ParseInt(a.get("--show"))));
  IPersistFile* file = nullptr;
  hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(hr)) {
    hr = file->Save(Widen(a.pos[0]).c_str(), TRUE);
    file->Release();
  }
  link->Release();
  if (FAILED(hr)) std::fprintf(stderr, "mklink: cannot save %s (0x%08lx)\n", a.pos[0].c_str(), static_cast<unsigned long>(hr));
  return SUCCEEDED(hr) ? 0 : 1;
}

// readlink LNK: what the shell link interface reads from a shortcut, one field a line.
int CmdReadLink(const std::vector<std::string>& raw) {
  Args a(raw, {});
  a.need(1, 1);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    throw UsageError{"no shell link object"};
  IPersistFile* file = nullptr;
  HRESULT hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(hr)) {
    hr = file->Load(Widen(a.pos[0]).c_str(), STGM_READ);
    file->Release();
  }
  if (SUCCEEDED(hr)) {
    wchar_t buf[1024];
    int index = 0, show = 0;
    buf[0] = 0;
    link->GetPath(buf, 1024, nullptr, 0);
    Print("target=" + Escape(Narrow(buf)));
    buf[0] = 0;
    link->GetArguments(buf, 1024);
    Print("arguments=" + Escape(Narrow(buf)));
    buf[0] = 0;
    link->GetWorkingDirectory(buf, 1024);
    Print("directory=" + Escape(Narrow(buf)));
    buf[0] = 0;
    link->GetIconLocation(buf, 1024, &index);
    Print("icon=" + Escape(Narrow(buf)) + "," + std::to_string(index));
    hr = link->GetShowCmd(&show);
    Print("show=" + std::to_string(show) + " hr=" + std::to_string(hr));
  }
  link->Release();
  if (FAILED(hr)) std::fprintf(stderr, "readlink: cannot read %s (0x%08lx)\n", a.pos[0].c_str(), static_cast<unsigned long>(hr));
  return SUCCEEDED(hr) ? 0 : 1;
}

// accname HWND [CHILD]: the name a screen reader reads for the window (or for its item CHILD,
// 1 for the first), through the accessibility object the window hands out.
int CmdAccName(const std::vector<std::string>& raw) {
  Args a(raw, {});
  a.need(1, 2);
  HWND h = NeedWindow(a.pos[0]);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* acc = nullptr;
  HRESULT hr = AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&acc));
  if (FAILED(hr) || !acc) {
    std::fprintf(stderr, "accname: no accessible object (0x%08lx)\n", static_cast<unsigned long>(hr));
    return 1;
  }
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = a.pos.size() > 1 ? static_cast<LONG>(ParseInt(a.pos[1])) : CHILDID_SELF;
  BSTR name = nullptr;
  hr = acc->get_accName(child, &name);
  acc->Release();
  if (FAILED(hr)) {
    std::fprintf(stderr, "accname: no name (0x%08lx)\n", static_cast<unsigned long>(hr));
    return 1;
  }
  Print(Escape(name ? Narrow(name) : std::string()));
  SysFreeString(name);
  return 0;
}

const Command kCommands[] = {
    {"accname", CmdAccName, "accname HWND [CHILD]   the accessible name of the window or of its item CHILD"},
    {"mklink", CmdMkLink, "mklink LNK TARGET [--args A] [--dir D] [--icon F] [--index N] [--show N]   a shortcut"},
    {"readlink", CmdReadLink, "readlink LNK   target, arguments, directory, icon, show command of a shortcut"},
    {"dropfiles", CmdDropFiles, "dropfiles HWND PATH...   WM_DROPFILES with these files, from inside HWND's process"},
};

}  // namespace

int wmain(int argc, wchar_t** argv) { return RunCommandLine(argc, argv, kUsage, kCommands); }
