// Import must take any pair of files: the input is a settings text and a branch text,
// split at the first NUL byte (see below for the first two bytes). When the import writes, the result loads, holds the old
// count plus the separator plus the branch's count, keeps the old items as they were, and
// each imported item reads as the branch file alone reads it (kind, the fields written for
// that kind, the rest empty), except for values the INI format itself cannot carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "branch_file.h"
#include "ini_text.h"
#include "larkspan_error.h"
#include "settings_file.h"

namespace {

using larkspan::ItemKind;
using larkspan::MenuModel;

constexpr int32_t kMaxFuzzCount = 2000;  // larger counts only cost time here

// A value read once comes back the same when written and read again; the writer drops a
// NUL, as it documents (no file we read can hold one).
bool Survives(std::string_view v) {
  if (v.find('\0') != std::string_view::npos) return false;
  if (larkspan::TrimIniBlanks(v).size() != v.size()) return false;
  return !(v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]);
}

void Same(const std::string& want, const std::string& got) {
  if (Survives(want) && want != got) abort();
}

bool Load(const std::string& text, MenuModel& m) {
  try {
    larkspan::LoadSettingsText(text, m, nullptr);
    return true;
  } catch (const larkspan::LarkspanError&) {
    return false;
  }
}

std::string WithoutDepth(const std::string& line) {
  return line.substr(static_cast<std::size_t>(larkspan::LineDepth(line)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes may give each text a count up front (bit 0 set: a "Dat" section
  // with the count in the next bits), so that imports that write are found at once.
  std::string settings, branch;
  if (data[0] & 1) settings = "[Dat]\r\nCnt=" + std::to_string((data[0] >> 1) & 7) + "\r\n";
  if (data[1] & 1) branch = "[Dat]\r\nCnt=" + std::to_string((data[1] >> 1) & 15) + "\r\n";
  const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = input.find('\0');
  settings += input.substr(0, split);
  if (split != std::string::npos) branch += input.substr(split + 1);

  const int32_t n = larkspan::IniText(branch).ReadInt("Dat", "Cnt", -1);
  const int32_t count = larkspan::IniText(settings).ReadInt("Dat", "Cnt", -1);
  if (n > kMaxFuzzCount || count > kMaxFuzzCount) return 0;
  const int32_t b = count < 0 ? 0 : count;

  const std::optional<std::string> result = larkspan::ImportBranchText(settings, branch);
  if (!result) {
    if (n >= 0) abort();  // a valid count within the limits always imports
    return 0;
  }
  if (n < 0) abort();

  MenuModel after;
  if (!Load(*result, after)) abort();
  if (after.items.Count() != b + 1 + n) abort();

  // The old items, as a load of the old file gave them.
  MenuModel before;
  if (count >= 0 && Load(settings, before)) {
    for (int32_t i = 0; i < count; ++i) {
      if (before.titles[static_cast<size_t>(i)] != after.titles[static_cast<size_t>(i)]) abort();
      if (before.items.Kind(i) != after.items.Kind(i) ||
          before.items.Command(i) != after.items.Command(i) ||
          before.items.Parameters(i) != after.items.Parameters(i) ||
          before.items.Directory(i) != after.items.Directory(i) ||
          before.items.Window(i) != after.items.Window(i) ||
          before.items.IconFile(i) != after.items.IconFile(i) ||
          before.items.IconIndex(i) != after.items.IconIndex(i))
        abort();
    }
  }

  // The separator, at the top level.
  if (after.items.Kind(b) != ItemKind::Separator ||
      after.titles[static_cast<size_t>(b)] != larkspan::kImportSeparatorTitle)
    abort();

  // The imported items, against the branch file loaded on its own.
  MenuModel source;
  if (!Load(branch, source) || source.items.Count() != n) abort();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t to = b + 1 + i;
    const ItemKind kind = source.items.Kind(i);
    if (after.items.Kind(to) != kind) abort();
    // Depth may be cut back so the file stays loadable; the title itself is kept, but where
    // its depth is cut it is written as the field stores a title (one that begins with "#|"
    // keeps the '#' and drops the '|').
    const std::string title = WithoutDepth(source.titles[static_cast<size_t>(i)]);
    const std::string imported = WithoutDepth(after.titles[static_cast<size_t>(to)]);
    if (imported != larkspan::TitleWithoutDepth(title)) Same(title, imported);
    if (kind == ItemKind::Program) {
      // Quotation marks are stored as '|'; the launch turns them back.
      Same(larkspan::BarsForQuotes(source.items.Command(i)), after.items.Command(to));
      Same(larkspan::BarsForQuotes(source.items.Parameters(i)), after.items.Parameters(to));
      Same(larkspan::BarsForQuotes(source.items.Directory(i)), after.items.Directory(to));
      if (after.items.Window(to) != source.items.Window(i)) abort();
    } else if (!after.items.Command(to).empty() || !after.items.Parameters(to).empty() ||
               !after.items.Directory(to).empty() ||
               after.items.Window(to) != larkspan::WindowMode::Normal) {
      abort();  // nothing of the target section's old keys comes along
    }
    if (kind != ItemKind::Separator) {
      Same(source.items.IconFile(i), after.items.IconFile(to));
      if (after.items.IconIndex(to) != source.items.IconIndex(i)) abort();
    } else if (!after.items.IconFile(to).empty() || after.items.IconIndex(to) != 0) {
      abort();
    }
  }
  return 0;
}
