// e2e_fenstra_expect OUTFILE: writes the bytes Fenstra's usage box must show, for the scenario
// to compare with what it reads back from the box.
#include <cstdio>

#include "usage_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: e2e_fenstra_expect OUTFILE\n");
    return 2;
  }
  const std::string& text = fenstra::UsageText();
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
