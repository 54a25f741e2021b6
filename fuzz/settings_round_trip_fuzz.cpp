// Any bytes as a settings file: loaded, saved in the form they were read in, loaded again.
// The second load has the same shape, kinds and launches as the first, and saving it gives
// the same bytes again. Bytes that are no text in a form we read are never saved over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ini_text.h"
#include "larkspan_error.h"
#include "launch_request.h"
#include "settings_file.h"
#include "text_form.h"

namespace {

using namespace larkspan;

constexpr const char* kExe = "E:\\Tools\\Larkspan.exe";
constexpr const char* kPath = "E:\\Tools\\Larkspan.ini";

// Everything a user sees of an item: its line (depth and title), kind, icon and launch.
std::string Described(const MenuModel& m, int32_t i) {
  std::string out = m.titles[static_cast<size_t>(i)];
  out += '\x01';
  out += std::to_string(static_cast<int>(m.items.Kind(i)));
  if (m.items.Kind(i) != ItemKind::Separator)
    out += '\x01' + m.items.IconFile(i) + '\x01' + std::to_string(m.items.IconIndex(i));
  if (m.items.Kind(i) == ItemKind::Program) {
    if (auto r = MakeLaunchRequest(m.items, i, kExe))
      out += '\x01' + r->file + '\x01' + r->parameters + '\x01' + r->directory.value_or("\x02") +
             '\x01' + std::to_string(r->showCommand);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const AnsiCodePage& ansi = Latin1CodePage();
  // Huge counts are legal but only cost time here.
  if (IniText(DecodeText(bytes, ansi).text).ReadInt("Dat", "Cnt", -1) > 2000) return 0;

  MenuModel first;
  try {
    LoadSettingsBytes(bytes, kPath, first, nullptr, ansi);
  } catch (const LarkspanError&) {
    if (first.items.Count() != 0 || first.tree.Count() != 0) abort();
    if (first.unreadFile) {
      bool replaced = false;
      try {
        SaveSettings(kPath, first, [&](const std::string&, const std::string&) {
          return replaced = true;
        }, ansi);
        abort();
      } catch (const LarkspanError&) {
      }
      if (replaced) abort();
    }
    return 0;  // "Range check error": the empty menu is what OK writes
  }
  if (first.unreadFile) abort();

  const std::string saved = SaveSettingsBytes(first, ansi);
  MenuModel again;
  LoadSettingsBytes(saved, kPath, again, nullptr, ansi);  // must not throw
  if (again.items.Count() != first.items.Count() || again.hotKey != first.hotKey) abort();
  // The tree as the window shows it, each title as the title field keeps it (no "#|" at
  // its start: that only a hand-edited file can hold).
  first.titles = first.tree.TextLines();
  for (std::string& line : first.titles) {
    const auto depth = static_cast<size_t>(LineDepth(line));
    line = line.substr(0, depth) + TitleWithoutDepth(line.substr(depth));
  }
  for (int32_t i = 0; i < first.items.Count(); ++i)
    if (Described(again, i) != Described(first, i)) abort();
  if (SaveSettingsBytes(again, ansi) != saved) abort();
  return 0;
}
