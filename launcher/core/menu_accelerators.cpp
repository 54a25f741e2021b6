#include "menu_accelerators.h"

#include <array>
#include <set>
#include <utility>

#include "ascii_text.h"
#include "text_form.h"

namespace larkspan {

std::vector<bool> HiddenSeparators(const std::vector<bool>& isSeparator) {
  std::vector<bool> hidden(isSeparator.size(), false);
  bool seenOther = false;
  std::size_t pending = isSeparator.size();  // the separator shown so far for the current run
  for (std::size_t i = 0; i < isSeparator.size(); ++i) {
    if (!isSeparator[i]) {
      seenOther = true;
      pending = isSeparator.size();
    } else if (!seenOther) {
      hidden[i] = true;
    } else {
      if (pending != isSeparator.size()) hidden[pending] = true;
      pending = i;
    }
  }
  if (pending != isSeparator.size()) hidden[pending] = true;
  return hidden;
}

namespace {

constexpr int kKeyCount = 36;  // 0-9, then A-Z
constexpr int kNoKey = -1;
using KeySet = std::array<bool, kKeyCount>;

int KeyOf(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  return kNoKey;
}

struct Entry {
  std::size_t index = 0;  // position in the level
  int ownMarker = -1;     // byte position of the caption's own "&"
  // Each usable key once, with the position of its first occurrence, in caption order.
  std::vector<std::pair<int, int>> candidates;
  int keepMarker = -1;  // own marker that stays
  int insertAt = -1;    // a "&" goes in front of this byte
};

bool IsLead(const MenuLeadByteTest& isLeadByte, const std::string& s, std::size_t i) {
  return isLeadByte && i + 1 < s.size() && isLeadByte(static_cast<unsigned char>(s[i]));
}

// The character an own marker stands before, letters folded: one byte, a double-byte
// character, or without a lead-byte test a whole UTF-8 sequence.
std::string MarkedCharacter(const std::string& s, std::size_t at,
                            const MenuLeadByteTest& isLeadByte) {
  std::size_t length = 1;
  const auto c = static_cast<unsigned char>(s[at]);
  if (IsLead(isLeadByte, s, at)) {
    length = 2;
  } else if (!isLeadByte && c >= 0xC2) {
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (IsValidUtf8(std::string_view(s).substr(at, n)) && at + n <= s.size()) length = n;
  }
  std::string out = s.substr(at, length);
  if (length == 1) out[0] = AsciiLower(out[0]);
  return out;
}

Entry Scan(const std::string& s, const MenuLeadByteTest& isLeadByte) {
  Entry e;
  KeySet seen{};
  std::size_t i = 0;
  while (i < s.size()) {
    if (IsLead(isLeadByte, s, i)) {  // no half of a double-byte character is a key
      i += 2;
      continue;
    }
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        i += 2;
        continue;
      }
      if (e.ownMarker < 0 && i + 1 < s.size()) e.ownMarker = static_cast<int>(i);
      ++i;
      continue;
    }
    const int key = KeyOf(static_cast<unsigned char>(s[i]));
    if (key != kNoKey && !seen[key]) {
      seen[key] = true;
      e.candidates.emplace_back(key, static_cast<int>(i));
    }
    ++i;
  }
  return e;
}

std::string Render(const std::string& s, const Entry& e, const MenuLeadByteTest& isLeadByte) {
  std::string out;
  out.reserve(s.size() + 1);
  std::size_t i = 0;
  while (i < s.size()) {
    if (IsLead(isLeadByte, s, i)) {
      out += s[i];
      out += s[i + 1];
      i += 2;
      continue;
    }
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += "&&";
        i += 2;
        continue;
      }
      // A second marker would make a second key; one not kept would clash with another item.
      if (static_cast<int>(i) == e.keepMarker) out += '&';
      ++i;
      continue;
    }
    if (static_cast<int>(i) == e.insertAt) out += '&';
    out += s[i];
    ++i;
  }
  return out;
}

// Bipartite matching of entries to keys, by augmenting paths.
class KeyMatching {
 public:
  explicit KeyMatching(std::vector<Entry>& entries)
      : entries_(entries), keyOf_(entries.size(), kNoKey) {
    owner_.fill(-1);
  }

  int KeyOfEntry(std::size_t u) const { return keyOf_[u]; }
  int Owner(int key) const { return owner_[key]; }

  // Tries to give entry u a key, moving other entries along an alternating path; keys
  // marked in `blocked` are neither given nor taken away.
  bool Augment(int u, KeySet& blocked) {
    for (const auto& [key, pos] : entries_[u].candidates) {
      (void)pos;
      if (blocked[key]) continue;
      blocked[key] = true;
      if (owner_[key] < 0 || Augment(owner_[key], blocked)) {
        owner_[key] = u;
        keyOf_[u] = key;
        return true;
      }
    }
    return false;
  }

  void Release(int u) {
    if (keyOf_[u] != kNoKey) owner_[keyOf_[u]] = -1;
    keyOf_[u] = kNoKey;
  }
  void Assign(int u, int key) {
    owner_[key] = u;
    keyOf_[u] = key;
  }

 private:
  std::vector<Entry>& entries_;
  std::vector<int> keyOf_;
  std::array<int, kKeyCount> owner_;
};

}  // namespace

std::vector<std::string> AssignAccelerators(const std::vector<std::string>& captions,
                                            const std::vector<bool>& takesKey,
                                            const MenuLeadByteTest& isLeadByte) {
  std::vector<std::string> out = captions;
  std::vector<Entry> entries;  // entries still looking for a key
  std::vector<Entry> kept;     // entries that keep their own marker
  std::set<std::string> ownTaken;
  KeySet taken{};

  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (i >= takesKey.size() || !takesKey[i] || captions[i].empty()) continue;
    Entry e = Scan(captions[i], isLeadByte);
    e.index = i;
    if (e.ownMarker >= 0) {
      const std::size_t at = static_cast<std::size_t>(e.ownMarker) + 1;
      const auto c = static_cast<unsigned char>(captions[i][at]);
      if (ownTaken.insert(MarkedCharacter(captions[i], at, isLeadByte)).second) {
        if (KeyOf(c) != kNoKey) taken[KeyOf(c)] = true;
        e.keepMarker = e.ownMarker;
        kept.push_back(std::move(e));
        continue;
      }
    }
    entries.push_back(std::move(e));
  }

  int freeKeys = 0;
  for (bool t : taken) freeKeys += !t;
  for (Entry& e : entries) {
    std::vector<std::pair<int, int>> usable;
    for (const auto& c : e.candidates) {
      if (!taken[c.first]) usable.push_back(c);
    }
    e.candidates = std::move(usable);
  }

  // Entries in level order, each matched if an augmenting path exists: the entries left
  // without a key are then the latest possible ones.
  KeyMatching m(entries);
  int matched = 0;
  for (std::size_t u = 0; u < entries.size() && matched < freeKeys; ++u) {
    KeySet blocked = taken;
    if (m.Augment(static_cast<int>(u), blocked)) ++matched;
  }

  // Then each matched entry, in level order, moves to its earliest key that leaves the
  // later matched entries a key each; the keys settled so far stay put.
  KeySet settled = taken;
  for (std::size_t u = 0; u < entries.size(); ++u) {
    const int ui = static_cast<int>(u);
    if (m.KeyOfEntry(u) == kNoKey) continue;
    for (const auto& [key, pos] : entries[u].candidates) {
      if (settled[key]) continue;
      if (m.KeyOfEntry(u) != key) {
        const int old = m.KeyOfEntry(u);
        const int v = m.Owner(key);
        m.Release(ui);
        if (v >= 0) {
          KeySet blocked = settled;
          blocked[key] = true;
          if (!m.Augment(v, blocked)) {
            m.Assign(ui, old);
            continue;
          }
        }
        m.Assign(ui, key);
      }
      settled[key] = true;
      entries[u].insertAt = pos;
      break;
    }
  }

  for (const Entry& e : kept) out[e.index] = Render(captions[e.index], e, isLeadByte);
  for (const Entry& e : entries) out[e.index] = Render(captions[e.index], e, isLeadByte);
  return out;
}

}  // namespace larkspan
