// e2e_fenstra_expect OUTFILE [WORD]: writes the bytes Fenstra's usage box must show (with WORD:
// the box for a command line that did not parse at WORD), for the scenario to compare with
// what it reads back from the box.
#include <cstdio>

#include "usage_text.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: e2e_fenstra_expect OUTFILE [WORD]\n");
    return 2;
  }
  const std::string text = argc == 3 ? fenstra::BadCommandLineText(argv[2]) : fenstra::UsageText();
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
