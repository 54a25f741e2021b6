// Launcher menu openings, from the start of the opening to the shown and drawn menu,
// against the bare extraction of every icon the menu holds. Every item has an icon file
// of its own, so no two items share an icon. Prints figures; asserts nothing.
//
//   menu_bench.exe [SIZES] [ROUNDS] [ICON]   SIZES like 100,500,2000,10000 (the default);
//   ICON the icon size in pixels, 16 unless told (20, 24 and 32 at 120, 144 and 192 DPI)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "display_scale.h"
#include "launcher_popup.h"
#include "wide_text.h"

using namespace larkspan;

namespace {

// A 16x16 icon of 32 bits with an empty mask, in one colour.
std::string IconBytes(int colour) {
  std::string b;
  auto u16 = [&](int v) { b += static_cast<char>(v & 255); b += static_cast<char>((v >> 8) & 255); };
  auto u32 = [&](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
  const int image = 40 + 16 * 16 * 4 + 16 * 4;
  u16(0); u16(1); u16(1);                                       // icon directory, one image
  b += '\x10'; b += '\x10'; b += '\0'; b += '\0'; u16(1); u16(32); u32(image); u32(22);
  u32(40); u32(16); u32(32); u16(1); u16(32); u32(0); u32(0); u32(0); u32(0); u32(0); u32(0);
  for (int p = 0; p < 256; ++p) u32(colour | static_cast<int>(0xFF000000u));
  b.append(16 * 4, '\0');
  return b;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileW(win::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

// Moves the file's last-write time on by `seconds`, its content untouched.
void Touch(const std::string& path, int seconds) {
  HANDLE f = CreateFileW(win::Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  FILETIME t;
  GetFileTime(f, nullptr, nullptr, &t);
  ULARGE_INTEGER u{};
  u.LowPart = t.dwLowDateTime;
  u.HighPart = t.dwHighDateTime;
  u.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ull;
  t.dwLowDateTime = u.LowPart;
  t.dwHighDateTime = u.HighPart;
  SetFileTime(f, nullptr, nullptr, &t);
  CloseHandle(f);
}

// The owner of the menu: forwards measuring and drawing, and ends the menu once it is shown.
struct Owner {
  HWND wnd = nullptr;
  win::PopupMenu* menu = nullptr;
  double shownAt = 0, builtAt = 0, handling = 0, drawing = 0;
  int measured = 0, drawn = 0;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    switch (msg) {
      case WM_MEASUREITEM: {
        ++self->measured;
        const double t0 = bench::NowSeconds();
        const bool done = self->menu->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        self->handling += bench::NowSeconds() - t0;
        if (done) return TRUE;
        break;
      }
      case WM_DRAWITEM: {
        ++self->drawn;
        const double t0 = bench::NowSeconds();
        const bool done = self->menu->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        self->handling += bench::NowSeconds() - t0;
        self->drawing += bench::NowSeconds() - t0;
        if (done) return TRUE;
        break;
      }
      case WM_ENTERIDLE:  // the menu is up and painted, its loop waits for the user
        if (wp == MSGF_MENU && self->shownAt == 0) {
          self->shownAt = bench::NowSeconds();
          EndMenu();
        }
        return 0;
      case WM_TIMER:  // a menu that never goes idle still ends
        EndMenu();
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
  }
};

struct Bench {
  int items;
  std::string folder, exe;
  TitleList titles;
  MenuItemTable table;
  win::ImageList images;
  win::PopupMenu menu{100, images};
  Owner owner;
  double built = 0;  // of the last opening, the part before the menu is shown
  bool ownsFiles;

  std::string IconPath(int i) const { return folder + "\\" + std::to_string(i) + ".ico"; }

  Bench(int n, const std::string& dir, const std::string& self, int iconSize, bool icons = true)
      : items(n), folder(dir), exe(self), images(iconSize, iconSize), ownsFiles(icons) {
    table.Reset(items);
    for (int i = 0; i < items; ++i) {
      if (icons) WriteFile(IconPath(i), IconBytes(0x102030 * (i % 7 + 1)));
      // Every tenth item opens a submenu of the next nine.
      titles.push_back((i % 10 ? "\t" : "") + std::string("Item ") + std::to_string(i));
      table.Kind(i) = i % 10 ? ItemKind::Program : ItemKind::Submenu;
      table.Command(i) = i % 10 && icons ? IconPath(i) : "";
      table.IconFile(i) = i % 10 || !icons ? "" : IconPath(i);
    }
    for (int i = 0; i < win::kFixedImages; ++i) images.Add(CopyIcon(LoadIcon(nullptr, IDI_APPLICATION)));
    owner.menu = &menu;
    owner.wnd = CreateWindowExW(0, L"MenuBenchOwner", L"menu bench", WS_POPUP | WS_VISIBLE, 0, 0, 1,
                                1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(owner.wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
  }
  ~Bench() {
    DestroyWindow(owner.wnd);
    for (int i = 0; i < items && ownsFiles; ++i) DeleteFileW(win::Wide(IconPath(i)).c_str());
  }

  // One opening as the tray does it: rebuild, then the menu until it is shown and drawn.
  // With `submenu` the rebuild is followed by the top level's submenu at that position,
  // as when the user opens it from there: its entries are measured and drawn.
  double Open(win::LauncherPopup& popup, int submenu = -1) {
    owner.shownAt = owner.handling = owner.drawing = 0;
    owner.measured = owner.drawn = 0;
    const double t0 = bench::NowSeconds();
    popup.Rebuild(titles, table, exe, nullptr);
    owner.builtAt = bench::NowSeconds();
    SetForegroundWindow(owner.wnd);
    SetTimer(owner.wnd, 1, 30000, nullptr);
    HMENU shown = submenu < 0 ? menu.Handle() : GetSubMenu(menu.Handle(), submenu);
    TrackPopupMenu(shown, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, 0, 0, 0,
                   owner.wnd, nullptr);
    KillTimer(owner.wnd, 1);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    built = owner.builtAt - t0;
    return owner.shownAt ? owner.shownAt - t0 : -1;
  }

  double BareExtraction() {
    const double t0 = bench::NowSeconds();
    for (int i = 0; i < items; ++i) {
      const std::string& path = table.IconFile(i).empty() ? table.Command(i) : table.IconFile(i);
      if (HICON icon = win::ExtractIconAtSize(path, table.IconIndex(i), images.Width()))
        DestroyIcon(icon);
    }
    return bench::NowSeconds() - t0;
  }
};

void Row(const char* what, double seconds, double bare, const char* note = "") {
  std::printf("  %-34s %9.1f ms  %6.3f of bare%s\n", what, seconds * 1000, seconds / bare, note);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (const char* p = argc > 1 ? argv[1] : "100,500,2000,10000"; *p;) {
    sizes.push_back(atoi(p));
    while (*p && *p != ',') ++p;
    if (*p) ++p;
  }
  const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  const int iconSize = argc > 3 ? atoi(argv[3]) : 16;

  wchar_t self[MAX_PATH], temp[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = win::Utf8(temp) + "menu_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryW(win::Wide(folder).c_str(), nullptr);

  WNDCLASSW wc{};
  wc.lpfnWndProc = Owner::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MenuBenchOwner";
  RegisterClassW(&wc);

  std::printf("%d-pixel icons, median of %d rounds; an opening ends when the shown menu goes idle\n",
              iconSize, rounds);
  for (int items : sizes) {
    Bench b(items, folder, win::Utf8(self), iconSize);
    // Fewer rounds of the slow parts for the big menus.
    const int slowRounds = items >= 2000 ? std::min(rounds, 3) : rounds;
    std::vector<double> bare, first, repeated, touched, repeatedBuilt;
    b.BareExtraction();  // the files into the system's cache
    for (int r = 0; r < slowRounds; ++r) bare.push_back(b.BareExtraction());
    int firstDrawn = 0, firstMeasured = 0;
    size_t firstKept = 0;
    for (int r = 0; r < slowRounds; ++r) {
      win::LauncherPopup fresh(b.menu);
      first.push_back(b.Open(fresh));
      firstDrawn = b.owner.drawn;
      firstMeasured = b.owner.measured;
      firstKept = fresh.Icons().Count();
    }
    win::LauncherPopup popup(b.menu);
    b.Open(popup);
    int repeatedMeasured = 0, repeatedDrawn = 0;
    std::vector<double> repeatedHandling, repeatedDrawing;
    for (int r = 0; r < rounds; ++r) {
      repeated.push_back(b.Open(popup));
      repeatedBuilt.push_back(b.built);
      repeatedHandling.push_back(b.owner.handling);
      repeatedDrawing.push_back(b.owner.drawing);
      repeatedMeasured = b.owner.measured;
      repeatedDrawn = b.owner.drawn;
    }
    for (int r = 0; r < rounds; ++r) {
      Touch(b.IconPath(0), r + 1);
      touched.push_back(b.Open(popup));
    }
    const double br = bench::Median(bare);
    std::printf("%d items (%d top level), every icon from a file of its own:\n", items, (items + 9) / 10);
    std::printf("  %-34s %9.1f ms\n", "bare extraction of all icons", br * 1000);
    char note[128];
    std::snprintf(note, sizeof note, "  (%d measured, %d drawn, %zu icons kept)", firstMeasured,
                  firstDrawn, firstKept);
    Row("first opening", bench::Median(first), br, note);
    std::snprintf(note, sizeof note,
                  "  (%d measured, %d drawn; %.1f ms building, %.1f ms in them, %.1f drawing)",
                  repeatedMeasured, repeatedDrawn, bench::Median(repeatedBuilt) * 1000,
                  bench::Median(repeatedHandling) * 1000, bench::Median(repeatedDrawing) * 1000);
    Row("repeated opening", bench::Median(repeated), br, note);
    Row("opening after one file was touched", bench::Median(touched), br);
    {
      // The floor: the same menu without any icons, as the system shows it.
      Bench plain(items, folder, win::Utf8(self), iconSize, false);
      win::LauncherPopup plainPopup(plain.menu);
      std::vector<double> t;
      plain.Open(plainPopup);
      for (int r = 0; r < rounds; ++r) t.push_back(plain.Open(plainPopup));
      Row("the same menu without icons", bench::Median(t), br, "  (repeated opening)");
    }

    // Handles over 100 openings, with one icon file changing at every tenth.
    auto gdi = [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); };
    auto user = [] { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); };
    std::printf("  GDI/USER objects at opening 1, 50, 100:");
    for (int n = 1; n <= 100; ++n) {
      if (n % 10 == 0) Touch(b.IconPath(0), 100 + n);
      b.Open(popup);
      if (n == 1 || n == 50 || n == 100) std::printf(" %lu/%lu", gdi(), user());
    }
    std::printf("; icons kept %zu\n", popup.Icons().Count());

    // Handles over every level opened in turn: the top level, then each of its submenus.
    {
      win::LauncherPopup levels(b.menu);
      const int submenus = GetMenuItemCount(b.menu.Handle());
      size_t most = 0;
      b.Open(levels);
      std::printf("  level by level (%d submenus): GDI/USER objects, icons kept after the top level",
                  submenus);
      std::printf(" %lu/%lu %zu", gdi(), user(), levels.Icons().Count());
      for (int k = 0; k < submenus; ++k) {
        b.Open(levels, k);
        most = std::max(most, levels.Icons().Count());
        if (k == submenus / 2 || k == submenus - 1)
          std::printf(", after submenu %d %lu/%lu %zu", k + 1, gdi(), user(), levels.Icons().Count());
      }
      std::printf("; at most %zu kept (%d icons in the menu)\n", most, items);
    }
    std::fflush(stdout);
  }
  RemoveDirectoryW(win::Wide(folder).c_str());
  return 0;
}
