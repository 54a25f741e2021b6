#!/usr/bin/env bash
# Runs the end-to-end suite (run.sh) under Debian 13's Wine 10, inside the root that
# wine10/make_root.sh makes once under build/wine10 and wine10/enter.sh enters for this run.
# A 32-bit build runs in Wine's WoW64 mode; its helpers are its own 32-bit builds (a driver
# that reads a program's memory must have the program's bitness), except the driver
# e2e_driver.exe, which reads the 64-bit taskbar's memory and so comes from the 64-bit build.
# Output and exit status as run.sh's, ending with "N passed, M failed, K known gaps".
#
#   tests/e2e/run_wine10.sh [BUILD_DIR [SCENARIO...]]   (default build/win32)
# Screenshots of failures go to build/e2e-artifacts/wine10-NAME (NAME: the build folder's).
# E2E_WIN64_DIR: the 64-bit build whose e2e_driver.exe a 32-bit run uses (default build/win64).
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=build/win32
if [ $# -gt 0 ] && [ -d "$1" ]; then build=$1; shift; fi
build=$(cd "$build" 2>/dev/null && pwd) || { printf 'FAIL wine10: no build folder %s\n0 passed, 1 failed, 0 known gaps\n' "$build"; exit 1; }

# pe_machine EXE: the machine field of a PE file's header, 4 hex digits (014c: i386, 8664: x86-64).
pe_machine() {
  local off
  off=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ') || return 1
  od -An -t x2 -j $((off + 4)) -N 2 "$1" 2>/dev/null | tr -d ' '
}
driver=$build/tests/e2e/e2e_driver.exe
[ -f "$driver" ] || { printf 'FAIL wine10: missing %s: build it first (scripts/build.sh)\n0 passed, 1 failed, 0 known gaps\n' "$driver"; exit 1; }
if [ "$(pe_machine "$driver")" = 014c ]; then
  w64dir=$(cd "${E2E_WIN64_DIR:-$here/../../build/win64}" 2>/dev/null && pwd) || w64dir=${E2E_WIN64_DIR:-build/win64}
  E2E_DRIVER=$w64dir/tests/e2e/e2e_driver.exe
  [ -f "$E2E_DRIVER" ] || { printf 'FAIL wine10: missing %s: the 32-bit run needs the 64-bit build too (scripts/build.sh win64)\n0 passed, 1 failed, 0 known gaps\n' "$E2E_DRIVER"; exit 1; }
  export E2E_DRIVER
fi
# Its own artifacts folder: each run empties the top of build/e2e-artifacts.
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-$(cd "$here/../.." && pwd)/build/e2e-artifacts/wine10-$(basename "$build")}
t0=$(date +%s)
"$here/wine10/make_root.sh" >/dev/null || { printf 'FAIL wine10: set-up: the Debian 13 root could not be made (see above)\n0 passed, 1 failed, 0 known gaps\n'; exit 1; }
printf -- '---- wine10 set-up: %s s\n' "$(( $(date +%s) - t0 ))"
exec "$here/wine10/enter.sh" "$here/run.sh" "$build" "$@"
