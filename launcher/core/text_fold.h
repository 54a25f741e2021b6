// Folding of text for finding it by typing, from the Unicode Character Database: simple case
// folding in every script, text compared in one normal form (canonical decomposition, so a
// letter typed precomposed meets the same letter stored decomposed, Hangul syllables
// included), and accents dropped where the user's locale takes an accented letter for its
// base letter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace larkspan {

class TextFolder {
 public:
  // Whether the locale takes `accented` (a letter whose canonical decomposition is `base`
  // and combining marks) for `base` with an accent (French é for e), not for a letter of its
  // own (Swedish å). Without a rule, every combining mark is dropped.
  using AccentRule = std::function<bool(char32_t accented, char32_t base)>;

  explicit TextFolder(const AccentRule& foldsAccent = nullptr);

  // `utf8` case folded, decomposed, with the combining marks the rule drops, as UTF-8; a
  // letter the rule keeps comes back precomposed. Bytes that are not UTF-8 are kept as
  // they are.
  std::string Fold(std::string_view utf8) const;

  // The Unicode version the tables come from.
  static const char* UnicodeVersion();

 private:
  void AppendCluster(std::string& out, char32_t base, std::u32string& marks) const;

  bool dropsMarks_ = true;  // marks not part of a kept letter
  // The letters the locale keeps, by their folded decomposition: base, marks in canonical order.
  std::map<std::u32string, char32_t> kept_;
};

}  // namespace larkspan
