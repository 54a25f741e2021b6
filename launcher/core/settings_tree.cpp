#include "settings_tree.h"

#include "larkspan_error.h"

namespace larkspan {

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

SettingsTree::SettingsTree() { Clear(); }

void SettingsTree::Clear() {
  nodes_.assign(1, Node{});
  nodes_[kRoot].alive = true;
  nodes_[kRoot].expanded = true;
  liveCount_ = 0;
  fillPath_.clear();
}

bool SettingsTree::Contains(NodeId node) const {
  return node > kRoot && static_cast<std::size_t>(node) < nodes_.size() &&
         nodes_[static_cast<std::size_t>(node)].alive;
}

std::size_t SettingsTree::Index(NodeId node) const {
  if (!Contains(node)) throw LarkspanError(kRangeCheckError);
  return static_cast<std::size_t>(node);
}

SettingsTree::Link SettingsTree::NewNode(std::string text, int32_t itemId) {
  Node n;
  n.text = std::move(text);
  n.itemId = itemId;
  n.alive = true;
  nodes_.push_back(std::move(n));
  ++liveCount_;
  return static_cast<Link>(nodes_.size() - 1);
}

void SettingsTree::LinkBefore(Link x, Link parent, Link before) {
  Node& n = nodes_[x];
  Node& p = nodes_[parent];
  n.parent = parent;
  if (before == kNone) {
    n.prev = p.lastChild;
    n.next = kNone;
    if (p.lastChild != kNone) nodes_[p.lastChild].next = x;
    else p.firstChild = x;
    p.lastChild = x;
  } else {
    Node& b = nodes_[before];
    n.prev = b.prev;
    n.next = before;
    if (b.prev != kNone) nodes_[b.prev].next = x;
    else p.firstChild = x;
    b.prev = x;
  }
}

void SettingsTree::Unlink(Link x) {
  Node& n = nodes_[x];
  Node& p = nodes_[n.parent];
  if (n.prev != kNone) nodes_[n.prev].next = n.next;
  else p.firstChild = n.next;
  if (n.next != kNone) nodes_[n.next].prev = n.prev;
  else p.lastChild = n.prev;
  n.parent = n.prev = n.next = kNone;
}

NodeId SettingsTree::AppendChild(NodeId parent, std::string text, int32_t itemId) {
  Link p = parent == kNoNode ? kRoot : static_cast<Link>(Index(parent));
  Link x = NewNode(std::move(text), itemId);
  LinkBefore(x, p, kNone);
  return x;
}

NodeId SettingsTree::InsertBefore(NodeId sibling, std::string text, int32_t itemId) {
  Link s = static_cast<Link>(Index(sibling));
  Link x = NewNode(std::move(text), itemId);
  LinkBefore(x, nodes_[s].parent, s);
  return x;
}

void SettingsTree::Remove(NodeId node) {
  Link top = static_cast<Link>(Index(node));
  // Walk the subtree before unlinking it; the walk stops when it would leave `top`.
  for (Link x = top; x != kNone;) {
    nodes_[x].alive = false;
    --liveCount_;
    if (nodes_[x].firstChild != kNone) {
      x = nodes_[x].firstChild;
      continue;
    }
    while (x != top && nodes_[x].next == kNone) x = nodes_[x].parent;
    x = x == top ? kNone : nodes_[x].next;
  }
  Unlink(top);
}

void SettingsTree::MakeVisible(NodeId node) {
  for (Link p = nodes_[Index(node)].parent; p != kRoot && p != kNone; p = nodes_[p].parent)
    nodes_[p].expanded = true;
}

NodeId SettingsTree::Parent(NodeId node) const { return Public(nodes_[Index(node)].parent); }

int32_t SettingsTree::Depth(NodeId node) const {
  int32_t depth = 0;
  for (Link p = nodes_[Index(node)].parent; p != kRoot; p = nodes_[p].parent) ++depth;
  return depth;
}

NodeId SettingsTree::NextInListing(NodeId node) const {
  Link x = static_cast<Link>(Index(node));
  if (nodes_[x].firstChild != kNone) return nodes_[x].firstChild;
  while (x != kRoot) {
    if (nodes_[x].next != kNone) return nodes_[x].next;
    x = nodes_[x].parent;
  }
  return kNoNode;
}

std::vector<NodeId> SettingsTree::ListingOrder() const {
  std::vector<NodeId> order;
  order.reserve(static_cast<std::size_t>(liveCount_));
  for (NodeId n = FirstTopLevel(); n != kNoNode; n = NextInListing(n)) order.push_back(n);
  return order;
}

int32_t SettingsTree::AbsoluteIndex(NodeId node) const {
  if (node == kNoNode) return -1;
  Index(node);
  int32_t i = 0;
  for (NodeId n = FirstTopLevel(); n != kNoNode; n = NextInListing(n), ++i)
    if (n == node) return i;
  return -1;
}

NodeId SettingsTree::NodeAt(int32_t absoluteIndex) const {
  if (absoluteIndex < 0) return kNoNode;
  NodeId n = FirstTopLevel();
  for (int32_t i = 0; i < absoluteIndex && n != kNoNode; ++i) n = NextInListing(n);
  return n;
}

bool SettingsTree::InSubtree(Link node, Link top) const {
  for (Link x = node; x != kNone; x = nodes_[x].parent)
    if (x == top) return true;
  return false;
}

bool SettingsTree::Place(Link x, Link parent, Link before) {
  if (InSubtree(parent, x)) return false;
  if (before == x) return false;  // x is at the place already
  const Node& n = nodes_[x];
  if (n.parent == parent && n.next == before) return false;
  Unlink(x);
  LinkBefore(x, parent, before);
  return true;
}

bool SettingsTree::PlaceBefore(NodeId x, NodeId d) {
  Link xi = static_cast<Link>(Index(x)), di = static_cast<Link>(Index(d));
  return Place(xi, nodes_[di].parent, di);
}

bool SettingsTree::PlaceLastChild(NodeId x, NodeId d) {
  Link xi = static_cast<Link>(Index(x)), di = static_cast<Link>(Index(d));
  return Place(xi, di, kNone);
}

bool SettingsTree::PlaceLastAtLevelOf(NodeId x, NodeId d) {
  Link xi = static_cast<Link>(Index(x)), di = static_cast<Link>(Index(d));
  return Place(xi, nodes_[di].parent, kNone);
}

bool SettingsTree::PlaceLastTopLevel(NodeId x) {
  return Place(static_cast<Link>(Index(x)), kRoot, kNone);
}

std::vector<std::string> SettingsTree::TextLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(liveCount_));
  // Depth is tracked along the walk, so deep chains cost no more than flat lists.
  ForEachInListing([&](NodeId node, int32_t depth) {
    std::string line(static_cast<std::size_t>(depth), '\t');
    line += nodes_[static_cast<std::size_t>(node)].text;
    lines.push_back(std::move(line));
  });
  return lines;
}

std::string SettingsTree::WriteText() const {
  std::string text;
  for (const std::string& line : TextLines()) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void SettingsTree::FillFromText(std::string_view text) { FillFromLines(SplitTextLines(text)); }

void SettingsTree::FillBegin() { fillPath_.clear(); }

void SettingsTree::FillLine(std::string_view line) {
  std::size_t tabs = 0;
  while (tabs < line.size() && line[tabs] == '\t') ++tabs;
  const int32_t previous = static_cast<int32_t>(fillPath_.size()) - 1;
  const int32_t wanted = tabs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(tabs);
  const auto depth = static_cast<std::size_t>(ClampDepth(wanted, previous));
  fillPath_.resize(depth);
  Link parent = depth == 0 ? kRoot : fillPath_[depth - 1];
  Link x = NewNode(std::string(line.substr(tabs)), liveCount_);
  LinkBefore(x, parent, kNone);
  fillPath_.push_back(x);
}

}  // namespace larkspan
