#!/usr/bin/env bash
# Runs the unit tests as the Windows program they also build into: the 64-bit one under wine64,
# the 32-bit one in the WoW64 mode of Debian 13's Wine 10, inside the root of tests/e2e/wine10
# (entered here when this runs outside it; made once). Each run gets a Wine prefix of its own, without
# a display. Prints the failures, the skipped tests with their reasons and GoogleTest's summary,
# and ends with "N passed, M failed", counted per test as ctest counts the native run (a
# skipped test is no failure).
#
#   tests/unit/run_windows.sh win64|win32 [BUILD_DIR] [GoogleTest options...]
#     (default BUILD_DIR: build/win64 or build/win32)
set -u
here=$(cd "$(dirname "$0")" && pwd)
bits=${1:-}
case $bits in
  win64|win32) ;;
  *) echo "usage: $0 win64|win32 [BUILD_DIR] [GoogleTest options...]" >&2; exit 2 ;;
esac
build=${2:-$here/../../build/$bits}
shift $(( $# < 2 ? $# : 2 ))
exe=$(cd "$build" 2>/dev/null && pwd)/unit_tests.exe
t0=$(date +%s)

finish() { printf -- '---- unit tests %s: %s s\n%s passed, %s failed\n' "$bits" "$(( $(date +%s) - t0 ))" "$1" "$2"; exit $(( $2 > 0 )); }
[ -f "$exe" ] || { echo "FAIL unit tests $bits: $exe is not built (scripts/build.sh $bits)"; finish 0 1; }

if [ "$bits" = win32 ] && [ ! -f /usr/lib/x86_64-linux-gnu/wine/i386-windows/kernel32.dll ]; then
  # Not in a Wine with WoW64 (its 32-bit PE libraries beside the 64-bit ones): run again
  # inside the root of the Wine 10 runs.
  exec "$here/../e2e/wine10/enter.sh" "$here/run_windows.sh" "$bits" "$build" "$@"
fi

# The harness's prefix functions: a copy of its cached ready prefix, as plain windows (none open).
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
unset DISPLAY
tmp=$(mktemp -d "${TMPDIR:-/tmp}/unit-$bits.XXXXXX")
export WINEPREFIX=$tmp/prefix
cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1
  "$WINESERVER" -w >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
e2e_copy_prefix "$WINEPREFIX" no-desktop || { echo "FAIL unit tests $bits: no Wine prefix"; finish 0 1; }

# A 32-bit program runs in WoW64 mode, inside the 64-bit Wine process at native speed.
run=("$WINE64" "$exe")
limit=300
"$WINESERVER" -p >/dev/null 2>&1

log=$tmp/unit_tests.log
timeout "$limit" "${run[@]}" --gtest_color=no "$@" >"$log.crlf" 2>&1
rc=$?
tr -d '\r' <"$log.crlf" >"$log"
# What a reader needs: failures and skips with their messages, and the summary.
grep -v -E '^\[ RUN      \]|^\[       OK \]|^\[----------\]|^$|^Running main|^\[==========\] Running' "$log"

total=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -1)
if [ -n "$total" ]; then
  nfail=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:$/\1/p' "$log" | tail -1)
  nfail=${nfail:-0}
  if [ "$rc" -ne 0 ] && [ "$nfail" -eq 0 ]; then
    echo "FAIL unit tests $bits: the program ended with status $rc after its summary"
    finish "$total" 1
  fi
  finish $(( total - nfail )) "$nfail"
fi
# No summary: it crashed or ran out of time; what finished still counts.
ok=$(grep -c -E '^\[ (      OK|  SKIPPED) \] .* \([0-9]+ ms\)$' "$log")
bad=$(grep -c -E '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$log")
last=$(grep -E '^\[ RUN      \]' "$log" | tail -1 | sed 's/^\[ RUN      \] //')
if [ "$rc" -eq 124 ]; then why="still running after $limit s"; else why="ended with status $rc"; fi
echo "FAIL unit tests $bits: the program $why without its summary, in ${last:-its start}"
tail -n 5 "$log"
finish "$ok" $(( bad + 1 ))
