// The settings window: moving tree items with the mouse, and files dropped onto the window.
// Where a branch lands and what item a file becomes are decided in the core; this file
// reads the pointer, the tree rows and the files, and shows the result.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "dropped_items.h"
#include "settings_window.h"
#include "settings_layout.h"
#include "shell_link.h"
#include "tree_drag.h"
#include "usable_path.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

constexpr UINT kDragScrollPeriodMs = 80;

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
  const DWORD attrs = GetFileAttributesW(Wide(UsablePath(path)).c_str());
  const bool folder = attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
  switch (DroppedKindOf(path, folder)) {
    case DroppedKind::Shortcut:
      if (auto link = ReadShortcut(path)) return ItemFromShortcut(path, *link, exePath_);
      break;  // unreadable: the shell opens the file itself
    case DroppedKind::InternetShortcut:
      if (auto text = ReadInternetShortcut(path))
        return ItemFromInternetShortcut(path, *text, exePath_);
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
