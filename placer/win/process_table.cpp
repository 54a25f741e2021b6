#include "process_table.h"

#include <tlhelp32.h>

#include <cstddef>

#include <algorithm>

#include "ascii.h"
#include "owned_handle.h"
#include "wide_text.h"
#include "window_rules.h"

namespace fenstra {
namespace {

struct ChildSearch {
  DWORD framePid = 0;
  std::vector<DWORD> pids;
};

BOOL CALLBACK AddChildProcess(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  const DWORD pid = ProcessOf(child);
  if (pid && pid != search->framePid &&
      std::find(search->pids.begin(), search->pids.end(), pid) == search->pids.end())
    search->pids.push_back(pid);
  return TRUE;
}

// A program of the console subsystem: one that runs in a console. Wine also attaches the
// windowed programs a console program starts to its console (notepad started from cmd), and
// those have windows of their own.
bool IsConsoleProgram(DWORD pid) {
  const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return false;
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, &path[0], &size)) return false;
  path.resize(size);
  // The subsystem in the image's optional header (the same place for 32 and 64 bits).
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  auto read = [&](LONG at, void* out, DWORD bytes) {
    DWORD got = 0;
    return SetFilePointer(file.get(), at, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(file.get(), out, bytes, &got, nullptr) && got == bytes;
  };
  IMAGE_DOS_HEADER dos{};
  DWORD signature = 0;
  WORD subsystem = 0;
  return file && read(0, &dos, sizeof dos) && dos.e_magic == IMAGE_DOS_SIGNATURE &&
         read(dos.e_lfanew, &signature, sizeof signature) && signature == IMAGE_NT_SIGNATURE &&
         read(dos.e_lfanew + 4 + static_cast<LONG>(sizeof(IMAGE_FILE_HEADER)) +
                  static_cast<LONG>(offsetof(IMAGE_OPTIONAL_HEADER32, Subsystem)),
              &subsystem, sizeof subsystem) &&
         subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

// The processes attached to the console whose window is `window`. A console's clients are
// known only from inside it: Fenstra attaches to the console of the host's first client (the
// process that started the host), makes sure it is this window's console, reads the list and
// leaves it again.
std::vector<DWORD> ConsoleClients(HWND window, DWORD hostPid, const ProcessTable& processes) {
  std::vector<DWORD> clients;
  const DWORD first = processes.ParentOf(hostPid);
  if (!first) return clients;
  // While attached, a Ctrl+C typed into that console would end Fenstra too.
  SetConsoleCtrlHandler(nullptr, TRUE);
  // A process has at most one console, and Fenstra needs none of its own: one it was given
  // at start (Wine hands a console program's to the programs it starts) is let go.
  if (!AttachConsole(first)) {
    if (GetLastError() != ERROR_ACCESS_DENIED || !FreeConsole() || !AttachConsole(first)) return clients;
  }
  if (GetConsoleWindow() == window) {
    std::vector<DWORD> list(16);
    DWORD n = GetConsoleProcessList(list.data(), static_cast<DWORD>(list.size()));
    if (n > list.size()) {
      list.resize(n);
      n = GetConsoleProcessList(list.data(), static_cast<DWORD>(list.size()));
    }
    if (n <= list.size())
      for (DWORD i = 0; i < n; ++i)
        if (list[i] != GetCurrentProcessId() && IsConsoleProgram(list[i])) clients.push_back(list[i]);
  }
  FreeConsole();
  return clients;
}

}  // namespace

ProcessTable::ProcessTable(bool take) {
  if (!take) return;
  const OwnedHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snap) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snap.get(), &entry); more; more = Process32NextW(snap.get(), &entry))
    entries_[entry.th32ProcessID] = {Narrow(entry.szExeFile), entry.th32ParentProcessID};
}

std::string ProcessTable::NameOf(DWORD pid) const {
  const auto it = entries_.find(pid);
  return it == entries_.end() ? std::string() : it->second.name;
}

DWORD ProcessTable::ParentOf(DWORD pid) const {
  const auto it = entries_.find(pid);
  return it == entries_.end() ? 0 : it->second.parent;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::string ProgramOf(DWORD pid) {
  const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return {};
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, &path[0], &size)) return {};
  path.resize(size);
  const size_t slash = path.find_last_of(L"\\/");
  return Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> AlsoPrograms(HWND window, const std::string& className, const std::string& exe,
                                      const ProcessTable& processes) {
  std::vector<DWORD> pids;
  if (EqualAsciiNoCase(className, "ApplicationFrameWindow")) {
    ChildSearch search{ProcessOf(window), {}};
    EnumChildWindows(window, AddChildProcess, reinterpret_cast<LPARAM>(&search));
    pids = std::move(search.pids);
  } else if (IsConsoleHostProgram(exe)) {
    pids = ConsoleClients(window, ProcessOf(window), processes);
  }
  std::vector<std::string> names;
  for (DWORD pid : pids) {
    std::string name = processes.NameOf(pid);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace fenstra
