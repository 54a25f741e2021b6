#include "ini_edit.h"

#include <algorithm>

namespace larkspan {

std::size_t IniEdit::OpenSection(std::string_view name, bool whole) {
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
  std::string folded = FoldedIniName(TrimIniBlanks(name));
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

std::string_view IniEdit::SectionText(std::string_view name) const {
  const uint32_t found = FindLocated(name);
  if (!found) return std::string_view();
  const Located& at = located_[found - 1];
  return text_.substr(at.headerBegin, at.bodyEnd - at.headerBegin);
}

void IniEdit::WriteString(std::size_t section, std::string_view key, std::string_view value) {
  const std::size_t at = written_.Text().size();
  written_.WriteString(key, value);
  Put(section, key, Span{at, written_.Text().size() - at});
}

void IniEdit::WriteInt(std::size_t section, std::string_view key, int64_t value) {
  const std::size_t at = written_.Text().size();
  written_.WriteInt(key, value);
  Put(section, key, Span{at, written_.Text().size() - at});
}

std::string IniEdit::Text() const {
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

uint32_t IniEdit::FindLocated(std::string_view name) const {
  name = TrimIniBlanks(name);
  if (name.empty() || slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HashIniName(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
    if (IniNamesEqual(NameOf(located_[slots_[slot] - 1]), name)) return slots_[slot];
  return 0;
}

void IniEdit::Locate() {
  if (text_.size() >= UINT32_MAX) text_ = text_.substr(0, UINT32_MAX - 1);
  std::size_t headers = 0;
  for (std::size_t pos = 0; pos < text_.size();) {
    const std::string_view line = TrimIniBlanks(NextLine(text_, pos));
    headers += !line.empty() && line[0] == '[' && line.find(']') != std::string_view::npos;
  }
  const std::size_t size = IniTableSizeFor(headers);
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
    std::size_t slot = HashIniName(name) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(located_.size());
    last = located_.size() - 1;
  }
  if (last != kNone) located_[last].bodyEnd = static_cast<uint32_t>(text_.size());
}

void IniEdit::ReadKeys(std::size_t index) {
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

bool IniEdit::Append(Section& section, Span line) {
  if (!section.added.empty()) {
    Span& last = section.added.back();
    if (last.offset + last.length == line.offset) {
      last.length += line.length;
      return true;
    }
  }
  return false;
}

void IniEdit::Put(std::size_t index, std::string_view key, Span line) {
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

}  // namespace larkspan
