// What the popup menu does to each of its levels before showing it: separators that
// would stand at an end or beside another are hidden, and items get accelerator keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace larkspan {

// Tells whether a byte opens a double-byte character in the active ANSI code page.
// Captions in UTF-8 need none: no byte of a multi-byte sequence is ASCII.
using MenuLeadByteTest = std::function<bool(unsigned char)>;

// Which entries of one level are hidden, given which are separators: those before the
// first other entry, those after the last one, and all but the last of a run.
std::vector<bool> HiddenSeparators(const std::vector<bool>& isSeparator);

// The captions of one level with accelerator markers settled. An entry whose `takesKey`
// is false comes back unchanged; the others come back with at most one "&" marker ("&&"
// is a literal "&" and stays). The rules, in order:
//  1. An entry's own marker (its first "&" followed by a character other than "&") is
//     kept when no earlier entry kept the same character; letters compare without case.
//  2. Of the rest, as many entries as possible get a key: a digit or a letter A-Z of the
//     caption, taken by no other entry. When not all can, earlier entries come first:
//     an entry goes without only if giving it a key would cost an earlier entry its own.
//  3. In level order, each of those entries takes the earliest such character of its
//     caption that still leaves a key for every later entry chosen in step 2.
// Markers not kept are removed, the character stays: "&Open" whose O is taken shows
// "Open" with another key marked.
std::vector<std::string> AssignAccelerators(const std::vector<std::string>& captions,
                                            const std::vector<bool>& takesKey,
                                            const MenuLeadByteTest& isLeadByte = nullptr);

}  // namespace larkspan
