// Load and save times of the SettingsFile for 1,000, 10,000 and 100,000 items, for files in
// each form: ANSI of ASCII only, ANSI with accented letters (converted through the code
// page), and UTF-8 with the mark (titles and paths in Cyrillic and CJK).
// Targets (10,000 items, natively): load <= 30 ms, save <= 15 ms.
// "text" figures work on the file's text in memory; "file" figures include reading the
// file, or writing it to a temporary file, flushing it to the disk and renaming it.
// Each figure is the median of several runs, as wall time and, in brackets, as the
// process's CPU time, which tells the work apart from waiting on a busy machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "settings_file.h"
#include "text_form.h"

using namespace larkspan;
using Clock = std::chrono::steady_clock;

namespace {

// A menu of submenus holding programs and separators, with realistic field lengths, as UTF-8
// text; `word` goes into every title and path.
std::string MakeFile(int items, const std::string& word) {
  std::string f = "[Dat]\r\nKey=57382\r\nCnt=" + std::to_string(items) + "\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    f += "[" + n + "]\r\n";
    if (i % 10 == 0) {
      f += "Tit=" + word + "Group " + n + "\r\nArt=2\r\nIco=%usb%\\Icons\\group.ico\r\nIdx=3\r\n";
    } else if (i % 10 == 5) {
      f += "Tit=#|--------------------\r\nArt=1\r\n";
    } else {
      f += "Tit=#|" + word + "Program number " + n + "\r\nArt=0\r\nPrg=|%usb%\\Apps\\" + word + "Tool " + n +
           "\\tool.exe|\r\nPar=--open |C:\\Users\\me\\Documents\\file " + n +
           ".txt|\r\nDir=%usb%\\Apps\\Tool " + n + "\r\nWin=0\r\nIco=\r\nIdx=0\r\n";
    }
  }
  return f;
}

struct Figure {
  double wallMs;
  double cpuMs;
};

template <typename F>
Figure Median(int runs, F&& f) {
  std::vector<double> wall, cpu;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    const std::clock_t c0 = std::clock();
    f();
    cpu.push_back(1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return Figure{wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

void Print(const char* what, Figure f) {
  std::printf("  %-10s %8.2f ms (cpu %8.2f ms)", what, f.wallMs, f.cpuMs);
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/settings_bench_XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = std::string(dirTemplate) + "/Larkspan.ini";

  struct Form {
    const char* name;
    std::string word;
  };
  const Form forms[] = {
      {"ANSI, ASCII only", ""},
      {"ANSI, accented", "Caf\xC3\xA9 Na\xC3\xAFve "},
      {"UTF-8 with mark", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3 \xE6\x9D\xB1\xE4\xBA\xAC "},
  };
  const AnsiCodePage& ansi = Latin1CodePage();
  for (int items : {1000, 10000, 100000}) {
    for (const Form& form : forms) {
      const std::string text = MakeFile(items, form.word);
      const int runs = items >= 100000 ? 5 : 15;
      MenuModel model;
      const Figure loadText = Median(runs, [&] { LoadSettingsText(text, model, nullptr); });
      std::string saved;
      const Figure saveText = Median(runs, [&] { saved = SaveSettingsText(model); });
      // The file's form comes from the model: ANSI, upgraded by the first save when needed.
      model.fileForm = TextForm::Ansi;
      const Figure saveFile = Median(runs, [&] { SaveSettings(path, model, RenameReplace, ansi); });
      const Figure loadFile = Median(runs, [&] { LoadSettings(path, model, nullptr, ansi); });
      std::printf("%d items, %s, %zu KB%s\n", items, form.name, text.size() / 1024,
                  saved == text ? "" : " (saved text differs from the generated file)");
      Print("load text", loadText);
      Print("save text", saveText);
      std::printf("\n");
      Print("load file", loadFile);
      Print("save file", saveFile);
      std::printf("\n");
    }
  }
  std::remove(path.c_str());
  rmdir(dirTemplate);
  return 0;
}
