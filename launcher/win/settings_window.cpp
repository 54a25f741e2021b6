// The settings window: its controls, the tree view, the field panel, OK/Cancel.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "app.h"
#include "app_text.h"
#include "autostart.h"
#include "display_scale.h"
#include "hotkey.h"
#include "larkspan_error.h"
#include "resource_ids.h"
#include "settings_layout.h"
#include "settings_window.h"
#include "system_library.h"
#include "wide_text.h"
#include "window_text.h"
#include "window_proc.h"

namespace larkspan::win {
namespace {

constexpr UINT kCreateControlsMessage = WM_APP + 1;

// Other programs' scripts find the window by its class name: it stays as it was registered.
constexpr wchar_t kWindowClass[] = L"TForm1";
// Single fixed border, no system menu or border icons.
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

constexpr int kFirstControl = menuTree;
constexpr int kLastControl = deleteButton;

// The panel's fields by PanelField, with the control that shows each.
constexpr int kFieldControls[kPanelFieldCount] = {kindCombo, titleEdit, commandEdit, parametersEdit,
                                                  directoryEdit,     iconFileEdit, iconIndexEdit, windowCombo};

int FieldIndexOf(int controlId) {
  for (int i = 0; i < kPanelFieldCount; ++i)
    if (kFieldControls[i] == controlId) return i;
  return -1;
}

// Group boxes do not pass their children's notifications on; this one hands them to the window.
LRESULT CALLBACK GroupBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR window) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return SendMessageW(reinterpret_cast<HWND>(window), msg, wp, lp);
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

SettingsWindow::SettingsWindow(HINSTANCE instance, SettingsHost& host, MenuModel& model,
                               std::string exePath, std::string settingsPath)
    : instance_(instance),
      host_(host),
      model_(model),
      exePath_(std::move(exePath)),
      settingsPath_(std::move(settingsPath)) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MemberWindowProc<SettingsWindow>;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_LARKSPAN));
  wc.hIconSm = LoadSmallIcon(instance, IDI_LARKSPAN);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  // The caption stays empty until the window first opens. The layout is scaled to the DPI
  // of the monitor the window starts on, which may differ from the system's.
  dpi_ = SystemDpi();
  SIZE frame = FrameSizeForDpi(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_), kWindowStyle,
                               kWindowExStyle, dpi_);
  wnd_ = CreateWindowExW(kWindowExStyle, kWindowClass, L"", kWindowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance, this);
  if (UINT dpi = DpiForWindow(wnd_); dpi != dpi_) {
    dpi_ = dpi;
    frame = FrameSizeForDpi(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_), kWindowStyle,
                            kWindowExStyle, dpi_);
    SetWindowPos(wnd_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Made when the message loop first runs, after the tray icon has shown.
  PostMessageW(wnd_, kCreateControlsMessage, 0, 0);
  DragAcceptFiles(wnd_, TRUE);
  // Files dragged from the shell reach an elevated Larkspan too: the drop and the copy of
  // its file list into this process.
  constexpr UINT kCopyGlobalData = 0x0049;
  AllowMessageFromLowerLevels(wnd_, WM_DROPFILES);
  AllowMessageFromLowerLevels(wnd_, kCopyGlobalData);
}

SettingsWindow::~SettingsWindow() {
  OnHidden();
  DestroyWindow(wnd_);
}

uint16_t SettingsWindow::HotKeyFieldShortCut() {
  EnsureControls();
  return ShortCutFromHotKeyControl(
      static_cast<uint16_t>(SendMessageW(Control(hotKeyField), HKM_GETHOTKEY, 0, 0)));
}

void SettingsWindow::ShowReloadedModel() {
  selected_ = kNoNode;
  if (controls_.empty()) {
    reloadedBeforeControls_ = true;
    return;
  }
  // The hidden window's tree is filled when the window opens: until then a big menu costs
  // the tree nothing.
  if (IsWindowVisible(wnd_)) {
    MirrorTree();
  } else {
    mirroring_ = true;
    TreeView_DeleteAllItems(Control(menuTree));
    mirroring_ = false;
  }
  SendMessageW(Control(hotKeyField), HKM_SETHOTKEY, HotKeyControlValue(model_.hotKey), 0);
}

HWND SettingsWindow::Control(int id) const {
  // Before the controls are made (they come just after the tray icon) there is none to give.
  if (id < kFirstControl || id > kLastControl || controls_.empty()) return nullptr;
  return controls_[static_cast<size_t>(id - kFirstControl)];
}

void SettingsWindow::MakeFonts() {
  // 8 points at the window's DPI, in a TrueType face: it scales smoothly at every DPI and
  // has the bitmap face's metrics at 96 DPI, so the layout stays as it was there.
  const int height = -MulDiv(8, static_cast<int>(dpi_), 72);
  auto font = [height](BOOL underline) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
  };
  font_.reset(font(FALSE));
  linkFont_.reset(font(TRUE));
}

RECT SettingsWindow::ControlRect(const ControlSpec& c) const {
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

void SettingsWindow::SetGlyph(HWND button, int icon) {
  UniqueIcon image(LoadIconAtSize(instance_, icon, SmallIconSize(dpi_)));
  SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(image.get()));
  // The one the button showed before goes now that it shows this one.
  glyphs_[button] = std::move(image);
}

HWND SettingsWindow::CreateControl(const ControlSpec& c, const RECT& r, const wchar_t* homePage) {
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
    case Kind::DefaultButton: cls = L"BUTTON"; style |= BS_DEFPUSHBUTTON; break;
    case Kind::Glyph: cls = L"BUTTON"; style |= BS_PUSHBUTTON | BS_ICON; break;
    case Kind::Edit:
      cls = L"EDIT";
      style |= ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::Combo: cls = L"COMBOBOX"; style |= CBS_DROPDOWNLIST | WS_VSCROLL; break;
  }
  HWND ctl = CreateWindowExW(exStyle, cls, text.c_str(), style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance_,
                             nullptr);
  controls_[static_cast<size_t>(c.id - kFirstControl)] = ctl;
  return ctl;
}

void SettingsWindow::LayOutControls() {
  wchar_t homePage[256] = L"";
  const bool creating = controls_.empty();
  if (creating) {
    controls_.assign(static_cast<size_t>(kLastControl - kFirstControl + 1), nullptr);
    hints_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                             0, 0, 0, wnd_, nullptr, instance_, nullptr);
    LoadStringW(instance_, IDS_HOMEPAGE, homePage, 256);
  }
  for (const ControlSpec& c : SettingsLayout::controls) {
    const RECT r = ControlRect(c);
    HWND ctl = creating ? CreateControl(c, r, homePage) : Control(c.id);
    if (!creating)
      SetWindowPos(ctl, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(ctl, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.kind == Kind::Link ? linkFont_.get() : font_.get()), FALSE);
    if (c.kind == Kind::Glyph) SetGlyph(ctl, c.glyph);
    if (!creating) continue;
    if (c.kind == Kind::Group)
      SetWindowSubclass(ctl, GroupBoxProc, 1, reinterpret_cast<DWORD_PTR>(wnd_));
    if (c.hint) {
      std::wstring hint = Wide(c.hint);
      TOOLINFOW ti{};
      ti.cbSize = sizeof ti;
      ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      ti.hwnd = c.parent == kNoControl ? wnd_ : Control(c.parent);
      ti.uId = reinterpret_cast<UINT_PTR>(ctl);
      ti.lpszText = hint.data();
      SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
  SendMessageW(Control(menuTree), TVM_SETINDENT, static_cast<WPARAM>(Scale(19, dpi_)), 0);
}

void SettingsWindow::EnsureControls() {
  if (!controls_.empty()) return;
  CreateControls();
  if (reloadedBeforeControls_)
    SendMessageW(Control(hotKeyField), HKM_SETHOTKEY, HotKeyControlValue(model_.hotKey), 0);
}

void SettingsWindow::CreateControls() {
  MakeFonts();
  white_ = GetSysColorBrush(COLOR_WINDOW);
  grey_ = GetSysColorBrush(COLOR_BTNFACE);
  LayOutControls();
  for (const wchar_t* entry : {L"Program/Command", L"Separator (line)", L"Submenu"})
    SendMessageW(Control(kindCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  for (const wchar_t* entry : {L"Normal", L"Maximized", L"Minimized"})
    SendMessageW(Control(windowCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  // A key alone or with Shift alone is no hotkey; the control then adds Alt.
  SendMessageW(Control(hotKeyField), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
  // The field's design value, which the default settings file takes over.
  SendMessageW(Control(hotKeyField), HKM_SETHOTKEY, HotKeyControlValue(kDefaultHotKey), 0);
}

void SettingsWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(wnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (controls_.empty()) return;  // they are made at this DPI
  // The controls let go of the old fonts before these go at the end.
  UniqueFont oldFont = std::move(font_), oldLinkFont = std::move(linkFont_);
  MakeFonts();
  LayOutControls();
  SendMessageW(Control(menuTree), TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);  // back to the font's
  InvalidateRect(wnd_, nullptr, TRUE);
}

namespace {

bool IsComboBox(HWND wnd) {
  wchar_t name[16];
  return wnd && GetClassNameW(wnd, name, 16) > 0 && lstrcmpiW(name, WC_COMBOBOXW) == 0;
}

// Whether the focused control asks for this Esc or Enter itself, as a dialog asks it:
// WM_GETDLGCODE with the message, and a combo box whose list is dropped (focus on the box
// or on its edit field).
bool FocusedControlWantsKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN))
    return false;
  HWND focus = GetFocus();
  if (!focus) return false;
  const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg.wParam,
                                    reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return true;
  HWND combo = IsComboBox(focus) ? focus : GetParent(focus);
  return IsComboBox(combo) && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

}  // namespace

bool SettingsWindow::PreTranslateMessage(MSG& msg) {
  // While a tree item is dragged the keyboard only has Esc, which ends the drag.
  if (dragged_ != kNoNode && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) EndTreeDrag(false);
    return true;
  }
  if (!IsWindowVisible(wnd_)) return false;
  if (msg.hwnd != wnd_ && !IsChild(wnd_, msg.hwnd)) return false;
  // Esc or Enter that the focused control takes (a drop-down list closes with Esc) is
  // its own: OK and Cancel must not take it first.
  if (FocusedControlWantsKey(msg)) return false;
  if (Handler run = KeyCommandOf(msg)) {
    (this->*run)();
    return true;
  }
  return IsDialogMessageW(wnd_, &msg) != 0;
}

SettingsWindow::Handler SettingsWindow::KeyCommandOf(const MSG& msg) const {
  // F10 comes as a system key even without Alt.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return nullptr;
  auto down = [](int key) { return GetKeyState(key) < 0; };
  if (down(VK_MENU)) return nullptr;
  const UINT modifiers = (down(VK_CONTROL) ? kCtrl : 0) | (down(VK_SHIFT) ? kShift : 0);
  const bool inTree = GetFocus() == Control(menuTree);
  for (const KeyCommand& k : SettingsLayout::keys)
    if (k.virtualKey == msg.wParam && k.modifiers == modifiers && (inTree || !k.inTree))
      return k.run;
  return nullptr;
}

// ------------------------------------------------------------------ opening and closing

void SettingsWindow::Open() {
  if (IsWindowVisible(wnd_) && !IsIconic(wnd_)) return;
  EnsureControls();
  // The last load could not read the file: try again, so that the user edits the real menu
  // once it is readable.
  if (model_.unreadFile) {
    try {
      host_.ReloadSettings();
    } catch (const std::exception& e) {
      ShowErrorReport(e.what());
    }
  }
  host_.FreezeLauncherMenu();
  host_.SuspendHotKey();
  bool autostart = ReadAutostart();
  SendMessageW(Control(autostartCheck), BM_SETCHECK, autostart ? BST_CHECKED : BST_UNCHECKED, 0);
  autostartSet_ = autostart;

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
  if (first != kNoNode) ShowItemFields(first);
  SetFocus(Control(menuTree));
}

void SettingsWindow::OnHidden() { EndTreeDrag(false); }

bool SettingsWindow::OnOk() {
  model_.hotKey = HotKeyFieldShortCut();
  // A save that fails leaves the file and the model as they were: the report, and the
  // window stays with the edits for another try or Cancel.
  try {
    SaveSettings(settingsPath_, model_, RenameReplace, SystemAnsiCodePage());
  } catch (const std::exception& e) {
    ShowErrorReport(e.what());
    return false;
  }
  ShowWindow(wnd_, SW_HIDE);
  // A failed autostart write is reported after the written file; the model is rebuilt from
  // the file all the same.
  std::string failure;
  try {
    bool on = SendMessageW(Control(autostartCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (!on && autostartSet_) {
      WriteAutostart(false, exePath_);
      autostartSet_ = false;
    }
    if (on && !autostartSet_) {
      WriteAutostart(true, exePath_);
      autostartSet_ = true;
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) ShowErrorReport(failure);
  host_.ReloadSettings();
  if (host_.HotKeyTaken())
    MessageBoxW(nullptr, Wide(host_.HotKeyTakenWarning()).c_str(), Wide(kAppTitle).c_str(),
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  return failure.empty();
}

void SettingsWindow::OnCancel() {
  ShowWindow(wnd_, SW_HIDE);
  host_.ReloadSettings();
}

void SettingsWindow::OnHomePageDoubleClick() {
  std::string address = WindowText(Control(homePageLink)) + kHomePageSuffix;
  ShellExecuteW(wnd_, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ------------------------------------------------------------------ the tree view

void SettingsWindow::MirrorTree() {
  HWND tree = Control(menuTree);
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

void SettingsWindow::SelectNode(NodeId node) {
  selected_ = node;
  if (node != kNoNode) model_.tree.MakeVisible(node);
  MirrorTree();
}

// ------------------------------------------------------------------ the field panel

void SettingsWindow::SetFieldText(int controlId, const std::string& text) {
  HWND ctl = Control(controlId);
  // An unchanged text raises no change event, as the refresh expects.
  if (WindowText(ctl) != text) SetWindowTextW(ctl, Wide(text).c_str());
}

void SettingsWindow::ShowItemFields(NodeId node) {
  std::optional<PanelValues> v = RefreshPanel(model_, node);
  if (!v) return;
  SendMessageW(Control(kindCombo), CB_SETCURSEL, static_cast<WPARAM>(v->kindIndex), 0);
  SetFieldText(titleEdit, v->title);
  SetFieldText(commandEdit, v->command);
  SetFieldText(parametersEdit, v->parameters);
  SetFieldText(directoryEdit, v->directory);
  SetFieldText(iconFileEdit, v->iconFile);
  SetFieldText(iconIndexEdit, v->iconIndex);
  SendMessageW(Control(windowCombo), CB_SETCURSEL, static_cast<WPARAM>(v->windowIndex), 0);
  // What the file gives back whole: typing and pasting stop there (a limit of 0 would be
  // none at all, so a title too deep for any text takes one character).
  for (int i = 0; i < kPanelFieldCount; ++i)
    if (const uint32_t limit = v->limits[static_cast<size_t>(i)])
      SendMessageW(Control(kFieldControls[i]), EM_LIMITTEXT, limit, 0);
    else if (static_cast<PanelField>(i) == PanelField::Title)
      SendMessageW(Control(kFieldControls[i]), EM_LIMITTEXT, 1, 0);
  ApplyPanelLook(static_cast<ItemKind>(v->kindIndex));
}

void SettingsWindow::ApplyPanelLook(ItemKind kind) {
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

void SettingsWindow::FieldChange(int controlId) {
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
    SetFieldText(titleEdit, text);
    const WPARAM at = caret > dropped ? caret - dropped : 0;
    SendMessageA(ctl, EM_SETSEL, at, static_cast<LPARAM>(at));
  }
  if (which == PanelField::Title && selected_ != kNoNode) {
    // The tree shows the new title at once.
    HWND tree = Control(menuTree);
    std::wstring title = Wide(text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = title.data();
    if (item.hItem) SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  ShowItemFields(selected_);
}

HBRUSH SettingsWindow::OnCtlColor(HDC dc, HWND control) {
  int id = GetDlgCtrlID(control);
  if (id == homePageLink) {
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
  if (id == hotKeyField || id == menuTree) return nullptr;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return grey_;
}

void SettingsWindow::OnCommand(int id, int code) {
  // The dialog manager's own commands (IsDialogMessage's Esc, say) are OK's and Cancel's.
  if (id == IDOK || id == IDCANCEL) {
    id = id == IDOK ? okButton : cancelButton;
    code = BN_CLICKED;
  }
  for (const ControlSpec& c : SettingsLayout::controls) {
    if (c.id != id) continue;
    if (c.onClick && code == (c.kind == Kind::Link ? STN_DBLCLK : BN_CLICKED)) (this->*c.onClick)();
    break;
  }
  if ((code == EN_CHANGE || code == CBN_SELCHANGE) && FieldIndexOf(id) >= 0) FieldChange(id);
}

LRESULT SettingsWindow::OnNotify(NMHDR& hdr) {
  if (hdr.idFrom != menuTree) return 0;
  switch (hdr.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      if (mirroring_) return 0;
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(hdr);
      selected_ = nm.itemNew.hItem ? static_cast<NodeId>(nm.itemNew.lParam) : kNoNode;
      ShowItemFields(selected_);
      return 0;
    }
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
      BeginTreeDrag(static_cast<NodeId>(reinterpret_cast<NMTREEVIEWW&>(hdr).itemNew.lParam));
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

LRESULT SettingsWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HOTKEY:
      host_.OnHotKey(wp);
      return 0;
    case WM_SIZE:
      if (wp == SIZE_MINIMIZED) host_.OnWindowMinimized(wnd_);
      break;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_MINIMIZE) {
        host_.OnWindowMinimized(wnd_);
        return 0;
      }
      break;
    case WM_CLOSE:  // no close box; Alt+F4 and the like count as Cancel
      if (IsWindowVisible(wnd_)) OnCancel();
      else host_.CloseRequest();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ACTIVATE:
      // Like a dialog, the window gives the focus back to the control that had it.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(wnd_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(wnd_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      if (!wp) OnHidden();
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lp));
    case WM_CONTEXTMENU:  // the tree's right-click, Shift+F10 or the menu key
      if (reinterpret_cast<HWND>(wp) != Control(menuTree)) break;
      OnTreeContextMenu(lp);
      return 0;
    case DM_GETDEFID:  // what the dialog manager asks: Enter is OK
      return MAKELRESULT(okButton, DC_HASDEFID);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (HBRUSH b = OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp)))
        return reinterpret_cast<LRESULT>(b);
      break;
    case WM_MOUSEMOVE:
      TreeDragOver();
      break;
    case WM_LBUTTONUP:
      EndTreeDrag(true);
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != wnd_) EndTreeDrag(false);
      break;
    case WM_CANCELMODE:
      EndTreeDrag(false);
      break;
    case WM_TIMER:
      if (wp != kDragScrollTimer) break;
      TreeDragScroll();
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wp));
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_GETDPISCALEDSIZE: {  // the exact size for the new DPI, not the old one scaled
      const UINT dpi = static_cast<UINT>(wp);
      *reinterpret_cast<SIZE*>(lp) = FrameSizeForDpi(Scale(kClientWidth, dpi),
                                                     Scale(kClientHeight, dpi), kWindowStyle,
                                                     kWindowExStyle, dpi);
      return TRUE;
    }
    case WM_ENDSESSION:
      if (wp) host_.EndSession();
      return 0;
    case kCreateControlsMessage:
      EnsureControls();
      return 0;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace larkspan::win
