#!/usr/bin/env bash
# Runs every end-to-end scenario (tests/e2e/scenarios/*.sh) under Wine on one private X server
# and one Wine prefix, prints each check as PASS or FAIL (or GAP: a known gap of this Wine, see
# known_gaps), and ends with the line "N passed, M failed, K known gaps". Exit status 1 when any
# check failed or the run could not start.
#
#   tests/e2e/run.sh [BUILD_DIR] [SCENARIO...]
# BUILD_DIR defaults to $E2E_BUILD_DIR or build/win64; a SCENARIO is a name from scenarios/
# (fenstra) or the path of a scenario file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -gt 0 ] && [ -d "$1" ]; then
  E2E_BUILD_DIR=$(cd "$1" && pwd)
  shift
fi
export E2E_BUILD_DIR=${E2E_BUILD_DIR:-$here/../../build/win64}
E2E_BUILD_DIR=$(cd "$E2E_BUILD_DIR" 2>/dev/null && pwd || echo "$E2E_BUILD_DIR")
# shellcheck source=lib.sh
source "$here/lib.sh"

scenarios=()
if [ $# -gt 0 ]; then
  for name in "$@"; do
    if [ -f "$name" ]; then scenarios+=("$(cd "$(dirname "$name")" && pwd)/$(basename "$name")")
    else scenarios+=("$here/scenarios/${name%.sh}.sh"); fi
  done
else
  scenarios=("$here"/scenarios/*.sh)
fi

run_start=$(e2e_now)
passed=0
failed=0
gaps=0
if ! e2e_start; then
  printf 'FAIL setup: the X server or the Wine desktop did not start\n'
  e2e_cleanup
  trap - EXIT
  printf '0 passed, 1 failed, 0 known gaps\n'
  exit 1
fi

for file in "${scenarios[@]}"; do
  name=$(basename "$file" .sh)
  counts=$E2E_TMP/counts.$name
  : >"$E2E_WAIT_LOG"   # each scenario's failures name its own waits
  t0=$(e2e_now)
  if [ ! -f "$file" ]; then
    printf 'FAIL %s: no such scenario\n' "$name"
    failed=$((failed + 1))
    continue
  fi
  # A bash of its own: a scenario that exits early or trips over an error ends only itself.
  E2E_SCENARIO=$name E2E_COUNTS=$counts timeout "${E2E_SCENARIO_TIMEOUT:-600}" bash -c '
    source "$1/lib.sh"
    trap e2e_scenario_exit EXIT
    trap "exit 143" TERM
    source "$2"' bash "$here" "$file"
  rc=$?
  if [ -s "$counts" ]; then
    read -r p f g <"$counts"
    passed=$((passed + p))
    failed=$((failed + f))
    gaps=$((gaps + ${g:-0}))
  fi
  if [ $rc -eq 124 ] || [ $rc -gt 128 ]; then
    printf 'FAIL %s: the scenario was stopped (status %d)\n' "$name" "$rc"
    failed=$((failed + 1))
  fi
  printf -- '---- %s: %s s\n' "$name" "$(e2e_elapsed "$t0")"
  E2E_SCENARIO=$name e2e_clear_desktop
done

e2e_cleanup
trap - EXIT
printf -- '---- e2e total: %s s\n' "$(e2e_elapsed "$run_start")"
printf '%d passed, %d failed, %d known gaps\n' "$passed" "$failed" "$gaps"
[ "$failed" -eq 0 ]
