// The settings tree: one node per menu item, holding its title, its ItemId, its children
// and whether it is shown expanded. The TreeView control is only a view of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace larkspan {

// A node's identity. It stays the same while the node lives, through every move, so a
// view can keep it (in a TreeView item's lParam, say). Clear() ends all identities.
using NodeId = int32_t;
inline constexpr NodeId kNoNode = -1;

// The depth a title line takes from the depth it asks for and the depth of the line
// before it (-1 for the first line): never deeper than one level below that line, so
// every line hangs under the nearest line above it. The tree fill (leading tabs) and
// the launcher menu (every tab) both place lines by this rule.
inline int32_t ClampDepth(int32_t wanted, int32_t previous) {
  return wanted <= previous + 1 ? wanted : previous + 1;
}

// Lines of a text split at CR LF, a lone CR or a lone LF; a final line end adds no line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

class SettingsTree {
 public:
  SettingsTree();

  void Clear();
  int32_t Count() const { return liveCount_; }
  bool Contains(NodeId node) const;

  // New nodes, with no children, collapsed. parent kNoNode means the top level.
  NodeId AppendChild(NodeId parent, std::string text, int32_t itemId);
  NodeId InsertBefore(NodeId sibling, std::string text, int32_t itemId);
  // Removes the node with its whole subtree.
  void Remove(NodeId node);

  const std::string& Text(NodeId node) const { return nodes_[Index(node)].text; }
  void SetText(NodeId node, std::string text) { nodes_[Index(node)].text = std::move(text); }
  int32_t ItemId(NodeId node) const { return nodes_[Index(node)].itemId; }
  void SetItemId(NodeId node, int32_t id) { nodes_[Index(node)].itemId = id; }
  bool Expanded(NodeId node) const { return nodes_[Index(node)].expanded; }
  void SetExpanded(NodeId node, bool expanded) { nodes_[Index(node)].expanded = expanded; }
  // Expands every ancestor of the node.
  void MakeVisible(NodeId node);

  // kNoNode where there is none; the parent of a top-level node is kNoNode.
  NodeId Parent(NodeId node) const;
  NodeId FirstChild(NodeId node) const { return Public(nodes_[Index(node)].firstChild); }
  NodeId LastChild(NodeId node) const { return Public(nodes_[Index(node)].lastChild); }
  NodeId NextSibling(NodeId node) const { return Public(nodes_[Index(node)].next); }
  NodeId PrevSibling(NodeId node) const { return Public(nodes_[Index(node)].prev); }
  bool HasChildren(NodeId node) const { return nodes_[Index(node)].firstChild != kNone; }
  NodeId FirstTopLevel() const { return Public(nodes_[kRoot].firstChild); }
  int32_t Depth(NodeId node) const;

  // Listing order: a node, then its children with their subtrees, then its next sibling.
  NodeId NextInListing(NodeId node) const;
  std::vector<NodeId> ListingOrder() const;
  // 0-based position in listing order, -1 for kNoNode.
  int32_t AbsoluteIndex(NodeId node) const;
  NodeId NodeAt(int32_t absoluteIndex) const;

  // The four placements of a node X with its subtree. Each returns false and changes
  // nothing when X already stands there or when the place lies inside X's own subtree.
  bool PlaceBefore(NodeId x, NodeId d);
  bool PlaceLastChild(NodeId x, NodeId d);
  bool PlaceLastAtLevelOf(NodeId x, NodeId d);
  bool PlaceLastTopLevel(NodeId x);

  // Calls f(node, depth) for every node in listing order.
  template <typename F>
  void ForEachInListing(F&& f) const {
    int32_t depth = 0;
    Link x = nodes_[kRoot].firstChild;
    while (x != kNone) {
      f(static_cast<NodeId>(x), depth);
      if (nodes_[x].firstChild != kNone) {
        x = nodes_[x].firstChild;
        ++depth;
        continue;
      }
      while (x != kRoot && nodes_[x].next == kNone) {
        x = nodes_[x].parent;
        --depth;
      }
      x = x == kRoot ? kNone : nodes_[x].next;
    }
  }

  // Tree text: per node in listing order its depth in tabs, its text, CR LF.
  std::string WriteText() const;
  // The same lines without their line ends.
  std::vector<std::string> TextLines() const;

  // Clears the tree and builds it from tree text lines. Depth is the number of leading
  // tabs, clamped by ClampDepth; the rest of the line is the text, blanks included.
  // The node made from line i gets ItemId i.
  void FillFromText(std::string_view text);
  template <typename Lines>
  void FillFromLines(const Lines& lines) {
    Clear();
    nodes_.reserve(1 + lines.size());
    FillBegin();
    for (const auto& line : lines) FillLine(line);
  }

 private:
  using Link = int32_t;  // index into nodes_, root included
  static constexpr Link kRoot = 0;
  static constexpr Link kNone = -1;

  struct Node {
    std::string text;
    int32_t itemId = 0;
    bool expanded = false;
    bool alive = false;
    Link parent = kNone, firstChild = kNone, lastChild = kNone, prev = kNone, next = kNone;
  };

  std::size_t Index(NodeId node) const;
  static NodeId Public(Link link) { return link == kRoot ? kNoNode : link; }
  static Link Internal(NodeId node) { return node == kNoNode ? kRoot : node; }
  Link NewNode(std::string text, int32_t itemId);
  void Unlink(Link x);
  void LinkBefore(Link x, Link parent, Link before);  // before kNone: as last child
  bool InSubtree(Link node, Link top) const;
  bool Place(Link x, Link parent, Link before);

  void FillBegin();
  void FillLine(std::string_view line);

  std::vector<Node> nodes_;
  int32_t liveCount_ = 0;
  // Last node made at each depth during a fill.
  std::vector<Link> fillPath_;
};

}  // namespace larkspan
