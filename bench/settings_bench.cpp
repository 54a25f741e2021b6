// Load and save times of the SettingsFile for 1,000, 10,000 and 100,000 items, for files in
// each form: ANSI of ASCII only, ANSI with accented letters (converted through the code
// page), and UTF-8 with the mark (titles and paths in Cyrillic and CJK).
// Then the peak memory of a load for files of empty lines, of short keys and of 100,000
// items, and of an import into a file of many small sections.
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

#include <sys/stat.h>
#include <unistd.h>

#include "branch_file.h"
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

// This process's peak address space and peak resident memory in KB (VmPeak, VmHWM: the
// exec'd image only, unlike the rusage of a child, which keeps the spawning parent's).
struct Peak {
  long spaceKb = -1, residentKb = -1;
  long writtenKb = 0;  // an import: the size of the settings file it writes
};
Peak OwnPeak() {
  Peak p;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      std::sscanf(line, "VmPeak: %ld kB", &p.spaceKb);
      std::sscanf(line, "VmHWM: %ld kB", &p.residentKb);
    }
    std::fclose(f);
  }
  return p;
}

// The peaks of a fresh process that runs LoadSettings on `path`; with `branch`, an import
// of that branch file into `path`.
Peak PeakOfLoad(const char* self, const std::string& path, const std::string& branch = "") {
  std::string command = std::string("'") + self + "' " + (branch.empty() ? "--load" : "--import") +
                        " '" + path + "'" + (branch.empty() ? "" : " '" + branch + "'");
  Peak p;
  if (std::FILE* f = popen(command.c_str(), "r")) {
    if (std::fscanf(f, "%ld %ld %ld", &p.spaceKb, &p.residentKb, &p.writtenKb) < 2) p = Peak{};
    pclose(f);
  }
  return p;
}

void WriteFile(const std::string& path, const std::string& data) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
}

void Print(const char* what, Figure f) {
  std::printf("  %-10s %8.2f ms (cpu %8.2f ms)", what, f.wallMs, f.cpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load") {
    MenuModel model;
    try {
      LoadSettings(argv[2], model, nullptr);
    } catch (const std::exception&) {
    }
    const Peak peak = OwnPeak();
    std::printf("%ld %ld\n", peak.spaceKb, peak.residentKb);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--import") {
    long written = 0;
    try {
      ImportBranch(argv[2], argv[3], [&written](const std::string& from, const std::string&) {
        struct stat st;
        if (stat(from.c_str(), &st) == 0) written = static_cast<long>(st.st_size / 1024);
        return std::remove(from.c_str()) == 0;  // measured up to the write, file kept
      });
    } catch (const std::exception&) {
    }
    const Peak peak = OwnPeak();
    std::printf("%ld %ld %ld\n", peak.spaceKb, peak.residentKb, written);
    return 0;
  }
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

  // Peak memory of a load against the file's size, for shapes that once cost far more
  // than their bytes: address space (what a 32-bit process runs out of) and resident
  // memory, both above the same load of an empty file.
  std::printf("peak memory of a load, above an empty file's load\n");
  WriteFile(path, "");
  const Peak base = PeakOfLoad(argv[0], path);
  struct Shape {
    const char* name;
    std::string text;
  };
  const std::string head = "[Dat]\r\nCnt=1\r\n[0]\r\n";
  Shape shapes[] = {
      {"50 MB of empty lines", std::string(50u << 20, '\n')},
      {"20 MB of short keys (\"a\" LF)", head},
      {"settings of 100,000 items", MakeFile(100000, "")},
      {"import into 20 MB of small sections", "[Dat]\r\nCnt=0\r\n"},
      {"import: a branch of 999,998 items", "[Dat]\r\nCnt=0\r\n"},
  };
  while (shapes[1].text.size() < (20u << 20)) shapes[1].text += "a\n";
  for (int i = 0; shapes[3].text.size() < (20u << 20); ++i) shapes[3].text += "[" + std::to_string(i) + "]\n";
  const std::string branch = std::string(dirTemplate) + "/branch.set";
  for (Shape& shape : shapes) {
    WriteFile(path, shape.text);
    const bool import = &shape >= &shapes[3];
    // The second import: a few bytes that declare nearly as many items as a file may hold,
    // so the peak is set against the file the import writes.
    WriteFile(branch, &shape == &shapes[4] ? "[Dat]\r\nCnt=999998\r\n"
                                          : "[0]\r\nTit=A\r\nArt=1\r\n[Dat]\r\nCnt=1\r\n");
    const Peak p = PeakOfLoad(argv[0], path, import ? branch : "");
    const double mb = static_cast<double>(shape.text.size()) / (1 << 20);
    const double space = (p.spaceKb - base.spaceKb) / 1024.0;
    const double resident = (p.residentKb - base.residentKb) / 1024.0;
    // An import is also set against the file it writes; one into a tiny file only so.
    const double out = p.writtenKb / 1024.0;
    const bool tiny = shape.text.size() < 1024;
    std::printf("  %-36s %6.1f MB %s: address space %7.1f MB (%5.2f x), resident %7.1f MB (%5.2f x)\n",
                shape.name, tiny ? out : mb, tiny ? "written" : "file", space,
                space / (tiny ? out : mb), resident, resident / (tiny ? out : mb));
    if (import && !tiny && out > 0)
      std::printf("  %-36s %6.1f MB written: address space %5.2f x, resident %5.2f x of it\n", "",
                  out, space / out, resident / out);
    shape.text.clear();
    shape.text.shrink_to_fit();
  }
  std::remove(path.c_str());
  std::remove(branch.c_str());
  rmdir(dirTemplate);
  return 0;
}
