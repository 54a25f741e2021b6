#include "layout_file.h"

#include <cerrno>
#include <cstdlib>

#include "ascii.h"

namespace fenstra {
namespace {

constexpr const char* kHeader =
    "# Fenstra layout. Rectangles are left top width height in physical screen pixels. A window's\r\n"
    "# frame is its visible frame in the normal state, also when it is maximized or minimized;\r\n"
    "# its monitor is the number of a [monitor] section, counted from 1. Windows are listed from\r\n"
    "# the top of the Z-order down; state is normal, maximized or minimized.\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF.
bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; min = 0x10000; }
    else return false;
    for (size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

bool ReadInt(const std::string& word, int32_t& out) {
  if (word.empty() || word.size() > 11) return false;
  size_t i = word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  int64_t v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = v * 10 + (word[i] - '0');
  }
  if (word[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Four whole numbers parted by blanks; a width or height below 0 is no rectangle.
bool ReadBox(const std::string& value, Box& box) {
  int32_t v[4];
  size_t pos = 0, count = 0;
  while (pos < value.size()) {
    while (pos < value.size() && IsBlank(value[pos])) ++pos;
    if (pos == value.size()) break;
    size_t end = pos;
    while (end < value.size() && !IsBlank(value[end])) ++end;
    if (count == 4 || !ReadInt(value.substr(pos, end - pos), v[count])) return false;
    ++count;
    pos = end;
  }
  if (count != 4 || v[2] < 0 || v[3] < 0) return false;
  box = {v[0], v[1], v[2], v[3]};
  return true;
}

// One section as it is read: which keys it had, and the line of its header.
struct Section {
  enum Kind { none, monitor, window } kind = none;
  size_t line = 0;
  std::vector<std::string> seen;
  bool has(const char* key) const {
    for (const auto& k : seen)
      if (k == key) return true;
    return false;
  }
};

// A value that begins or ends with a blank, or begins with a quote, is written in quotes, so
// that an editor's trimming cannot change it; the reader takes one pair of quotes away.
std::string QuotedIfNeeded(const std::string& text) {
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '"'))
    return '"' + text + '"';
  return text;
}

std::string Unquoted(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

}  // namespace

const char* StateName(WindowState state) {
  switch (state) {
    case WindowState::maximized: return "maximized";
    case WindowState::minimized: return "minimized";
    default: return "normal";
  }
}

std::string LayoutErrorText(const std::string& file, const LayoutError& error) {
  return "Cannot read the layout " + file + "\r" +
         (error.line ? "line " + std::to_string(error.line) + ": " : std::string()) + error.message;
}

std::string OneLineText(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

std::string LayoutText(const Layout& layout) {
  std::string s = kHeader;
  auto line = [&](const std::string& key, const std::string& value) { s += key + " = " + value + "\r\n"; };
  for (const SavedMonitor& m : layout.monitors) {
    s += "\r\n[monitor]\r\n";
    line("device", QuotedIfNeeded(OneLineText(m.device)));
    line("rectangle", BoxWords(m.monitor));
    line("working area", BoxWords(m.work));
    line("dpi", std::to_string(m.dpi));
    line("primary", m.primary ? "yes" : "no");
  }
  for (const SavedWindow& w : layout.windows) {
    s += "\r\n[window]\r\n";
    line("program", QuotedIfNeeded(OneLineText(w.program)));
    line("class", QuotedIfNeeded(OneLineText(w.className)));
    line("title", QuotedIfNeeded(OneLineText(w.title)));
    line("state", StateName(w.state));
    line("frame", BoxWords(w.frame));
    line("monitor", std::to_string(w.monitor + 1));
  }
  return s;
}

bool ReadLayout(const std::string& text, Layout& layout, LayoutError& error) {
  layout = Layout{};
  Section section;
  auto fail = [&](size_t line, const std::string& message) {
    error = {line, message};
    return false;
  };
  // A section is whole once the next one starts or the text ends.
  auto finish = [&]() {
    const char* required[3] = {nullptr, nullptr, nullptr};
    if (section.kind == Section::monitor) {
      required[0] = "rectangle";
      required[1] = "working area";
    } else if (section.kind == Section::window) {
      required[0] = "program";
      required[1] = "class";
      required[2] = "frame";
    }
    for (const char* key : required)
      if (key && !section.has(key))
        return fail(section.line, std::string("the section has no \"") + key + "\"");
    if (section.kind == Section::window && !section.has("monitor"))
      return fail(section.line, "the section has no \"monitor\"");
    return true;
  };

  std::vector<size_t> monitorLines;  // of each window, where its monitor is named
  size_t pos = 0, number = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!IsUtf8(raw)) return fail(number, "the line is not UTF-8 text");
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      if (!finish()) return false;
      const std::string name = AsciiLowered(line);
      section = Section{};
      section.line = number;
      if (name == "[monitor]") {
        section.kind = Section::monitor;
        layout.monitors.emplace_back();
      } else if (name == "[window]") {
        section.kind = Section::window;
        layout.windows.emplace_back();
        monitorLines.push_back(number);
      } else {
        return fail(number, "unknown section " + line + " (expected [monitor] or [window])");
      }
      continue;
    }
    const size_t eq = raw.find('=');
    if (eq == std::string::npos) return fail(number, "expected \"name = value\"");
    const std::string key = AsciiLowered(Trim(raw.substr(0, eq)));
    // Read as the writer writes and live windows are compared: a tab inside a value is a blank.
    const std::string word = Trim(OneLineText(raw.substr(eq + 1)));
    if (section.kind == Section::none) return fail(number, "\"" + key + "\" before the first [monitor] or [window]");
    if (section.has(key.c_str())) return fail(number, "\"" + key + "\" a second time in this section");
    section.seen.push_back(key);
    bool good = true;
    if (section.kind == Section::monitor) {
      SavedMonitor& m = layout.monitors.back();
      if (key == "device") {
        m.device = Unquoted(word);
      } else if (key == "rectangle") {
        good = ReadBox(word, m.monitor);
      } else if (key == "working area") {
        good = ReadBox(word, m.work);
      } else if (key == "dpi") {
        int32_t dpi = 0;
        good = ReadInt(word, dpi) && dpi > 0;
        m.dpi = static_cast<uint32_t>(dpi);
      } else if (key == "primary") {
        const std::string yes = AsciiLowered(word);
        good = yes == "yes" || yes == "no";
        m.primary = yes == "yes";
      } else {
        return fail(number, "unknown name \"" + key + "\" in a [monitor] section");
      }
    } else {
      SavedWindow& w = layout.windows.back();
      if (key == "program") {
        w.program = Unquoted(word);
      } else if (key == "class") {
        w.className = Unquoted(word);
        good = !w.className.empty();
      } else if (key == "title") {
        w.title = Unquoted(word);
      } else if (key == "state") {
        const std::string state = AsciiLowered(word);
        if (state == "normal") w.state = WindowState::normal;
        else if (state == "maximized") w.state = WindowState::maximized;
        else if (state == "minimized") w.state = WindowState::minimized;
        else good = false;
      } else if (key == "frame") {
        good = ReadBox(word, w.frame);
      } else if (key == "monitor") {
        int32_t n = 0;
        good = ReadInt(word, n) && n >= 1;
        w.monitor = good ? static_cast<size_t>(n - 1) : 0;
        monitorLines.back() = number;
      } else {
        return fail(number, "unknown name \"" + key + "\" in a [window] section");
      }
    }
    if (!good) return fail(number, "\"" + key + "\" cannot be \"" + word + "\"");
  }
  if (!finish()) return false;
  // Monitors may follow the windows in a hand-edited file: numbers are checked at the end.
  for (size_t i = 0; i < layout.windows.size(); ++i)
    if (layout.windows[i].monitor >= layout.monitors.size())
      return fail(monitorLines[i], "there is no monitor " + std::to_string(layout.windows[i].monitor + 1));
  return true;
}

}  // namespace fenstra
