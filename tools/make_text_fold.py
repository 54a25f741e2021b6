#!/usr/bin/env python3
"""Writes launcher/core/text_fold_table.cpp, the Find box's folding tables, from the Unicode
Character Database: simple case folding (CaseFolding.txt, status C and S), canonical
decompositions and combining classes (UnicodeData.txt). Run by hand after a new Unicode
version; the result is committed. With --check it writes nothing and fails when the committed
table differs from what the data gives (the unit tests run it so).

Usage: tools/make_text_fold.py [--check] [--ucd DIR] [--out FILE]
The data: Debian's package unicode-data (/usr/share/unicode).
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, 'launcher', 'core', 'text_fold_table.cpp')
DEFAULT_UCD = '/usr/share/unicode'
SKIPPED = 77  # ctest's code for a test that could not run

FOLD_COUNT_BITS = 10   # a case folding run covers at most 1,024 code points
SECOND_BITS = 11       # index of a decomposition's second code point


def read_ucd(ucd):
    ccc, decomposition = {}, {}
    with open(os.path.join(ucd, 'UnicodeData.txt'), encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\n').split(';')
            cp = int(fields[0], 16)
            if fields[3] != '0':
                ccc[cp] = int(fields[3])
            if fields[5] and not fields[5].startswith('<'):
                decomposition[cp] = [int(x, 16) for x in fields[5].split()]
    folding, version = {}, None
    with open(os.path.join(ucd, 'CaseFolding.txt'), encoding='utf-8') as f:
        for line in f:
            m = re.match(r'# CaseFolding-(\d+\.\d+\.\d+)\.txt', line)
            if m:
                version = m.group(1)
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            code, status, mapping = [x.strip() for x in line.split(';')[:3]]
            if status in ('C', 'S'):
                folding[int(code, 16)] = int(mapping, 16)
    if not version:
        raise ValueError('CaseFolding.txt names no Unicode version')
    return version, ccc, decomposition, folding


def fold_runs(folding):
    """Runs of code points that fold by the same delta, every one or every second code point."""
    runs, cps, i = [], sorted(folding), 0
    while i < len(cps):
        first = cps[i]
        delta = folding[first] - first
        stride, count = 1, 1
        for s in (1, 2):
            n = 1
            while (n < (1 << FOLD_COUNT_BITS) and folding.get(first + s * n) == first + s * n + delta
                   and all(first + s * n - k not in folding for k in range(1, s))):
                n += 1
            if n > count:
                stride, count = s, n
        runs.append((first, stride, count, delta))
        i = cps.index(first + stride * (count - 1)) + 1
        # A stride-2 run's gaps are code points without folding, so runs never overlap.
    return runs


def ccc_bounds(ccc):
    """Where the combining class changes: (first code point, class) in order."""
    bounds, previous = [], 0
    for cp in range(0x110000):
        c = ccc.get(cp, 0)
        if c != previous:
            bounds.append((cp, c))
            previous = c
    return bounds


def render(version, ccc, decomposition, folding):
    runs = fold_runs(folding)
    # The runs give back exactly the folding.
    got = {}
    for first, stride, count, delta in runs:
        for n in range(count):
            got[first + stride * n] = first + stride * n + delta
    assert got == folding
    # The folder folds a letter once its decomposition is taken apart: a letter that does
    # not decompose folds to one that does not either, and a combining mark is never folded
    # but for the Greek ypogegrammeni, which stays a mark.
    assert not any(t in decomposition for c, t in folding.items() if c not in decomposition)
    assert all(c == 0x345 for c in folding if c in ccc)
    bounds = ccc_bounds(ccc)
    seconds = sorted({d[1] for d in decomposition.values() if len(d) == 2})
    assert len(seconds) < (1 << SECOND_BITS)
    second_index = {cp: n + 1 for n, cp in enumerate(seconds)}  # 0: a single code point
    decomposed = sorted(decomposition)

    def words(values, fmt, per_line):
        lines = []
        for n in range(0, len(values), per_line):
            lines.append('    ' + ', '.join(fmt % v for v in values[n:n + per_line]) + ',')
        return '\n'.join(lines)

    fold_keys = [(f << (FOLD_COUNT_BITS + 1)) | ((s - 1) << FOLD_COUNT_BITS) | (c - 1)
                 for f, s, c, _ in runs]
    fold_deltas = [d for _, _, _, d in runs]
    ccc_words = [(cp << 8) | c for cp, c in bounds]
    decomposed_keys = [(cp << SECOND_BITS) | (second_index[decomposition[cp][1]]
                                              if len(decomposition[cp]) == 2 else 0)
                       for cp in decomposed]
    firsts = [decomposition[cp][0] for cp in decomposed]
    return f'''// Written by tools/make_text_fold.py from the Unicode Character Database {version}
// (CaseFolding.txt, UnicodeData.txt). Do not edit: run the script.
#include "text_fold_table.h"

namespace larkspan::unicode {{

const char kVersion[] = "{version}";

// Simple case folding in runs: first code point << {FOLD_COUNT_BITS + 1} | (stride - 1) << {FOLD_COUNT_BITS} | (count - 1),
// and the delta of each run.
const uint32_t kFoldRuns[] = {{
{words(fold_keys, '0x%08X', 6)}
}};
const int32_t kFoldDeltas[] = {{
{words(fold_deltas, '%d', 10)}
}};
const std::size_t kFoldRunCount = {len(runs)};

// Canonical combining classes: code point << 8 | class, from that code point on.
const uint32_t kCombiningClasses[] = {{
{words(ccc_words, '0x%08X', 6)}
}};
const std::size_t kCombiningClassCount = {len(bounds)};

// Canonical decompositions, one step (Hangul syllables are computed): code point << {SECOND_BITS} |
// index in kDecompositionSeconds (0: the code point maps to one), and the first code point.
const uint32_t kDecomposed[] = {{
{words(decomposed_keys, '0x%08X', 6)}
}};
const uint32_t kDecompositionFirsts[] = {{
{words(firsts, '0x%05X', 8)}
}};
const std::size_t kDecomposedCount = {len(decomposed)};
const uint32_t kDecompositionSeconds[] = {{
    0,
{words(seconds, '0x%05X', 8)}
}};

}}  // namespace larkspan::unicode
'''


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--check', action='store_true',
                        help='compare with the committed table instead of writing it')
    parser.add_argument('--ucd', default=DEFAULT_UCD, help='folder of the UCD files')
    parser.add_argument('--out', default=DEFAULT_OUT, help='the generated source')
    args = parser.parse_args()
    names = ('UnicodeData.txt', 'CaseFolding.txt')
    missing = [n for n in names if not os.path.exists(os.path.join(args.ucd, n))]
    if missing:
        print(f'make_text_fold.py: {", ".join(missing)} not in {args.ucd}: install the Debian '
              'package unicode-data (scripts/setup.sh does)', file=sys.stderr)
        return SKIPPED if args.check else 1
    text = render(*read_ucd(args.ucd))
    if args.check:
        try:
            with open(args.out, encoding='utf-8') as f:
                committed = f.read()
        except OSError as e:
            print(f'make_text_fold.py: cannot read {args.out}: {e}', file=sys.stderr)
            return 1
        if committed != text:
            print(f'make_text_fold.py: {args.out} differs from what the data in {args.ucd} gives; '
                  'run tools/make_text_fold.py and commit the result', file=sys.stderr)
            return 1
        print(f'make_text_fold.py: {args.out} matches the data in {args.ucd}')
        return 0
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'make_text_fold.py: wrote {args.out}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
