// Tables of the Unicode Character Database for the Find box's folding, written by
// tools/make_text_fold.py into text_fold_table.cpp (their layout is described there).
#pragma once

#include <cstddef>
#include <cstdint>

namespace larkspan::unicode {

extern const char kVersion[];

extern const uint32_t kFoldRuns[];
extern const int32_t kFoldDeltas[];
extern const std::size_t kFoldRunCount;

extern const uint32_t kCombiningClasses[];
extern const std::size_t kCombiningClassCount;

extern const uint32_t kDecomposed[];
extern const uint32_t kDecompositionFirsts[];
extern const std::size_t kDecomposedCount;
extern const uint32_t kDecompositionSeconds[];

}  // namespace larkspan::unicode
