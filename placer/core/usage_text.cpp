#include "usage_text.h"

namespace fenstra {
namespace {

std::string JoinLines(const char* const* lines, size_t count) {
  std::string s;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) s += '\r';
    s += lines[i];
  }
  return s;
}

}  // namespace

const std::string& FullUsageText() {
  static const std::string text = [] {
    static const char* const lines[] = {
        "",
        "Options:\t/title:TEXT\t= the window with this text",
        "\t\t   (* and ? as wildcards)",
        "\t/class:NAME\t= the window of this class",
        "\t/exe:NAME.exe\t= a window of this program",
        "\t/wait:SECONDS\t= wait for it, up to 600",
        "\t/print\t\t= report, move nothing",
        "\t/cycle\t\t= again: s2, s5, s3 in turn",
        "\t/save:FILE\t= save the windows' layout",
        "\t/restore:FILE\t= put a saved layout back",
        "",
        "Percent:\t25%  12.5%\t= of the working area",
        "",
        "Exit status:\t0\t= placed or nothing to do",
        "\t1\t= the move was refused",
        "\t2\t= no window matched in time",
        "\t\t  (or some saved window)",
        "\t3\t= command line not understood",
    };
    return UsageText() + '\r' + JoinLines(lines, sizeof lines / sizeof lines[0]);
  }();
  return text;
}

std::string BadCommandLineText(const std::string& word) {
  return "Not understood: " + word + '\r' + FullUsageText();
}

const std::string& UsageText() {
  static const std::string text = [] {
    // Written out field by field so that the tab layout stays visible.
    static const char* const lines[] = {
        "Fenstra " FENSTRA_VERSION_TEXT " - free software by the Larkspan and Fenstra developers",
        "",
        "Changes size and position of the active window.",
        "",
        "Usage:\tFenstra  \"X (Left)\"  \"Y (Top)\"  \"Width\"  \"Height\"  [\"Monitor\"]",
        "",
        "X (Left):\tl\t= left\t\tor pixel from the left",
        "\tc\t= center",
        "\tr\t= right",
        "",
        "Y (Top):\tt\t= top\t\tor pixel from the top",
        "\tc\t= center",
        "\tb\t= bottom",
        "",
        "Width:\ts1\t= 1/1 screen\tor pixel",
        "Height:\ts2\t= 1/2 screen",
        "\ts3\t= 1/3 screen",
        "\ts4\t= 1/4 screen",
        "\ts5\t= 2/3 screen",
        "",
        "Monitor:\t1\t= main monitor",
        "\t2\t= second monitor\tetc.",
        "\tn\t= next monitor",
        "",
        "use:\tx\tfor current position or size",
        "",
        "f.e.:  Fenstra  c  c  x  s2  2\tor:  Fenstra  c  t  1024  768",
    };
    return JoinLines(lines, sizeof lines / sizeof lines[0]);
  }();
  return text;
}

}  // namespace fenstra
