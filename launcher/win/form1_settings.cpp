// TForm1 as the settings window: its controls, the tree view, the field panel, OK/Cancel.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "app.h"
#include "app_text.h"
#include "display_scale.h"
#include "form1.h"
#include "hotkey_field.h"
#include "larkspan_error.h"
#include "resource_ids.h"
#include "settings_layout.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr int kFirstControl = TreeView1;
constexpr int kLastControl = Button2;

// The panel's fields by PanelField, with the control that shows each.
constexpr int kFieldControls[kPanelFieldCount] = {ComboBox2, Edit1, Edit3, Edit2,
                                                  Edit5,     Edit4, Edit6, ComboBox1};

int FieldIndexOf(int controlId) {
  for (int i = 0; i < kPanelFieldCount; ++i)
    if (kFieldControls[i] == controlId) return i;
  return -1;
}

// Group boxes do not pass their children's notifications on; this one hands them to the form.
LRESULT CALLBACK GroupBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR form) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return SendMessageW(reinterpret_cast<HWND>(form), msg, wp, lp);
    case WM_ERASEBKGND: {  // a group box leaves its inside to its parent, which clips it
      RECT r;
      GetClientRect(wnd, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
  }
  return DefSubclassProc(wnd, msg, wp, lp);
}

}  // namespace

HWND TForm1::Control(int id) const {
  if (id < kFirstControl || id > kLastControl) return nullptr;
  return controls_[static_cast<size_t>(id - kFirstControl)];
}

void TForm1::MakeFonts() {
  // 8 points at the window's DPI.
  const int height = -MulDiv(8, static_cast<int>(dpi_), 72);
  auto font = [height](BOOL underline) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
  };
  font_.reset(font(FALSE));
  linkFont_.reset(font(TRUE));
}

RECT TForm1::ControlRect(const ControlSpec& c) const {
  int w = Scale(c.w, dpi_), h = Scale(c.h, dpi_);
  if (c.w == 0) {  // a label as wide and high as its text
    WindowDC dc = ClientDC(wnd_);
    SelectedObject font = Select(dc.get(), font_.get());
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.get(), Wide(c.caption).c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    w = r.right;
    h = r.bottom;
  }
  // Drop-down boxes take their list's height in the window rectangle.
  if (c.kind == Kind::Combo) h = Scale(120, dpi_);
  const int x = Scale(c.x, dpi_), y = Scale(c.y, dpi_);
  return RECT{x, y, x + w, y + h};
}

void TForm1::SetGlyph(HWND button, int icon) {
  UniqueIcon image(LoadIconAtSize(instance_, icon, SmallIconSize(dpi_)));
  SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(image.get()));
  // The one the button showed before goes now that it shows this one.
  glyphs_[button] = std::move(image);
}

void TForm1::CreateControls() {
  MakeFonts();
  white_ = GetSysColorBrush(COLOR_WINDOW);
  grey_ = GetSysColorBrush(COLOR_BTNFACE);
  controls_.assign(static_cast<size_t>(kLastControl - kFirstControl + 1), nullptr);

  hints_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                           0, 0, wnd_, nullptr, instance_, nullptr);

  wchar_t homePage[256] = L"";
  LoadStringW(instance_, IDS_HOMEPAGE, homePage, 256);

  for (const ControlSpec& c : kSettingsControls) {
    HWND parent = c.parent == kNoControl ? wnd_ : Control(c.parent);
    const wchar_t* cls = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | (c.tabStop ? WS_TABSTOP : 0);
    DWORD exStyle = 0;
    std::wstring text = Wide(c.caption);
    switch (c.kind) {
      case Kind::Tree:
        cls = WC_TREEVIEWW;
        style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case Kind::Label: break;
      case Kind::Link:
        style |= SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP;
        text = homePage;
        break;
      case Kind::Check: cls = L"BUTTON"; style |= BS_AUTOCHECKBOX; break;
      case Kind::HotKey: cls = HOTKEY_CLASSW; exStyle = WS_EX_CLIENTEDGE; break;
      case Kind::Group:
        cls = L"BUTTON";
        style |= BS_GROUPBOX;
        exStyle = WS_EX_CONTROLPARENT;
        break;
      case Kind::Button: cls = L"BUTTON"; style |= BS_PUSHBUTTON; break;
      case Kind::Glyph: cls = L"BUTTON"; style |= BS_PUSHBUTTON | BS_ICON; break;
      case Kind::Edit:
        cls = L"EDIT";
        style |= ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case Kind::Combo: cls = L"COMBOBOX"; style |= CBS_DROPDOWNLIST | WS_VSCROLL; break;
    }
    const RECT r = ControlRect(c);
    HWND ctl = CreateWindowExW(exStyle, cls, text.c_str(), style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance_,
                               nullptr);
    controls_[static_cast<size_t>(c.id - kFirstControl)] = ctl;
    SendMessageW(ctl, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.kind == Kind::Link ? linkFont_.get() : font_.get()), FALSE);
    if (c.kind == Kind::Glyph) SetGlyph(ctl, c.glyph);
    if (c.kind == Kind::Group)
      SetWindowSubclass(ctl, GroupBoxProc, 1, reinterpret_cast<DWORD_PTR>(wnd_));
    if (c.hint) {
      std::wstring hint = Wide(c.hint);
      TOOLINFOW ti{};
      ti.cbSize = sizeof ti;
      ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      ti.hwnd = parent;
      ti.uId = reinterpret_cast<UINT_PTR>(ctl);
      ti.lpszText = hint.data();
      SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
  HWND tree = Control(TreeView1);
  SendMessageW(tree, TVM_SETINDENT, static_cast<WPARAM>(Scale(19, dpi_)), 0);
  for (const wchar_t* entry : {L"Program/Command", L"Separator (line)", L"Submenu"})
    SendMessageW(Control(ComboBox2), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  for (const wchar_t* entry : {L"Normal", L"Maximized", L"Minimized"})
    SendMessageW(Control(ComboBox1), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  // A key alone or with Shift alone is no hotkey; the control then adds Alt.
  SendMessageW(Control(HotKey1), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
  // The field's design value, which the default settings file takes over.
  SendMessageW(Control(HotKey1), HKM_SETHOTKEY, HotKeyControlValue(kDefaultHotKey), 0);
}

void TForm1::FormDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(wnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The controls let go of the old fonts before these go at the end.
  UniqueFont oldFont = std::move(font_), oldLinkFont = std::move(linkFont_);
  MakeFonts();
  for (const ControlSpec& c : kSettingsControls) {
    HWND ctl = Control(c.id);
    SendMessageW(ctl, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.kind == Kind::Link ? linkFont_.get() : font_.get()), FALSE);
    const RECT r = ControlRect(c);
    SetWindowPos(ctl, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.kind == Kind::Glyph) SetGlyph(ctl, c.glyph);
  }
  HWND tree = Control(TreeView1);
  SendMessageW(tree, TVM_SETINDENT, static_cast<WPARAM>(Scale(19, dpi_)), 0);
  SendMessageW(tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);  // back to the font's
  InvalidateRect(wnd_, nullptr, TRUE);
}

bool TForm1::PreTranslateMessage(MSG& msg) {
  // While a tree item is dragged the keyboard only has Esc, which ends the drag.
  if (dragged_ != kNoNode && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) TreeView1EndDrag(false);
    return true;
  }
  if (!IsWindowVisible(wnd_)) return false;
  if (msg.hwnd != wnd_ && !IsChild(wnd_, msg.hwnd)) return false;
  if (actions_ && TranslateAcceleratorW(wnd_, actions_.get(), &msg)) return true;
  return IsDialogMessageW(wnd_, &msg) != 0;
}

// ------------------------------------------------------------------ opening and closing

void TForm1::miSettingsClick() {
  if (IsWindowVisible(wnd_) && !IsIconic(wnd_)) return;
  // The last load could not read the file: try again, so that the user edits the real menu
  // once it is readable.
  if (model_.unreadFile) {
    try {
      LoadSettings();
    } catch (const std::exception& e) {
      ShowErrorReport(e.what());
    }
  }
  if (!lastLoad_) lastLoad_.reset(new LastLoad{model_.titles, model_.items});
  UnregisterGlobalHotKey();
  bool autostart = ReadAutostart();
  SendMessageW(Control(CheckBox1), BM_SETCHECK, autostart ? BST_CHECKED : BST_UNCHECKED, 0);
  tag_ = autostart ? 1 : 0;

  // A move from a monitor of another scale resizes the window on the way: then once more.
  for (int pass = 0; pass < 2; ++pass) {
    RECT r{};
    GetWindowRect(wnd_, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (r.left == x && r.top == y) break;
    SetWindowPos(wnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  ShowWindow(wnd_, IsIconic(wnd_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(wnd_);

  for (NodeId n : model_.tree.ListingOrder()) model_.tree.SetExpanded(n, false);
  SetWindowTextW(wnd_, Wide("Settings - " + AboutText()).c_str());
  captionSet_ = true;
  NodeId first = model_.tree.FirstTopLevel();
  if (first != kNoNode) selected_ = first;
  MirrorTree();
  if (first != kNoNode) TreeView1Change(first);
  SetFocus(Control(TreeView1));
}

void TForm1::FormShow() {
  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, VK_UP, Action1},   {FVIRTKEY | FCONTROL, VK_DOWN, Action2},
      {FVIRTKEY | FCONTROL, VK_RIGHT, Action3}, {FVIRTKEY | FCONTROL, VK_LEFT, Action4},
      {FVIRTKEY, VK_ESCAPE, Action5},          {FVIRTKEY, VK_RETURN, Action6},
  };
  if (!actions_) actions_.reset(CreateAcceleratorTableW(keys, 6));
}

void TForm1::FormHide() {
  TreeView1EndDrag(false);
  actions_.reset();
}

void TForm1::Button3Click() {
  model_.hotKey = ShortCutFromHotKeyControl(
      static_cast<uint16_t>(SendMessageW(Control(HotKey1), HKM_GETHOTKEY, 0, 0)));
  // A save that fails leaves the file and the model as they were: the report, and the
  // window stays with the edits for another try or Cancel.
  try {
    SaveSettings(settingsPath_, model_, RenameReplace, SystemAnsiCodePage());
  } catch (const std::exception& e) {
    okFailed_ = true;
    ShowErrorReport(e.what());
    return;
  }
  ShowWindow(wnd_, SW_HIDE);
  // A failed autostart write is reported after the written file; the model is rebuilt from
  // the file all the same.
  std::string failure;
  try {
    bool on = SendMessageW(Control(CheckBox1), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (!on && tag_ == 1) {
      WriteAutostart(false);
      tag_ = 0;
    }
    if (on && tag_ == 0) {
      WriteAutostart(true);
      tag_ = 1;
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  okFailed_ = !failure.empty();
  if (okFailed_) ShowErrorReport(failure);
  LoadSettings();
  if (hotKeyTaken_)
    MessageBoxW(nullptr, Wide(HotKeyTakenWarning()).c_str(), Wide(kAppTitle).c_str(),
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

void TForm1::Button4Click() {
  ShowWindow(wnd_, SW_HIDE);
  LoadSettings();
}

void TForm1::Label10DblClick() {
  std::string address = WindowText(Control(Label10)) + kHomePageSuffix;
  ShellExecuteW(wnd_, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool TForm1::ReadAutostart() const {
  // Read access only: a user whose Run key is read-only still sees the value.
  UniqueRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(kRunKey).c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
      ERROR_SUCCESS)
    return false;
  return RegQueryValueExW(key.get(), Wide(kAppTitle).c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

void TForm1::WriteAutostart(bool on) {
  UniqueRegKey key;
  LONG opened = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kRunKey).c_str(), 0, nullptr, 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.put(), nullptr);
  if (!on) {
    if (opened == ERROR_SUCCESS) RegDeleteValueW(key.get(), Wide(kAppTitle).c_str());
    return;
  }
  // Quoted, so that a path with blanks cannot start another program at logon.
  std::wstring data = Wide("\"" + exePath_ + "\"");
  LONG written = opened != ERROR_SUCCESS
                     ? opened
                     : RegSetValueExW(key.get(), Wide(kAppTitle).c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(data.c_str()),
                                      static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (written != ERROR_SUCCESS)
    throw LarkspanError(std::string("Failed to set data for '") + kAppTitle + "'");
}

// ------------------------------------------------------------------ the tree view

void TForm1::MirrorTree() {
  HWND tree = Control(TreeView1);
  mirroring_ = true;
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree);
  HTREEITEM selectedItem = nullptr;
  std::vector<std::pair<HTREEITEM, NodeId>> expand;
  std::function<void(NodeId, HTREEITEM)> add = [&](NodeId first, HTREEITEM parent) {
    for (NodeId n = first; n != kNoNode; n = model_.tree.NextSibling(n)) {
      TVINSERTSTRUCTW ins{};
      ins.hParent = parent;
      ins.hInsertAfter = TVI_LAST;
      ins.item.mask = TVIF_TEXT | TVIF_PARAM;
      std::wstring text = Wide(model_.tree.Text(n));
      ins.item.pszText = text.data();
      ins.item.lParam = n;
      HTREEITEM item = reinterpret_cast<HTREEITEM>(
          SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
      if (n == selected_) selectedItem = item;
      if (model_.tree.Expanded(n)) expand.emplace_back(item, n);
      add(model_.tree.FirstChild(n), item);
    }
  };
  add(model_.tree.FirstTopLevel(), TVI_ROOT);
  for (auto& [item, node] : expand) TreeView_Expand(tree, item, TVE_EXPAND);
  if (selectedItem) {
    TreeView_SelectItem(tree, selectedItem);
    TreeView_EnsureVisible(tree, selectedItem);
  } else {
    selected_ = kNoNode;
  }
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree, nullptr, TRUE);
  mirroring_ = false;
}

void TForm1::SelectNode(NodeId node) {
  selected_ = node;
  if (node != kNoNode) model_.tree.MakeVisible(node);
  MirrorTree();
}

// ------------------------------------------------------------------ the field panel

void TForm1::SetFieldText(int controlId, const std::string& text) {
  HWND ctl = Control(controlId);
  // An unchanged text raises no change event, as the refresh expects.
  if (WindowText(ctl) != text) SetWindowTextW(ctl, Wide(text).c_str());
}

void TForm1::TreeView1Change(NodeId node) {
  std::optional<PanelValues> v = RefreshPanel(model_, node);
  if (!v) return;
  SendMessageW(Control(ComboBox2), CB_SETCURSEL, static_cast<WPARAM>(v->kindIndex), 0);
  SetFieldText(Edit1, v->title);
  SetFieldText(Edit3, v->command);
  SetFieldText(Edit2, v->parameters);
  SetFieldText(Edit5, v->directory);
  SetFieldText(Edit4, v->iconFile);
  SetFieldText(Edit6, v->iconIndex);
  SendMessageW(Control(ComboBox1), CB_SETCURSEL, static_cast<WPARAM>(v->windowIndex), 0);
  ApplyPanelLook(static_cast<ItemKind>(v->kindIndex));
}

void TForm1::ApplyPanelLook(ItemKind kind) {
  auto look = PanelLook(kind);
  if (!look) return;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    HWND ctl = Control(kFieldControls[i]);
    if (static_cast<PanelField>(i) != PanelField::Kind &&
        static_cast<PanelField>(i) != PanelField::WindowMode)
      SendMessageW(ctl, EM_SETREADONLY, (*look)[static_cast<size_t>(i)].readOnly, 0);
    fieldGrey_[static_cast<size_t>(i)] = (*look)[static_cast<size_t>(i)].grey;
    InvalidateRect(ctl, nullptr, TRUE);
  }
}

void TForm1::FieldChange(int controlId) {
  int field = FieldIndexOf(controlId);
  if (field < 0 || mirroring_) return;
  HWND ctl = Control(controlId);
  int index = static_cast<int>(SendMessageW(ctl, CB_GETCURSEL, 0, 0));
  auto which = static_cast<PanelField>(field);
  std::string text = which == PanelField::Kind || which == PanelField::WindowMode ? std::string()
                                                                                   : WindowText(ctl);
  if ((which == PanelField::Kind || which == PanelField::WindowMode) && index < 0) return;
  DWORD caret = 0;
  if (which == PanelField::Title) SendMessageA(ctl, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  ApplyFieldEdit(model_, selected_, which, text, index);
  if (which == PanelField::Title && selected_ != kNoNode && model_.tree.Contains(selected_) &&
      model_.tree.Text(selected_) != text) {
    // The title was refused a depth marker: the field shows what is kept, the caret stays
    // where the typing left it.
    const std::size_t dropped = text.size() - model_.tree.Text(selected_).size();
    text = model_.tree.Text(selected_);
    SetFieldText(Edit1, text);
    const WPARAM at = caret > dropped ? caret - dropped : 0;
    SendMessageA(ctl, EM_SETSEL, at, static_cast<LPARAM>(at));
  }
  if (which == PanelField::Title && selected_ != kNoNode) {
    // The tree shows the new title at once.
    HWND tree = Control(TreeView1);
    std::wstring title = Wide(text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = title.data();
    if (item.hItem) SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  TreeView1Change(selected_);
}

HBRUSH TForm1::OnCtlColor(HDC dc, HWND control) {
  int id = GetDlgCtrlID(control);
  if (id == Label10) {
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return grey_;
  }
  int field = FieldIndexOf(id);
  if (field >= 0) {
    bool grey = fieldGrey_[static_cast<size_t>(field)];
    SetBkColor(dc, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    return grey ? grey_ : white_;
  }
  if (id == HotKey1 || id == TreeView1) return nullptr;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return grey_;
}

void TForm1::OnCommand(int id, int code) {
  switch (id) {
    case Action1: BitBtn3Click(); return;
    case Action2: BitBtn4Click(); return;
    case Action3: BitBtn6Click(); return;
    case Action4: BitBtn7Click(); return;
    case Action5: Action5Execute(); return;
    case Action6: Action6Execute(); return;
    case IDOK: Action6Execute(); return;
    case IDCANCEL: Action5Execute(); return;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case Button3: Button3Click(); return;
      case Button4: Button4Click(); return;
      case Button12: miExport1Click(); return;
      case Button13: miImport1Click(); return;
      case BitBtn3: BitBtn3Click(); return;
      case BitBtn4: BitBtn4Click(); return;
      case BitBtn6: BitBtn6Click(); return;
      case BitBtn7: BitBtn7Click(); return;
      case Button1: Button1Click(); return;
      case Button9: Button9Click(); return;
      case Button2: Button2Click(); return;
      case BitBtn1: BitBtn1Click(); return;
      case BitBtn2: BitBtn2Click(); return;
      case BitBtn5: BitBtn5Click(); return;
      case Button5: Button5Click(); return;
      case Button6: Button6Click(); return;
      case Button7: Button7Click(); return;
      case Button8: Button8Click(); return;
    }
  }
  if (id == Label10 && code == STN_DBLCLK) Label10DblClick();
  if ((code == EN_CHANGE && FieldIndexOf(id) >= 0) || (code == CBN_SELCHANGE && FieldIndexOf(id) >= 0))
    FieldChange(id);
}

LRESULT TForm1::OnNotify(NMHDR& hdr) {
  if (hdr.idFrom != TreeView1) return 0;
  switch (hdr.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      if (mirroring_) return 0;
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(hdr);
      selected_ = nm.itemNew.hItem ? static_cast<NodeId>(nm.itemNew.lParam) : kNoNode;
      TreeView1Change(selected_);
      return 0;
    }
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
      TreeView1BeginDrag(static_cast<NodeId>(reinterpret_cast<NMTREEVIEWW&>(hdr).itemNew.lParam));
      return 0;
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: {
      if (mirroring_) return 0;
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(hdr);
      NodeId n = static_cast<NodeId>(nm.itemNew.lParam);
      if (model_.tree.Contains(n)) model_.tree.SetExpanded(n, (nm.action & TVE_EXPAND) != 0);
      return 0;
    }
  }
  return 0;
}

}  // namespace larkspan::win
