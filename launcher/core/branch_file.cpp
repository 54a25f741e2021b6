#include "branch_file.h"

#include <cerrno>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "ini_text.h"
#include "larkspan_error.h"

namespace larkspan {

namespace {

constexpr std::string_view kDat = "Dat";

std::string SectionName(int64_t i) { return std::to_string(i); }

std::string FoldedName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Writes into existing INI text as the profile functions write into an existing file.
// The text is read by the same rules as IniText, so a write lands where a later read looks:
// the first section of a name, and in it the first key of a name (a line without '='
// included). Its line is replaced; a new key goes after the last non-blank line of its
// section; a new section goes at the end. Lines not written keep their bytes, line ends
// included; a last line without a line end gets CR LF when something follows it.
class IniEdit {
 public:
  explicit IniEdit(std::string_view text) : text_(text) { Parse(); }

  void WriteString(std::string_view section, std::string_view key, std::string_view value) {
    IniWriter line;
    line.WriteString(key, value);
    Put(section, key, line.TakeText());
  }
  void WriteInt(std::string_view section, std::string_view key, int64_t value) {
    IniWriter line;
    line.WriteInt(key, value);
    Put(section, key, line.TakeText());
  }

  std::string Text() const {
    std::string out;
    out.reserve(text_.size() + added_);
    auto emit = [&out](std::string_view piece) {
      if (!out.empty() && out.back() != '\r' && out.back() != '\n') out += "\r\n";
      out += piece;
    };
    std::size_t next = 0;  // sections in the text are in line order, and so are their ends
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      emit(lines_[i].rewritten ? std::string_view(lines_[i].written) : lines_[i].original);
      for (; next < existing_ && sections_[next].insertAfter == i; ++next)
        for (const std::string& line : sections_[next].added) emit(line);
    }
    for (std::size_t s = existing_; s < sections_.size(); ++s) {
      emit(sections_[s].header);
      for (const std::string& line : sections_[s].added) emit(line);
    }
    return out;
  }

 private:
  struct Line {
    std::string_view original;  // with its line end
    std::string written;
    bool rewritten = false;
  };
  struct KeyRef {
    std::string name;
    bool added = false;
    std::size_t index = 0;  // into lines_, or into the section's added lines
  };
  struct Section {
    std::string header;           // sections made here only
    std::size_t insertAfter = 0;  // sections of the text: the line new keys follow
    std::vector<KeyRef> keys;
    std::vector<std::string> added;
  };

  void Parse() {
    const std::size_t n = text_.size();
    std::size_t pos = 0;
    Section* current = nullptr;  // null before the first section and in unsearchable ones
    bool inSection = false;
    while (pos < n) {
      const std::size_t start = pos;
      std::size_t end = pos;
      while (end < n && text_[end] != '\r' && text_[end] != '\n') ++end;
      pos = end;
      if (pos < n) {
        // CR LF and LF CR are one line end each, as IniText reads them.
        const char first = text_[pos++];
        if (pos < n && (text_[pos] == '\r' || text_[pos] == '\n') && text_[pos] != first) ++pos;
      }
      const std::size_t index = lines_.size();
      lines_.push_back(Line{text_.substr(start, pos - start), {}, false});

      const std::string_view line = TrimIniBlanks(text_.substr(start, end - start));
      if (line.empty()) continue;
      if (line[0] == '[') {
        const std::size_t close = line.find(']');
        if (close != std::string_view::npos) {
          inSection = true;
          current = nullptr;
          const std::string_view name = TrimIniBlanks(line.substr(1, close - 1));
          if (!name.empty() && byName_.emplace(FoldedName(name), sections_.size()).second) {
            sections_.emplace_back();
            sections_.back().insertAfter = index;
            current = &sections_.back();
          }
          continue;
        }
      }
      if (!inSection) continue;
      if (current) current->insertAfter = index;
      if (line[0] == ';' || !current) continue;
      const std::size_t eq = line.find('=');
      current->keys.push_back(KeyRef{
          std::string(eq == std::string_view::npos ? line : TrimIniBlanks(line.substr(0, eq))),
          false, index});
    }
    existing_ = sections_.size();
  }

  Section& SectionFor(std::string_view name) {
    auto [it, made] = byName_.emplace(FoldedName(name), sections_.size());
    if (made) {
      IniWriter header;
      header.BeginSection(name);
      sections_.emplace_back();
      sections_.back().header = header.TakeText();
      added_ += sections_.back().header.size();
    }
    return sections_[it->second];
  }

  void Put(std::string_view sectionName, std::string_view key, std::string line) {
    Section& section = SectionFor(sectionName);
    added_ += line.size();
    for (KeyRef& ref : section.keys) {
      if (!IniNamesEqual(ref.name, key)) continue;
      if (ref.added) {
        section.added[ref.index] = std::move(line);
      } else {
        lines_[ref.index].written = std::move(line);
        lines_[ref.index].rewritten = true;
      }
      return;
    }
    section.added.push_back(std::move(line));
    section.keys.push_back(KeyRef{std::string(key), true, section.added.size() - 1});
  }

  std::string_view text_;
  std::vector<Line> lines_;
  std::vector<Section> sections_;  // the text's searchable sections, then the new ones
  std::size_t existing_ = 0;
  std::unordered_map<std::string, std::size_t> byName_;
  std::size_t added_ = 0;
};

// The stored title with its leading depth markers cut to at most one level below the
// item before it (`previous`, -1 for the first item), which then becomes this item's depth.
std::string ClampStoredDepth(std::string title, int32_t& previous) {
  std::size_t pos = 0;
  int32_t depth = 0;
  while (pos + 1 < title.size() && title[pos] == '#' && title[pos + 1] == '|') {
    pos += 2;
    ++depth;
  }
  const int32_t kept = ClampDepth(depth, previous);
  if (kept < depth) title.erase(0, 2 * static_cast<std::size_t>(depth - kept));
  previous = kept;
  return title;
}

// A missing file reads as empty; false when the file is there but cannot be read.
bool ReadUnlessMissing(const std::string& path, std::string& out) {
  if (ReadWholeFile(path, out)) return true;
  out.clear();
  errno = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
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
  const int32_t d0 = CharCount('\t', head);
  std::size_t leading = 0;
  while (leading < head.size() && head[leading] == '\t') ++leading;

  IniWriter w;
  int32_t written = 0;
  for (std::size_t i = r; i < count; ++i) {
    const std::string& line = titles[i];
    if (i > r && CharCount('\t', line) <= d0) break;
    std::size_t cut = 0;
    while (cut < leading && cut < line.size() && line[cut] == '\t') ++cut;
    const int32_t id = model.tree.ItemId(order[i]);
    const ItemKind kind = model.items.Kind(id);
    w.BeginSection(SectionName(written++));
    w.WriteString("Tit", StoredTitle(std::string_view(line).substr(cut)));
    w.WriteInt("Art", static_cast<uint8_t>(kind));
    if (kind == ItemKind::Program) {
      w.WriteString("Prg", model.items.Command(id));
      w.WriteString("Par", model.items.Parameters(id));
      w.WriteString("Dir", model.items.Directory(id));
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
                  const ReplaceFileFn& replace) {
  WriteFileAtomically(path, ExportBranchText(model, first), replace);
}

std::optional<std::string> ImportBranchText(std::string_view settingsText,
                                            std::string_view branchText) {
  const IniText source{std::string(branchText)};
  const int32_t n = source.ReadInt(kDat, "Cnt", -1);
  if (n < 0 || n > kMaxItemCount) return std::nullopt;
  int64_t b = IniText{std::string(settingsText)}.ReadInt(kDat, "Cnt", -1);
  if (b < 0) b = 0;  // no count: no items that could be kept
  if (b + 1 + n > kMaxItemCount) return std::nullopt;

  IniEdit target(settingsText);
  const std::string separator = SectionName(b);
  target.WriteString(separator, "Tit", kImportSeparatorTitle);
  target.WriteInt(separator, "Art", static_cast<int>(ItemKind::Separator));
  int32_t depth = -1;
  for (int32_t i = 0; i < n; ++i) {
    const std::string from = SectionName(i);
    const std::string to = SectionName(b + 1 + i);
    // Numbers go over as read, unchecked; LoadSettings keeps their low 8 bits.
    const int32_t kind = source.ReadInt(from, "Art", 0);
    target.WriteString(to, "Tit", ClampStoredDepth(source.ReadString(from, "Tit", "New Item"), depth));
    target.WriteInt(to, "Art", kind);
    if (kind == static_cast<int>(ItemKind::Program)) {
      target.WriteString(to, "Prg", source.ReadString(from, "Prg", ""));
      target.WriteString(to, "Par", source.ReadString(from, "Par", ""));
      target.WriteString(to, "Dir", source.ReadString(from, "Dir", ""));
      target.WriteInt(to, "Win", source.ReadInt(from, "Win", 0));
    }
    if (kind != static_cast<int>(ItemKind::Separator)) {
      target.WriteString(to, "Ico", source.ReadString(from, "Ico", ""));
      target.WriteInt(to, "Idx", source.ReadInt(from, "Idx", 0));
    }
  }
  target.WriteInt(kDat, "Cnt", b + 1 + n);
  return target.Text();
}

bool ImportBranch(const std::string& settingsPath, const std::string& branchPath,
                  const ReplaceFileFn& replace) {
  std::string branch;
  if (!ReadWholeFile(branchPath, branch)) branch.clear();
  std::string settings;
  const bool readable = ReadUnlessMissing(settingsPath, settings);
  std::optional<std::string> extended = ImportBranchText(settings, branch);
  if (!extended) return false;
  // Extending a file we could not read would throw its items away.
  if (!readable) throw LarkspanError(UnableToWriteMessage(settingsPath));
  WriteFileAtomically(settingsPath, *extended, replace);
  return true;
}

}  // namespace larkspan
