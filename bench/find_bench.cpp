// Matching a menu of 10,000 items (titles in Latin with accents, Greek and Cyrillic, nested
// under submenus) against each keystroke of a few typed texts, as the Find box does.
// Target: at most 2 ms per keystroke. Also the time to fold the titles when the box opens.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "item_finder.h"
#include "launcher_menu.h"
#include "menu_model.h"
#include "text_fold.h"

using namespace larkspan;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

LauncherMenu MakeMenu(int items) {
  static const char* words[] = {"Editor", "Café", "Notes", "Remote", "Ελληνικά", "Блокнот",
                                "Terminal", "Crème", "Shell", "Проводник", "Γράμματα", "Paint"};
  TitleList titles;
  MenuItemTable table;
  table.Reset(items);
  for (int i = 0; i < items; ++i) {
    std::string title = std::string(words[i % 12]) + " " + words[(i / 12) % 12] + " " +
                        std::to_string(i);
    if (i % 10 == 0) {
      table.Kind(i) = ItemKind::Submenu;
    } else {
      title = "\t" + title;
      table.Command(i) = "C:\\Programs\\App" + std::to_string(i) + "\\app.exe";
    }
    titles.push_back(title);
  }
  return BuildLauncherMenu(titles, table, "C:\\Larkspan\\Larkspan.exe");
}

}  // namespace

int main() {
  const int kItems = 10000;
  const LauncherMenu menu = MakeMenu(kItems);
  const TextFolder folder;

  std::vector<double> opens;
  for (int round = 0; round < 5; ++round) {
    auto t0 = Clock::now();
    ItemFinder finder(FindEntries(menu), folder);
    opens.push_back(Ms(Clock::now() - t0));
  }
  ItemFinder finder(FindEntries(menu), folder);

  const char* texts[] = {"note", "cafe rem", "блок", "γραμ", "xyz", "e"};
  std::vector<double> keystrokes;
  size_t matches = 0;
  for (int round = 0; round < 5; ++round) {
    for (const char* text : texts) {
      std::string typed;
      for (const char* p = text; *p; ++p) {
        typed += *p;
        // Whole characters only, as the edit field holds them.
        if ((static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) continue;
        auto t0 = Clock::now();
        matches += finder.Find(typed).size();
        keystrokes.push_back(Ms(Clock::now() - t0));
      }
    }
  }
  std::sort(opens.begin(), opens.end());
  std::sort(keystrokes.begin(), keystrokes.end());
  std::printf("items: %d (%zu command items)\n", kItems, finder.Entries().size());
  std::printf("fold titles when the box opens: median %.2f ms\n", opens[opens.size() / 2]);
  std::printf("match per keystroke (%zu keystrokes): median %.3f ms, slowest %.3f ms"
              " (target <= 2 ms)\n",
              keystrokes.size(), keystrokes[keystrokes.size() / 2], keystrokes.back());
  std::printf("(%zu matches in all)\n", matches);
  return 0;
}
