#!/usr/bin/env bash
# Runs the smoke scenario of the 32-bit (i686) programs (i686/i686_smoke.sh) under qemu-i386 and a
# private i386 Wine, in the desktop of the 64-bit harness, whose helpers drive it. Makes the
# private root first when it is missing (once: about 130 MB from Debian's repositories). Output
# as run.sh's, ending with "N passed, M failed".
#
#   tests/e2e/run_i686.sh [WIN32_BUILD_DIR [WIN64_BUILD_DIR]]   (default build/win32 build/win64)
# E2E_I686_TIME_FACTOR=N multiplies every step's time limit (for a slow or busy machine).
set -u
here=$(cd "$(dirname "$0")" && pwd)
w32=$(cd "${1:-$here/../../build/win32}" 2>/dev/null && pwd) || w32=${1:-build/win32}
w64=${2:-$here/../../build/win64}
t0=$(date +%s)
if ! root=$("$here/i686/wine32_root.sh"); then
  printf 'FAIL i686: set-up: the private i386 Wine root could not be made (see above)\n'
  printf '0 passed, 1 failed\n'
  exit 1
fi
printf -- '---- i686 set-up: %s s, root %s (%s MB)\n' "$(( $(date +%s) - t0 ))" "$root" "$(du -sm "$root" | cut -f1)"
# The sum of the steps' own limits (i686_smoke.sh: 240 + 240 + 480 s) and a margin.
E2E_SCENARIO_TIMEOUT=$(awk -v f="${E2E_I686_TIME_FACTOR:-1}" 'BEGIN { printf "%d", 960 * f + 120 }')
export E2E_SCENARIO_TIMEOUT
E2E_WINE32_ROOT=$root E2E_WIN32_DIR=$w32 exec "$here/run.sh" "$w64" "$here/i686/i686_smoke.sh"
