#include "item_finder.h"

#include <algorithm>
#include <array>

namespace larkspan {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Letters and digits of any script join a word; ASCII blanks and punctuation part words.
bool PartsWords(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 0x80) return false;
  return !((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'));
}

// The text's words, and the text itself with its blanks run together and trimmed.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::string WithoutAccelerators(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

FindList FindEntries(const LauncherMenu& menu) {
  FindList list;
  std::vector<int32_t> submenuOf(menu.items.size(), kTopLevel);  // by item index
  // Items come in TitleList order, parents before their children: one pass is menu order.
  for (std::size_t n = 0; n < menu.items.size(); ++n) {
    const LauncherMenuItem& item = menu.items[n];
    const int32_t submenu =
        item.parent == kNoParent ? kTopLevel : submenuOf[static_cast<std::size_t>(item.parent)];
    if (!item.children.empty()) {
      submenuOf[n] = static_cast<int32_t>(list.submenus.size());
      list.submenus.push_back({WithoutAccelerators(item.caption), submenu});
    }
    if (!item.launches || item.hidden) continue;
    list.entries.push_back({item.tag, WithoutAccelerators(item.caption), submenu, item.icon});
  }
  return list;
}

std::string PlaceText(const FindList& list, const FindEntry& entry) {
  std::vector<const std::string*> titles;
  for (int32_t s = entry.submenu; s != kTopLevel;
       s = list.submenus[static_cast<std::size_t>(s)].parent)
    titles.push_back(&list.submenus[static_cast<std::size_t>(s)].title);
  std::string place;
  for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
    if (!place.empty()) place += " > ";
    place += **it;
  }
  return place;
}

std::string ItemFinder::Place(int32_t entry) const {
  return PlaceText(list_, list_.entries[static_cast<std::size_t>(entry)]);
}

ItemFinder::ItemFinder(FindList list, const TextFolder& folder)
    : list_(std::move(list)), folder_(folder) {
  folded_.reserve(list_.entries.size());
  for (const FindEntry& e : list_.entries) {
    Folded f{folder_.Fold(e.title), {}};
    for (std::size_t i = 0; i < f.text.size(); ++i) {
      const bool continuation = (static_cast<unsigned char>(f.text[i]) & 0xC0) == 0x80;
      if (!continuation && !PartsWords(f.text[i]) && (i == 0 || PartsWords(f.text[i - 1])))
        f.wordStarts.push_back(static_cast<uint32_t>(i));
    }
    folded_.push_back(std::move(f));
  }
}

std::vector<int32_t> ItemFinder::Find(std::string_view typed) const {
  const std::string folded = folder_.Fold(typed);
  const std::vector<std::string_view> words = Words(folded);
  std::string whole;
  for (std::string_view w : words) {
    if (!whole.empty()) whole += ' ';
    whole += w;
  }
  std::array<std::vector<int32_t>, 3> ranks;  // starts, a word starts, anywhere
  for (std::size_t n = 0; n < folded_.size(); ++n) {
    const Folded& f = folded_[n];
    bool all = true;
    for (std::string_view w : words) {
      if (f.text.find(w) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (!all) continue;
    int rank = 2;
    if (f.text.compare(0, whole.size(), whole) == 0) {
      rank = 0;
    } else {
      for (std::size_t at = f.text.find(whole); at != std::string::npos;
           at = f.text.find(whole, at + 1)) {
        const auto start = static_cast<uint32_t>(at);
        if (std::binary_search(f.wordStarts.begin(), f.wordStarts.end(), start)) {
          rank = 1;
          break;
        }
      }
    }
    ranks[static_cast<std::size_t>(rank)].push_back(static_cast<int32_t>(n));
  }
  std::vector<int32_t> out = std::move(ranks[0]);
  out.insert(out.end(), ranks[1].begin(), ranks[1].end());
  out.insert(out.end(), ranks[2].begin(), ranks[2].end());
  return out;
}

}  // namespace larkspan
