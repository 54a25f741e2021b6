#include "shell_link.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "app.h"
#include "environment_text.h"
#include "file_io.h"
#include "owners.h"
#include "text_form.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

// A .url file is a few lines; anything bigger is not read as one.
constexpr uint64_t kMaxInternetShortcutBytes = 1 << 20;

}  // namespace

std::optional<ShortcutInfo> ReadShortcut(const std::string& path) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.p))))
    return std::nullopt;
  ComPtr<IPersistFile> file;
  if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) ||
      FAILED(file.p->Load(Wide(path).c_str(), STGM_READ)))
    return std::nullopt;
  std::vector<wchar_t> buf(32768);
  const int cch = static_cast<int>(buf.size());
  ShortcutInfo info;
  // Folder and icon file expanded as the launches expand them.
  auto take = [&](HRESULT hr) {
    return hr == S_OK ? ExpandEnvironment(Utf8(buf.data()), ProcessEnvironment()) : std::string();
  };
  // An installer's advertised shortcut names no program of its own (the installer finds
  // or repairs it when the shortcut is opened): the item opens the shortcut itself.
  ComPtr<IShellLinkDataList> data;
  DWORD flags = 0;
  const bool advertised =
      SUCCEEDED(link.p->QueryInterface(IID_IShellLinkDataList, reinterpret_cast<void**>(&data.p))) &&
      SUCCEEDED(data.p->GetFlags(&flags)) && (flags & SLDF_HAS_DARWINID);
  buf[0] = L'\0';
  if (advertised) {
    info.target.clear();
  } else if (RunsUnderWow64()) {
    // The 32-bit shell link gives a 64-bit program's path in its redirected form ("(x86)",
    // SysWOW64): the target is kept raw, as stored, and resolved where it is used.
    info.target = link.p->GetPath(buf.data(), cch, nullptr, SLGP_RAWPATH) == S_OK ? Utf8(buf.data()) : std::string();
  } else {
    info.target = take(link.p->GetPath(buf.data(), cch, nullptr, 0));
  }
  buf[0] = L'\0';
  info.arguments = link.p->GetArguments(buf.data(), cch) == S_OK ? Utf8(buf.data()) : std::string();
  buf[0] = L'\0';
  info.directory = take(link.p->GetWorkingDirectory(buf.data(), cch));
  buf[0] = L'\0';
  int iconIndex = 0;
  info.iconFile = take(link.p->GetIconLocation(buf.data(), cch, &iconIndex));
  info.iconIndex = iconIndex;
  int show = SW_SHOWNORMAL;
  if (link.p->GetShowCmd(&show) == S_OK) info.showCommand = show;
  return info;
}

std::optional<std::string> ReadInternetShortcut(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxInternetShortcutBytes)) return std::nullopt;
  return DecodeText(std::move(bytes), SystemAnsiCodePage()).text;
}

}  // namespace larkspan::win
