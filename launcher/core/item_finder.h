// Finding a launcher menu item by typing: the command items with their place in the tree,
// and the matches of a typed text, best first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher_menu.h"
#include "text_fold.h"

namespace larkspan {

struct FindEntry {
  int32_t tag = 0;     // the item's ItemId, as the menu's
  std::string title;   // as the menu shows it, without accelerator marks
  std::string place;   // the submenus it is in, "Tools > Editors"; empty at the top level
  IconSource icon;     // the icon the menu shows beside it
};

// The menu's command items (no separators, no submenus) in menu order.
std::vector<FindEntry> FindEntries(const LauncherMenu& menu);

// A caption without its accelerator marks: "&&" shows one "&", a single "&" nothing.
std::string WithoutAccelerators(std::string_view caption);

class ItemFinder {
 public:
  ItemFinder(std::vector<FindEntry> entries, const TextFolder& folder);

  // The entries (indexes) whose title holds every word typed, in any case and, where the
  // folder drops them, any accents: first those whose title starts with the text, then
  // those with a word that starts with it, then the others, each in menu order. All
  // entries for a text of blanks only.
  std::vector<int32_t> Find(std::string_view typed) const;

  const std::vector<FindEntry>& Entries() const { return entries_; }

 private:
  struct Folded {
    std::string text;
    std::vector<uint32_t> wordStarts;  // byte offsets after a blank or punctuation
  };
  std::vector<FindEntry> entries_;
  std::vector<Folded> folded_;
  const TextFolder& folder_;
};

}  // namespace larkspan
