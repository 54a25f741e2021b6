// Folding of text for finding it by typing: letter case over Latin, Greek, Cyrillic and
// Armenian, and accents where the user's locale takes an accented letter for its base letter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace larkspan {

class TextFolder {
 public:
  // Whether the locale takes `accented` for `base` with an accent (French é for e), not for a
  // letter of its own (Swedish å). Without one, every accent the folder knows is dropped.
  using AccentRule = std::function<bool(char32_t accented, char32_t base)>;

  explicit TextFolder(const AccentRule& foldsAccent = nullptr);

  // `utf8` in lower case with the accents the rule drops, as UTF-8. Bytes that are not UTF-8
  // are kept as they are.
  std::string Fold(std::string_view utf8) const;

 private:
  std::vector<char32_t> table_;  // by code point below its size; 0: none (a dropped mark)
};

}  // namespace larkspan
