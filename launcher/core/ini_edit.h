// Writes into existing INI text as the profile functions write into an existing file.
// The text is read by the same rules as IniText, so a write lands where a later read looks:
// the first section of a name, and in it the first key of a name (a line without '='
// included). Its line is replaced; a new key goes after the last non-blank line of its
// section; a new section goes at the end. Every other byte stays, line ends included; a
// last line without a line end gets CR LF when something follows it. The text's sections
// are only located up front; their keys are read when a section is first written to.
// A `whole` section costs nothing a key: an import of a million items takes little more
// than the text it writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ini_text.h"

namespace larkspan {

class IniEdit {
 public:
  // `text` is read, never copied: it must outlive the edit.
  explicit IniEdit(std::string_view text) : text_(text) { Locate(); }

  // The section to write into, made at the end of the text when it is not there. A
  // `whole` section keeps only what is written into it: the lines its body held go. It is
  // opened once, written each key once, and no other section of its name is made.
  std::size_t OpenSection(std::string_view name, bool whole = false);

  // The text of the section that a reader finds by this name, header included; empty
  // when there is none.
  std::string_view SectionText(std::string_view name) const;

  void WriteString(std::size_t section, std::string_view key, std::string_view value);
  void WriteInt(std::size_t section, std::string_view key, int64_t value);

  // The edited text.
  std::string Text() const;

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

  std::string_view NameOf(const Located& at) const {
    return text_.substr(at.nameOffset, at.nameLength);
  }
  // Index + 1 in located_, 0 when the text has no section of this name.
  uint32_t FindLocated(std::string_view name) const;
  // Finds the first section of every name; the others can never be written to. Texts
  // beyond 4 GiB are taken as far as that, as IniText reads them.
  void Locate();
  void ReadKeys(std::size_t index);
  // Adds the line to the section's new lines, joined to the last when it follows it in
  // written_; false when it does not.
  static bool Append(Section& section, Span line);
  void Put(std::size_t index, std::string_view key, Span line);

  std::string_view text_;
  std::vector<Located> located_;   // the text's searchable sections, in text order
  std::vector<uint32_t> slots_;    // open addressing over located_: index + 1, 0 free
  std::vector<Section> sections_;  // the sections written to
  std::unordered_map<std::string, std::size_t> newByName_;  // sections made here
  IniWriter written_;  // every line written, in the order written
};

}  // namespace larkspan
