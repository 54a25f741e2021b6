// LoadSettings must take any file: either "Range check error" with an empty model, or a
// model whose three structures agree and which SaveSettings writes and the next load
// reads back the same, blanks at the ends and enclosing quotes included; only a NUL, which
// no file we read can hold, is dropped, as the writer documents: a title then reads as its
// stored form without the NUL does (a tab or "#|" the NUL stood before is depth then).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini_text.h"
#include "larkspan_error.h"
#include "settings_file.h"

namespace {

bool Survives(std::string_view v) { return v.find('\0') == std::string_view::npos; }

std::string WithoutNul(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
  return s;
}

void CheckConsistent(const larkspan::MenuModel& m) {
  const int32_t n = m.items.Count();
  if (static_cast<size_t>(n) != m.titles.size() || m.tree.Count() != n || m.treeUpdating) abort();
  int32_t i = 0;
  for (larkspan::NodeId node : m.tree.ListingOrder())
    if (m.tree.ItemId(node) != i++) abort();
}

void CheckField(const std::string& before, const std::string& after) {
  if (Survives(before) && before != after) abort();
}

// Command, parameters and folder are stored with '|' for '"'; the launch reads both alike.
void CheckLaunchField(const std::string& before, const std::string& after) {
  CheckField(larkspan::BarsForQuotes(before), after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Huge counts are legal but only cost time here; the unit tests and the benchmark
  // cover them.
  if (larkspan::IniText(text).ReadInt("Dat", "Cnt", -1) > 5000) return 0;

  larkspan::MenuModel m;
  int registered = 0;
  try {
    larkspan::LoadSettingsText(text, m, [&](uint16_t) { ++registered; });
  } catch (const larkspan::LarkspanError&) {
    if (m.items.Count() != 0 || !m.titles.empty() || m.tree.Count() != 0 || registered) abort();
    return 0;
  }
  if (registered != 1) abort();
  CheckConsistent(m);

  const std::string saved = larkspan::SaveSettingsText(m);
  larkspan::MenuModel again;
  larkspan::LoadSettingsText(saved, again, nullptr);
  CheckConsistent(again);
  if (again.items.Count() != m.items.Count() || again.hotKey != m.hotKey) abort();

  // Every title keeps its depth; its text as the title field would keep it. One holding a
  // NUL comes back as its stored form without it reads.
  auto lines = m.tree.TextLines();
  for (auto& line : lines) {
    const std::string stored = larkspan::StoredTitle(line);
    if (!Survives(stored)) {
      line = larkspan::TitleFromStored(WithoutNul(stored));
      continue;
    }
    const auto depth = static_cast<size_t>(larkspan::LineDepth(line));
    line = line.substr(0, depth) + larkspan::TitleWithoutDepth(line.substr(depth));
  }
  if (again.titles != lines) abort();

  for (int32_t id = 0; id < m.items.Count(); ++id) {
    const auto kind = m.items.Kind(id);
    if (kind != again.items.Kind(id)) abort();
    if (kind == larkspan::ItemKind::Program) {
      if (m.items.Window(id) != again.items.Window(id)) abort();
      CheckLaunchField(m.items.Command(id), again.items.Command(id));
      CheckLaunchField(m.items.Parameters(id), again.items.Parameters(id));
      CheckLaunchField(m.items.Directory(id), again.items.Directory(id));
    }
    if (kind != larkspan::ItemKind::Separator) {
      if (m.items.IconIndex(id) != again.items.IconIndex(id)) abort();
      CheckField(m.items.IconFile(id), again.items.IconFile(id));
    }
  }
  return 0;
}
