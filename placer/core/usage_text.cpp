#include "usage_text.h"

namespace fenstra {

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
    std::string s;
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
      if (i > 0) s += '\r';
      s += lines[i];
    }
    return s;
  }();
  return text;
}

}  // namespace fenstra
