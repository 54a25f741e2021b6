#include "branch_file.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "ini_edit.h"
#include "ini_text.h"
#include "larkspan_error.h"

namespace larkspan {

namespace {

constexpr std::string_view kDat = "Dat";

std::string SectionName(int64_t i) { return std::to_string(i); }

// The stored title with its depth (as the load reads it) cut to at most one level below the
// item before it (`previous`, -1 for the first item), which then becomes this item's depth.
std::string ClampStoredDepth(std::string title, int32_t& previous) {
  // Depth as the load reads it: the leading "#|" marks, then the tabs behind them.
  const std::string line = TitleFromStored(title);
  const int32_t depth = LineDepth(line);
  const int32_t kept = ClampDepth(depth, previous);
  previous = kept;
  if (kept == depth) return title;
  std::string out;
  for (int32_t d = 0; d < kept; ++d) out += "#|";
  out += TitleWithoutDepth(std::string_view(line).substr(static_cast<std::size_t>(depth)));
  return out;
}

// A missing file reads as empty; false when the file is there but cannot be read.
bool ReadUnlessMissing(const std::string& path, std::string& out) {
  if (ReadWholeFile(path, out)) return true;
  out.clear();
  errno = 0;
  if (std::FILE* f = OpenFile(path, "rb")) {
    std::fclose(f);
    return false;
  }
  return errno == ENOENT;
}

}  // namespace

std::string ExeFolder(std::string_view exePath) {
  const std::size_t sep = exePath.find_last_of("\\/");
  if (sep == std::string_view::npos) return std::string();
  if (sep == 0 || exePath[sep - 1] == ':') return std::string(exePath.substr(0, sep + 1));
  return std::string(exePath.substr(0, sep));
}

std::string ExportBranchText(const MenuModel& model, int32_t first) {
  const TitleList& titles = model.titles;
  const std::vector<NodeId> order = model.tree.ListingOrder();
  const std::size_t count = titles.size() < order.size() ? titles.size() : order.size();
  if (first < 0 || static_cast<std::size_t>(first) >= count)
    throw LarkspanError(kRangeCheckError);

  const auto r = static_cast<std::size_t>(first);
  const std::string& head = titles[r];
  const int32_t d0 = LineDepth(head);
  const auto leading = static_cast<std::size_t>(d0);

  IniWriter w;
  int32_t written = 0;
  for (std::size_t i = r; i < count; ++i) {
    const std::string& line = titles[i];
    if (i > r && LineDepth(line) <= d0) break;
    std::size_t cut = 0;
    while (cut < leading && cut < line.size() && line[cut] == '\t') ++cut;
    const int32_t id = model.tree.ItemId(order[i]);
    const ItemKind kind = model.items.Kind(id);
    w.BeginSection(SectionName(written++));
    w.WriteString("Tit", StoredTitle(std::string_view(line).substr(cut)));
    w.WriteInt("Art", static_cast<uint8_t>(kind));
    if (kind == ItemKind::Program) {
      w.WriteString("Prg", BarsForQuotes(model.items.Command(id)));
      w.WriteString("Par", BarsForQuotes(model.items.Parameters(id)));
      w.WriteString("Dir", BarsForQuotes(model.items.Directory(id)));
      w.WriteInt("Win", static_cast<uint8_t>(model.items.Window(id)));
    }
    if (kind != ItemKind::Separator) {
      w.WriteString("Ico", model.items.IconFile(id));
      w.WriteInt("Idx", model.items.IconIndex(id));
    }
  }
  w.BeginSection(kDat);
  w.WriteInt("Cnt", written);
  return w.TakeText();
}

void ExportBranch(const std::string& path, const MenuModel& model, int32_t first,
                  const ReplaceFileFn& replace, const AnsiCodePage& ansi) {
  WriteFileAtomically(path, EncodeText(ExportBranchText(model, first), TextForm::Ansi, ansi),
                      replace);
}

std::optional<std::string> ImportBranchText(std::string_view settingsText,
                                            std::string_view branchText) {
  const IniText source{std::string(branchText)};
  const int32_t n = source.ReadInt(kDat, "Cnt", -1);
  if (n < 0 || n > kMaxItemCount) return std::nullopt;
  IniEdit target(settingsText);
  // Only the first section of a name is ever read, so its own text reads the same.
  int64_t b = IniText{std::string(target.SectionText(kDat))}.ReadInt(kDat, "Cnt", -1);
  if (b < 0) b = 0;  // no count: no items that could be kept
  if (b + 1 + n > kMaxItemCount) return std::nullopt;

  // Sections past the count may hold keys of a hand-edited file; none of them may
  // become part of an imported item, so each target section is written whole.
  const std::size_t separator = target.OpenSection(SectionName(b), true);
  target.WriteString(separator, "Tit", kImportSeparatorTitle);
  target.WriteInt(separator, "Art", static_cast<int>(ItemKind::Separator));
  int32_t depth = -1;
  for (int32_t i = 0; i < n; ++i) {
    const IniText::Section from = source.FindSection(SectionName(i));
    const std::size_t to = target.OpenSection(SectionName(b + 1 + i), true);
    // Numbers go over as read, unchecked; the kind that decides the keys is the one
    // LoadSettings will see: the low 8 bits.
    const int32_t art = source.ReadInt(from, "Art", 0);
    const auto kind = static_cast<ItemKind>(static_cast<uint8_t>(static_cast<uint32_t>(art) & 0xFFu));
    target.WriteString(to, "Tit", ClampStoredDepth(source.ReadString(from, "Tit", "New Item"), depth));
    target.WriteInt(to, "Art", art);
    if (kind == ItemKind::Program) {
      target.WriteString(to, "Prg", BarsForQuotes(source.ReadString(from, "Prg", "")));
      target.WriteString(to, "Par", BarsForQuotes(source.ReadString(from, "Par", "")));
      target.WriteString(to, "Dir", BarsForQuotes(source.ReadString(from, "Dir", "")));
      target.WriteInt(to, "Win", source.ReadInt(from, "Win", 0));
    }
    if (kind != ItemKind::Separator) {
      target.WriteString(to, "Ico", source.ReadString(from, "Ico", ""));
      target.WriteInt(to, "Idx", source.ReadInt(from, "Idx", 0));
    }
  }
  target.WriteInt(target.OpenSection(kDat), "Cnt", b + 1 + n);
  return target.Text();
}

bool ImportBranch(const std::string& settingsPath, const std::string& branchPath,
                  const ReplaceFileFn& replace, const AnsiCodePage& ansi) {
  bool readable = false;
  DecodedText settingsText;
  if (!ReadWithinMemory([&] {
        std::string settings;
        readable = ReadUnlessMissing(settingsPath, settings);
        settingsText = DecodeText(std::move(settings), ansi);
      }))
    throw LarkspanError(TooLargeMessage(settingsPath));
  DecodedText branchText;
  if (!ReadWithinMemory([&] {
        std::string branch;
        if (!ReadWholeFile(branchPath, branch)) branch.clear();
        branchText = DecodeText(std::move(branch), ansi);
      }))
    throw LarkspanError(TooLargeMessage(branchPath));
  if (!branchText.isText) return false;
  readable = readable && settingsText.isText;
  std::optional<std::string> extended;
  if (!ReadWithinMemory([&] { extended = ImportBranchText(settingsText.text, branchText.text); }))
    throw LarkspanError(TooLargeMessage(branchPath));
  branchText.text.clear();
  branchText.text.shrink_to_fit();
  if (!extended) return false;
  // Extending a file we could not read would throw its items away.
  if (!readable) throw LarkspanError(UnableToWriteMessage(settingsPath));
  WriteFileAtomically(settingsPath, EncodeText(*extended, settingsText.form, ansi), replace);
  return true;
}

}  // namespace larkspan
