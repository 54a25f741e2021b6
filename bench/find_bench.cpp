// The Find box's cost on three menus: 10,000 items under a few submenus, 100,000 items, and a
// deep file of five chains of 1,000 nested submenus. For each: building the menu and the
// find list when the box opens (time, memory held afterwards, peak while opening) and the
// match per keystroke of a few typed texts, with the grey place text of the rows shown.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "item_finder.h"
#include "launcher_menu.h"
#include "menu_model.h"
#include "text_fold.h"

using namespace larkspan;
using Clock = std::chrono::steady_clock;

namespace {

std::atomic<long long> liveBytes{0}, peakBytes{0};

void Count(long long delta) {
  const long long now = liveBytes += delta;
  long long peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Count(static_cast<long long>(malloc_usable_size(p)));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  Count(-static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Mb(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

const char* kWords[] = {"Editor", "Café", "Notes", "Remote", "Ελληνικά", "Блокнот",
                        "Terminal", "Crème", "Shell", "Проводник", "Γράμματα", "Paint"};

std::string Title(int i) {
  return std::string(kWords[i % 12]) + " " + kWords[(i / 12) % 12] + " " + std::to_string(i);
}

// `items` lines, one in ten a submenu holding the nine after it.
void Flat(int items, TitleList& titles, MenuItemTable& table) {
  table.Reset(items);
  for (int i = 0; i < items; ++i) {
    std::string title = Title(i);
    if (i % 10 == 0) {
      table.Kind(i) = ItemKind::Submenu;
    } else {
      title = "\t" + title;
      table.Command(i) = "C:\\Programs\\App" + std::to_string(i) + "\\app.exe";
    }
    titles.push_back(title);
  }
}

// Five chains, each level a submenu and two command items inside it.
void Deep(TitleList& titles, MenuItemTable& table) {
  const int chains = 5, depth = 1000;
  table.Reset(chains * depth * 3);
  int i = 0;
  for (int c = 0; c < chains; ++c) {
    for (int d = 0; d < depth; ++d) {
      titles.push_back(std::string(static_cast<std::size_t>(d), '\t') + "Level " + Title(i));
      table.Kind(i++) = ItemKind::Submenu;
      for (int k = 0; k < 2; ++k) {
        titles.push_back(std::string(static_cast<std::size_t>(d) + 1, '\t') + Title(i));
        table.Command(i) = "C:\\Programs\\App" + std::to_string(i) + "\\app.exe";
        ++i;
      }
    }
  }
}

void Run(const char* name, const TitleList& titles, const MenuItemTable& table,
         const TextFolder& folder) {
  std::size_t fileBytes = 0;
  for (const std::string& t : titles) fileBytes += t.size() + 2;

  std::vector<double> builds, opens;
  long long held = 0, peak = 0;
  for (int round = 0; round < 3; ++round) {
    const long long before = liveBytes;
    peakBytes = before;
    auto t0 = Clock::now();
    const LauncherMenu menu = BuildLauncherMenu(titles, table, "C:\\Larkspan\\Larkspan.exe");
    auto t1 = Clock::now();
    ItemFinder finder(FindEntries(menu), folder);
    auto t2 = Clock::now();
    builds.push_back(Ms(t1 - t0));
    opens.push_back(Ms(t2 - t1));
    peak = peakBytes - before;
    held = liveBytes - before;  // the menu and the finder, as while the box is open
  }
  const LauncherMenu menu = BuildLauncherMenu(titles, table, "C:\\Larkspan\\Larkspan.exe");
  long long beforeFinder = liveBytes;
  ItemFinder finder(FindEntries(menu), folder);
  const long long finderBytes = liveBytes - beforeFinder;

  const char* texts[] = {"note", "cafe rem", "блок", "γραμ", "xyz", "e"};
  std::vector<double> keystrokes;
  std::size_t matches = 0, placeChars = 0;
  for (int round = 0; round < 3; ++round) {
    for (const char* text : texts) {
      std::string typed;
      for (const char* p = text; *p; ++p) {
        typed += *p;
        // Whole characters only, as the edit field holds them.
        if ((static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) continue;
        auto t0 = Clock::now();
        const std::vector<int32_t> found = finder.Find(typed);
        for (std::size_t r = 0; r < found.size() && r < 12; ++r)
          placeChars += finder.Place(found[r]).size();
        keystrokes.push_back(Ms(Clock::now() - t0));
        matches += found.size();
      }
    }
  }
  std::sort(builds.begin(), builds.end());
  std::sort(opens.begin(), opens.end());
  std::sort(keystrokes.begin(), keystrokes.end());
  std::printf("%s: %zu lines (%.1f MB as a file), %zu command items\n", name, titles.size(),
              Mb(static_cast<long long>(fileBytes)), finder.Entries().size());
  std::printf("  open: build the menu %.1f ms, find list and folding %.1f ms (medians)\n",
              builds[builds.size() / 2], opens[opens.size() / 2]);
  std::printf("  memory: finder %.1f MB, menu and finder %.1f MB, peak while opening %.1f MB\n",
              Mb(finderBytes), Mb(held), Mb(peak));
  std::printf("  keystroke with the shown rows' places (%zu): median %.3f ms, slowest %.3f ms\n",
              keystrokes.size(), keystrokes[keystrokes.size() / 2], keystrokes.back());
  std::printf("  (%zu matches, %zu characters of place text in all)\n", matches, placeChars);
}

}  // namespace

int main() {
  const TextFolder folder;
  for (int items : {10000, 100000}) {
    TitleList titles;
    MenuItemTable table;
    Flat(items, titles, table);
    Run(items == 10000 ? "10,000 items" : "100,000 items", titles, table, folder);
  }
  TitleList titles;
  MenuItemTable table;
  Deep(titles, table);
  Run("five chains 1,000 submenus deep", titles, table, folder);
  return 0;
}
