// Time of one launcher menu rebuild for 500 items with icons, against the bare icon
// extraction it cannot avoid, at one icon size (16 pixels unless told: 20, 24 and 32 are the
// small-icon sizes at 120, 144 and 192 DPI). Prints figures; asserts nothing.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "display_scale.h"
#include "launcher_popup.h"

using namespace larkspan;

namespace {

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  const int items = argc > 1 ? atoi(argv[1]) : 500;
  const int rounds = argc > 2 ? atoi(argv[2]) : 10;
  const int size = argc > 3 ? atoi(argv[3]) : 16;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::vector<std::string> sources = {"C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe",
                                            "C:\\windows\\explorer.exe", "C:\\windows\\system32\\shell32.dll",
                                            self};
  TitleList titles;
  MenuItemTable table;
  table.Reset(items);
  for (int i = 0; i < items; ++i) {
    // Every tenth item opens a submenu of the next nine.
    titles.push_back((i % 10 ? "\t" : "") + std::string("Item ") + std::to_string(i));
    table.Kind(i) = i % 10 ? ItemKind::Program : ItemKind::Submenu;
    table.Command(i) = sources[static_cast<size_t>(i) % sources.size()];
    table.IconFile(i) = i % 10 ? "" : sources[static_cast<size_t>(i / 10) % sources.size()];
    table.IconIndex(i) = static_cast<uint8_t>(i % 3);
  }
  win::ImageList images(size, size);
  for (int i = 0; i < win::kFixedImages; ++i) images.Add(CopyIcon(LoadIcon(nullptr, IDI_APPLICATION)));
  win::PopupMenu menu(100, images);

  auto bareExtraction = [&] {
    for (int i = 0; i < items; ++i) {
      const std::string& path = table.IconFile(i).empty() ? table.Command(i) : table.IconFile(i);
      if (HICON small = win::ExtractIconAtSize(path, table.IconIndex(i), size)) DestroyIcon(small);
    }
  };
  win::RebuildLauncherPopup(menu, titles, table, self, nullptr);  // warm the file cache
  // Interleaved rounds and medians, so that load on the machine hits both alike.
  std::vector<double> rebuild, bare;
  for (int r = 0; r < rounds; ++r) {
    double t0 = Now();
    win::RebuildLauncherPopup(menu, titles, table, self, nullptr);
    rebuild.push_back(Now() - t0);
    t0 = Now();
    bareExtraction();
    bare.push_back(Now() - t0);
  }
  std::sort(rebuild.begin(), rebuild.end());
  std::sort(bare.begin(), bare.end());
  double rb = rebuild[rebuild.size() / 2], br = bare[bare.size() / 2];
  std::printf("menu rebuild, %d items with %d-pixel icons: %.1f ms per opening (median of %d; %d images)\n",
              items, size, rb * 1000, rounds, images.Count());
  std::printf("bare extraction of the same icons at that size: %.1f ms\n", br * 1000);
  std::printf("ratio rebuild / bare extraction: %.2f\n", rb / br);
  return 0;
}
