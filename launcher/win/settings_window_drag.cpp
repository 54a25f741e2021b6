// The settings window: moving tree items with the mouse, and files dropped onto the window.
// Where a branch lands and what item a file becomes are decided in the core; this file
// reads the pointer, the tree rows and the files, and shows the result.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "dropped_items.h"
#include "environment_text.h"
#include "owners.h"
#include "settings_window.h"
#include "settings_layout.h"
#include "tree_drag.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

constexpr UINT kDragScrollPeriodMs = 80;
// A .url file is a few lines; anything bigger is not read as one.
constexpr LONGLONG kMaxInternetShortcutBytes = 1 << 20;

NodeId NodeOfItem(HWND tree, HTREEITEM item) {
  TVITEMW it{};
  it.mask = TVIF_HANDLE | TVIF_PARAM;
  it.hItem = item;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return kNoNode;
  return static_cast<NodeId>(it.lParam);
}

HTREEITEM ItemOfNode(HWND tree, HTREEITEM first, NodeId node) {
  for (HTREEITEM h = first; h; h = TreeView_GetNextSibling(tree, h)) {
    if (NodeOfItem(tree, h) == node) return h;
    if (HTREEITEM found = ItemOfNode(tree, TreeView_GetChild(tree, h), node)) return found;
  }
  return nullptr;
}

// What the shell link interface reads from a shortcut; nothing when it cannot be read.
std::optional<ShortcutInfo> ReadShortcut(const std::wstring& path) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.p))))
    return std::nullopt;
  ComPtr<IPersistFile> file;
  if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) ||
      FAILED(file.p->Load(path.c_str(), STGM_READ)))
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

std::optional<std::string> ReadSmallFile(const std::wstring& path) {
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
  const UniqueKernelHandle f(opened);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size) || size.QuadPart > kMaxInternetShortcutBytes) return std::nullopt;
  std::string data(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!data.empty() && !ReadFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr))
    return std::nullopt;
  data.resize(read);
  return data;
}

}  // namespace

// ------------------------------------------------------------------ dragging in the tree

void SettingsWindow::BeginTreeDrag(NodeId node) {
  if (!model_.tree.Contains(node) || dragged_ != kNoNode) return;
  dragged_ = node;
  dragLanding_ = {};
  SetCapture(wnd_);
  SetTimer(wnd_, kDragScrollTimer, kDragScrollPeriodMs, nullptr);
  TreeDragOver();
}

namespace {

// The pointer in the tree's client coordinates, and the client rectangle beside it.
POINT PointerIn(HWND tree, RECT& client) {
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(tree, &pt);
  GetClientRect(tree, &client);
  return pt;
}

}  // namespace

void SettingsWindow::TreeDragOver() {
  if (dragged_ == kNoNode) return;
  HWND tree = Control(menuTree);
  RECT client{};
  const POINT pt = PointerIn(tree, client);
  DragLanding landing;
  if (PtInRect(&client, pt)) {
    TVHITTESTINFO hit{};
    hit.pt = pt;
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    RECT row{};
    if (hit.hItem && TreeView_GetItemRect(tree, hit.hItem, &row, FALSE))
      landing = DragLandingAt(model_, dragged_, NodeOfItem(tree, hit.hItem), pt.y - row.top,
                              row.bottom - row.top);
  }
  SetCursor(LoadCursor(nullptr, landing.place == DropPlace::None ? IDC_NO : IDC_ARROW));
  if (landing == dragLanding_) return;
  dragLanding_ = landing;
  ShowDropMark(DropMarkFor(model_.tree, landing));
}

void SettingsWindow::ShowDropMark(const DropMark& mark) {
  HWND tree = Control(menuTree);
  HTREEITEM item = mark.item == kNoNode ? nullptr : ItemOfNode(tree, TreeView_GetRoot(tree), mark.item);
  const bool line = item && !mark.highlight;
  // Some tree views keep the mark when told to remove it, and paint a moved mark only with
  // the rows around it: a hidden mark is drawn in the tree's background colour until one is
  // shown again, and the rows are painted anew.
  if (line && insertMarkColor_ != CLR_INVALID) {
    SendMessageW(tree, TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(insertMarkColor_));
    insertMarkColor_ = CLR_INVALID;
  } else if (!line && insertMarkColor_ == CLR_INVALID) {
    COLORREF background = static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0));
    if (background == CLR_INVALID) background = GetSysColor(COLOR_WINDOW);
    insertMarkColor_ = static_cast<COLORREF>(
        SendMessageW(tree, TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(background)));
  }
  SendMessageW(tree, TVM_SETINSERTMARK, mark.after, reinterpret_cast<LPARAM>(line ? item : nullptr));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE,
               reinterpret_cast<LPARAM>(mark.highlight ? item : nullptr));
  InvalidateRect(tree, nullptr, FALSE);
}

// Near the tree's top or bottom edge, one row a tick, as long as the pointer stays there.
void SettingsWindow::TreeDragScroll() {
  if (dragged_ == kNoNode) return;
  HWND tree = Control(menuTree);
  RECT client{};
  const POINT pt = PointerIn(tree, client);
  if (pt.x < client.left || pt.x >= client.right) return;
  const int zone = static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
  WPARAM step;
  if (pt.y >= client.top - zone && pt.y < client.top + zone) {
    step = SB_LINEUP;
  } else if (pt.y >= client.bottom - zone && pt.y < client.bottom + zone) {
    step = SB_LINEDOWN;
  } else {
    return;
  }
  SendMessageW(tree, WM_VSCROLL, step, 0);
  TreeDragOver();
}

void SettingsWindow::EndTreeDrag(bool drop) {
  if (dragged_ == kNoNode) return;
  if (drop) TreeDragOver();
  const NodeId node = dragged_;
  const DragLanding landing = dragLanding_;
  // Cleared first: releasing the capture comes back here through WM_CAPTURECHANGED.
  dragged_ = kNoNode;
  dragLanding_ = {};
  KillTimer(wnd_, kDragScrollTimer);
  ShowDropMark({});
  if (GetCapture() == wnd_) ReleaseCapture();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!drop || landing.place == DropPlace::None) return;
  // Like a tree command: one move in the model, the view rebuilt, the panel on the item.
  ApplyDrop(model_, node, landing);
  SelectNode(node);
  SetFocus(Control(menuTree));
  ShowItemFields(node);
}

// ------------------------------------------------------------------ files dropped

DroppedItem SettingsWindow::ItemForDroppedPath(const std::string& path) const {
  const std::wstring wide = Wide(path);
  const DWORD attrs = GetFileAttributesW(Wide(UsablePath(path)).c_str());
  const bool folder = attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
  switch (DroppedKindOf(path, folder)) {
    case DroppedKind::Shortcut:
      if (auto link = ReadShortcut(wide)) return ItemFromShortcut(path, *link, exePath_);
      break;  // unreadable: the shell opens the file itself
    case DroppedKind::InternetShortcut:
      // Read by its form like our own files: ANSI as the system writes them, or marked.
      if (auto text = ReadSmallFile(wide))
        return ItemFromInternetShortcut(path, DecodeText(std::move(*text), SystemAnsiCodePage()).text,
                                        exePath_);
      break;
    default:
      break;
  }
  return ItemFromPath(path, folder, exePath_);
}

void SettingsWindow::OnDropFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    if (!path.empty()) paths.push_back(Utf8(path));
  }
  DragFinish(drop);
  if (!IsWindowVisible(wnd_) || paths.empty()) return;
  EndTreeDrag(false);
  std::vector<DroppedItem> items;
  items.reserve(paths.size());
  for (const std::string& path : paths) items.push_back(ItemForDroppedPath(path));
  const NodeId last =
      InsertDroppedItems(model_, selected_, items, [this](NodeId node) { SelectNode(node); });
  if (last == kNoNode) return;
  SetFocus(Control(menuTree));
  ShowItemFields(last);
}

}  // namespace larkspan::win
