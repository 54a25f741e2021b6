#include "branch_file.h"

#include <algorithm>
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
// section; a new section goes at the end. Every other byte stays, line ends included; a
// last line without a line end gets CR LF when something follows it. The text's sections
// are only located up front; their keys are read when a section is first written to.
// A `whole` section costs nothing a key: an import of a million items takes little more
// than the text it writes.
class IniEdit {
 public:
  explicit IniEdit(std::string_view text) : text_(text) { Locate(); }

  // The section to write into, made at the end of the text when it is not there. A
  // `whole` section keeps only what is written into it: the lines its body held go. It is
  // opened once, written each key once, and no other section of its name is made.
  std::size_t OpenSection(std::string_view name, bool whole = false) {
    if (const uint32_t found = FindLocated(name)) {
      Located& at = located_[found - 1];
      if (at.opened == 0) {
        Section s;
        s.headerBegin = at.headerBegin;
        s.bodyBegin = s.insertAt = at.bodyBegin;
        s.bodyEnd = at.bodyEnd;
        sections_.push_back(std::move(s));
        at.opened = static_cast<uint32_t>(sections_.size());
        if (whole) sections_.back().keysRead = sections_.back().whole = true;
      }
      const std::size_t index = at.opened - 1;
      ReadKeys(index);
      return index;
    }
    const std::size_t at = written_.Text().size();
    if (whole) {
      // New whole sections written one after the other are one run of lines: they share
      // one entry, since nothing is ever looked up in them.
      written_.BeginSection(name);
      const Span header{at, written_.Text().size() - at};
      if (!sections_.empty() && sections_.back().isNew && sections_.back().whole &&
          Append(sections_.back(), header))
        return sections_.size() - 1;
      Section made;
      made.isNew = made.whole = made.keysRead = true;
      made.added.push_back(header);
      sections_.push_back(std::move(made));
      return sections_.size() - 1;
    }
    std::string folded = FoldedName(TrimIniBlanks(name));
    auto it = newByName_.find(folded);
    if (it != newByName_.end()) return it->second;
    Section made;
    made.isNew = true;
    written_.BeginSection(name);
    made.header = Span{at, written_.Text().size() - at};
    sections_.push_back(std::move(made));
    newByName_.emplace(std::move(folded), sections_.size() - 1);
    return sections_.size() - 1;
  }

  // The text of the section that a reader finds by this name, header included; empty
  // when there is none.
  std::string_view SectionText(std::string_view name) const {
    const uint32_t found = FindLocated(name);
    if (!found) return std::string_view();
    const Located& at = located_[found - 1];
    return text_.substr(at.headerBegin, at.bodyEnd - at.headerBegin);
  }

  void WriteString(std::size_t section, std::string_view key, std::string_view value) {
    const std::size_t at = written_.Text().size();
    written_.WriteString(key, value);
    Put(section, key, Span{at, written_.Text().size() - at});
  }
  void WriteInt(std::size_t section, std::string_view key, int64_t value) {
    const std::size_t at = written_.Text().size();
    written_.WriteInt(key, value);
    Put(section, key, Span{at, written_.Text().size() - at});
  }

  std::string Text() const {
    const std::string_view written = written_.Text();
    std::string out;
    out.reserve(text_.size() + written.size() + 2);
    auto emit = [&out](std::string_view piece) {
      if (piece.empty()) return;
      if (!out.empty() && out.back() != '\r' && out.back() != '\n') out += "\r\n";
      out += piece;
    };
    auto emitSpan = [&emit, written](Span s) { emit(written.substr(s.offset, s.length)); };
    std::size_t pos = 0;
    auto copyTo = [&](std::size_t until) {
      emit(text_.substr(pos, until - pos));
      pos = until;
    };
    // The text's sections in the order they stand in it.
    std::vector<const Section*> inText;
    for (const Section& s : sections_)
      if (!s.isNew) inText.push_back(&s);
    std::sort(inText.begin(), inText.end(),
              [](const Section* a, const Section* b) { return a->headerBegin < b->headerBegin; });
    for (const Section* s : inText) {
      if (s->whole) {
        copyTo(s->bodyBegin);
        for (Span line : s->added) emitSpan(line);
        pos = s->bodyEnd;
        continue;
      }
      for (const KeyRef& key : s->keys) {
        if (key.added || !key.replaced) continue;
        copyTo(key.lineBegin);
        emitSpan(key.line);
        pos = key.lineEnd;
      }
      copyTo(s->insertAt);
      for (Span line : s->added) emitSpan(line);
    }
    copyTo(text_.size());
    for (const Section& s : sections_) {
      if (!s.isNew) continue;
      emitSpan(s.header);
      for (Span line : s.added) emitSpan(line);
    }
    return out;
  }

 private:
  // A piece of written_'s text; offsets, since the text grows.
  struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  struct KeyRef {
    std::string name;
    bool added = false;     // written here, not in the text
    bool replaced = false;  // a key of the text whose line is written anew
    Span line;              // the written line
    std::size_t index = 0;  // an added key's place in `added`
    std::size_t lineBegin = 0, lineEnd = 0;  // a key of the text: its line, end included
  };
  // A section written to.
  struct Section {
    bool isNew = false;
    Span header;  // new sections
    // Sections of the text: header line, body up to the next header, where new keys go.
    std::size_t headerBegin = 0, bodyBegin = 0, bodyEnd = 0, insertAt = 0;
    bool keysRead = false;
    bool whole = false;  // its body is replaced by the added lines
    std::vector<KeyRef> keys;
    std::vector<Span> added;
  };
  // A searchable section of the text, found up front: 24 bytes, so that a text of many
  // small sections costs a small multiple of its size.
  struct Located {
    uint32_t nameOffset = 0, nameLength = 0;
    uint32_t headerBegin = 0, bodyBegin = 0, bodyEnd = 0;
    uint32_t opened = 0;  // index + 1 in sections_ once written to
  };

  static uint64_t Hash(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
      h ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
  }
  std::string_view NameOf(const Located& at) const {
    return text_.substr(at.nameOffset, at.nameLength);
  }
  // Index + 1 in located_, 0 when the text has no section of this name.
  uint32_t FindLocated(std::string_view name) const {
    name = TrimIniBlanks(name);
    if (name.empty() || slots_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Hash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
      if (IniNamesEqual(NameOf(located_[slots_[slot] - 1]), name)) return slots_[slot];
    return 0;
  }

  // Finds the first section of every name; the others can never be written to. Texts
  // beyond 4 GiB are taken as far as that, as IniText reads them.
  void Locate() {
    if (text_.size() >= UINT32_MAX) text_ = text_.substr(0, UINT32_MAX - 1);
    std::size_t headers = 0;
    for (std::size_t pos = 0; pos < text_.size();) {
      const std::string_view line = TrimIniBlanks(NextLine(text_, pos));
      headers += !line.empty() && line[0] == '[' && line.find(']') != std::string_view::npos;
    }
    std::size_t size = 16;
    while (size < headers + headers / 2) size *= 2;
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;

    located_.reserve(headers);
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t last = kNone;  // the section whose body the next header ends
    std::size_t pos = 0;
    while (pos < text_.size()) {
      const std::size_t begin = pos;
      const std::string_view line = TrimIniBlanks(NextLine(text_, pos));
      if (line.empty() || line[0] != '[') continue;
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) continue;
      if (last != kNone) located_[last].bodyEnd = static_cast<uint32_t>(begin);
      last = kNone;
      const std::string_view name = TrimIniBlanks(line.substr(1, close - 1));
      if (name.empty() || FindLocated(name)) continue;
      Located at;
      at.nameOffset = static_cast<uint32_t>(name.data() - text_.data());
      at.nameLength = static_cast<uint32_t>(name.size());
      at.headerBegin = static_cast<uint32_t>(begin);
      at.bodyBegin = static_cast<uint32_t>(pos);
      located_.push_back(at);
      std::size_t slot = Hash(name) & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<uint32_t>(located_.size());
      last = located_.size() - 1;
    }
    if (last != kNone) located_[last].bodyEnd = static_cast<uint32_t>(text_.size());
  }

  void ReadKeys(std::size_t index) {
    Section& s = sections_[index];
    if (s.isNew || s.keysRead) return;
    s.keysRead = true;
    std::size_t pos = s.bodyBegin;
    while (pos < s.bodyEnd) {
      const std::size_t begin = pos;
      const std::string_view line = TrimIniBlanks(NextLine(text_, pos));
      if (line.empty()) continue;
      s.insertAt = pos;
      if (line[0] == ';') continue;
      const std::size_t eq = line.find('=');
      KeyRef key;
      key.name = std::string(eq == std::string_view::npos ? line : TrimIniBlanks(line.substr(0, eq)));
      key.lineBegin = begin;
      key.lineEnd = pos;
      s.keys.push_back(std::move(key));
    }
  }

  // Adds the line to the section's new lines, joined to the last when it follows it in
  // written_; false when it does not.
  static bool Append(Section& section, Span line) {
    if (!section.added.empty()) {
      Span& last = section.added.back();
      if (last.offset + last.length == line.offset) {
        last.length += line.length;
        return true;
      }
    }
    return false;
  }

  void Put(std::size_t index, std::string_view key, Span line) {
    Section& section = sections_[index];
    if (section.whole) {
      if (!Append(section, line)) section.added.push_back(line);
      return;
    }
    for (KeyRef& ref : section.keys) {
      if (!IniNamesEqual(ref.name, key)) continue;
      if (ref.added) {
        section.added[ref.index] = line;
      } else {
        ref.line = line;
        ref.replaced = true;
      }
      return;
    }
    section.added.push_back(line);
    KeyRef ref;
    ref.name = std::string(key);
    ref.added = true;
    ref.index = section.added.size() - 1;
    section.keys.push_back(std::move(ref));
  }

  std::string_view text_;
  std::vector<Located> located_;   // the text's searchable sections, in text order
  std::vector<uint32_t> slots_;    // open addressing over located_: index + 1, 0 free
  std::vector<Section> sections_;  // the sections written to
  std::unordered_map<std::string, std::size_t> newByName_;  // sections made here
  IniWriter written_;  // every line written, in the order written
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
