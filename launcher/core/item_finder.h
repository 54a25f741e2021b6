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

constexpr int32_t kTopLevel = -1;

struct FindEntry {
  int32_t tag = 0;             // the item's ItemId, as the menu's
  std::string title;           // as the menu shows it, without accelerator marks
  int32_t submenu = kTopLevel;  // the submenu it is in: an index of FindList::submenus
  IconSource icon;             // the icon the menu shows beside it
};

// A submenu holding entries, linked to the one it is in: the place of an entry is built
// only when it is shown, so a deep menu costs no more than a flat one.
struct FindSubmenu {
  std::string title;  // without accelerator marks
  int32_t parent = kTopLevel;
};

struct FindList {
  std::vector<FindEntry> entries;  // in menu order
  std::vector<FindSubmenu> submenus;
};

// The menu's command items (no separators, no submenus) in menu order.
FindList FindEntries(const LauncherMenu& menu);

// The submenus an entry is in, outermost first: "Tools > Editors"; empty at the top level.
std::string PlaceText(const FindList& list, const FindEntry& entry);

// A caption without its accelerator marks: "&&" shows one "&", a single "&" nothing.
std::string WithoutAccelerators(std::string_view caption);

class ItemFinder {
 public:
  ItemFinder(FindList list, const TextFolder& folder);

  // The entries (indexes) whose title holds every word typed, in any case and, where the
  // folder drops them, any accents: first those whose title starts with the text, then
  // those with a word that starts with it, then the others, each in menu order. All
  // entries for a text of blanks only.
  std::vector<int32_t> Find(std::string_view typed) const;

  const std::vector<FindEntry>& Entries() const { return list_.entries; }
  // PlaceText of an entry (an index of Entries()).
  std::string Place(int32_t entry) const;

 private:
  struct Folded {
    std::string text;
    std::vector<uint32_t> wordStarts;  // byte offsets after a blank or punctuation
  };
  FindList list_;
  std::vector<Folded> folded_;
  const TextFolder& folder_;
};

}  // namespace larkspan
