#!/usr/bin/env bash
# Runs a Windows-side benchmark under Wine, in the end-to-end tests' virtual desktop on a
# private X server (packages wine64, xvfb, x11-utils; scripts/setup.sh installs them):
#
#   bench/win/run.sh find_box_bench.exe [ROUNDS]
#   bench/win/run.sh tray_bench.exe [ROUNDS]
#   bench/win/run.sh wait_bench.exe 'Z:\...\Fenstra.exe' 'Z:\...\wait_reference.exe' [WINDOWS] [ROUNDS]
#
# The programs come from build/win64 (scripts/build.sh win64). Prints what the benchmark prints.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: bench/win/run.sh BENCH.exe [ARGS...]" >&2; exit 2; }
bench=$root/build/win64/bench/win/$1
shift
[ -f "$bench" ] || { echo "bench/win/run.sh: no $bench: build it first (scripts/build.sh win64)" >&2; exit 1; }
set +u  # the harness's functions expect unset variables to read as empty
# shellcheck source=../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_start || { echo "bench/win/run.sh: the Wine desktop did not come up" >&2; exit 1; }
# The benchmark's own folder, as Wine sees it, for the programs it starts.
export BENCH_DIR=$E2E_BUILD_DIR
"$WINE64" "$bench" "$@"
rc=$?
[ "$rc" -eq 0 ] || echo "bench/win/run.sh: $(basename "$bench") ended with status $rc" >&2
exit "$rc"
