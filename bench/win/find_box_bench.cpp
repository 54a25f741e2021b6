// The Find box opening for menus of 100, 10,000 and 100,000 items (every tenth a submenu of
// the next nine), with few matches (1 in 100 titles) and with many (every command item):
// what Larkspan does from the letter typed into the menu to the box drawn on the screen. The
// box's own part (from Open to the box and its visible rows drawn) is set against the same
// figure at 100 items, and against a plain owner-drawn list filled the usual way, one string
// per match, for the same matches. Prints figures; asserts nothing.
//
//   find_box_bench.exe [ROUNDS]   median of ROUNDS openings (7 unless told)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "find_box.h"
#include "item_finder.h"
#include "launcher_menu.h"
#include "menu_model.h"
#include "wide_text.h"

using namespace larkspan;

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct Menu {
  TitleList titles;
  MenuItemTable table;
};

// Every command title holds an "e"; one title in 100 also "Zephyr".
Menu MakeMenu(int items) {
  static const char* words[] = {"Editor", "Notes", "Remote", "Terminal", "Shell", "Sketch"};
  Menu m;
  m.table.Reset(items);
  for (int i = 0; i < items; ++i) {
    std::string title = std::string(words[i % 6]) + (i % 100 == 1 ? " Zephyr " : " ") +
                        std::to_string(i);
    if (i % 10 == 0) {
      m.table.Kind(i) = ItemKind::Submenu;
      title = "Group " + std::to_string(i);
    } else {
      title = "#|" + title;
      m.table.Command(i) = "C:\\Programs\\App" + std::to_string(i) + "\\app.exe";
    }
    m.titles.push_back(title);
  }
  return m;
}

// A popup with an owner-drawn list of strings, filled one string per match.
struct StringList {
  HWND popup = nullptr, list = nullptr;
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DRAWITEM) {
      auto& dis = *reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      wchar_t text[512] = L"";
      if (static_cast<int>(dis.itemID) >= 0) SendMessageW(dis.hwndItem, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(text));
      FillRect(dis.hDC, &dis.rcItem, GetSysColorBrush(COLOR_WINDOW));
      DrawTextW(dis.hDC, text, -1, &dis.rcItem, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
      return TRUE;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
  StringList() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchStringList";
    RegisterClassW(&wc);
    popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_BORDER,
                            100, 100, 420, 300, nullptr, nullptr, wc.hInstance, nullptr);
    list = CreateWindowExW(0, L"LISTBOX", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                               LBS_NOINTEGRALHEIGHT,
                           0, 0, 420, 300, popup, nullptr, wc.hInstance, nullptr);
  }
  // From the first string to the list drawn.
  double Fill(const ItemFinder& finder, const std::vector<int32_t>& matches) {
    const double t0 = bench::NowMs();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SendMessageW(list, LB_INITSTORAGE, matches.size(), static_cast<LPARAM>(matches.size() * 32));
    for (int32_t n : matches)
      SendMessageW(list, LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(win::Wide(finder.Entries()[static_cast<size_t>(n)].title).c_str()));
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ShowWindow(popup, SW_SHOWNA);
    RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double t = bench::NowMs() - t0;
    ShowWindow(popup, SW_HIDE);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    return t;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  win::MenuIcons icons;
  win::FindBox box(GetModuleHandleW(nullptr), icons);
  StringList strings;
  const TextFolder folder;
  const POINT at{600, 200};

  std::printf("Find box opening, median of %d (ms): entries = the menu's description and the\n"
              "command items; box = Open to the box drawn; strings = the same matches added one\n"
              "by one to an owner-drawn list of strings, to the list drawn\n\n", rounds);
  std::printf("| items | typed | matches | entries | box | letter to box | strings | box / box at 100 |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  double boxAt100[2] = {0, 0};
  for (int items : {100, 10000, 100000}) {
    const Menu m = MakeMenu(items);
    const char* typed[] = {"zephyr", "e"};
    for (int kind = 0; kind < 2; ++kind) {
      std::vector<double> entryTimes, boxTimes, totals, stringTimes;
      size_t matches = 0;
      for (int r = 0; r < rounds; ++r) {
        Pump();
        const double t0 = bench::NowMs();
        LauncherMenu menu = BuildLauncherMenu(m.titles, m.table, "C:\\Larkspan\\Larkspan.exe");
        FindList entries = FindEntries(menu);
        const double t1 = bench::NowMs();
        box.Open(at, std::move(entries), typed[kind]);
        RedrawWindow(box.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double t2 = bench::NowMs();
        entryTimes.push_back(t1 - t0);
        boxTimes.push_back(t2 - t1);
        totals.push_back(t2 - t0);
        SendMessageW(box.Handle(), WM_CLOSE, 0, 0);
        Pump();
        // The plain list gets the same matches.
        ItemFinder finder(FindEntries(menu), folder);
        const std::vector<int32_t> found = finder.Find(typed[kind]);
        matches = found.size();
        if (items <= 10000 || r == 0) stringTimes.push_back(strings.Fill(finder, found));
      }
      const double b = bench::Median(boxTimes);
      if (items == 100) boxAt100[kind] = b;
      std::printf("| %d | %s | %zu | %.1f | %.1f | %.1f | %.1f | %.2f |\n", items, typed[kind], matches,
                  bench::Median(entryTimes), b, bench::Median(totals), bench::Median(stringTimes), b / boxAt100[kind]);
    }
  }
  return 0;
}
