#!/usr/bin/env bash
# Builds everything and runs every test: unit tests (native, and as 64-bit and 32-bit Windows
# programs), short fuzz runs, static-link checks and the end-to-end scenarios: on the 64-bit
# exes under the machine's Wine, and on the 32-bit exes under Debian 13's Wine 10 in its WoW64
# mode (in a root made once under build/wine10: tests/e2e/README.md).
# Ends with one line "N passed, M failed, K known gaps" over every run (a known gap: a check that
# fails only because of a gap of that Wine shown by a minimal program; neither passed nor failed).
#   scripts/test.sh [--busy] [--wine10]
# --busy: the end-to-end suite runs with two busy CPU-bound processes beside it, at the lowest
# priority, as other work on a developer's machine (E2E_BUSY=N in the environment sets another
# number); tests/e2e/README.md tells more.
# --wine10: the 64-bit exes also run the end-to-end suite under Wine 10.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
busy=${E2E_BUSY:-0}
wine10_64=0
for arg in "$@"; do
  case $arg in
    --busy) busy=2 ;;
    --wine10) wine10_64=1 ;;
    *) echo "usage: scripts/test.sh [--busy] [--wine10]" >&2; exit 2 ;;
  esac
done
start=$(date +%s)
passed=0 failed=0 gaps=0
step() { echo; echo "=== $* ==="; }
count() { if [ "$1" -eq 0 ]; then passed=$((passed + 1)); echo "PASS $2"; else failed=$((failed + 1)); echo "FAIL $2"; fi; }
# counted SCRIPT ARGS...: a run that ends with "N passed, M failed" (the end-to-end runs, the
# Windows unit tests); those figures join the totals.
counted() {
  local out rc line
  [ -x "$1" ] || return 0
  out=$("$@" 2>&1); rc=$?
  echo "$out"
  line=$(echo "$out" | grep -E '^[0-9]+ passed, [0-9]+ failed' | tail -1)
  if [ -n "$line" ]; then
    passed=$((passed + $(echo "$line" | cut -d' ' -f1)))
    failed=$((failed + $(echo "$line" | cut -d' ' -f3 | tr -d ,)))
    gaps=$((gaps + $(echo "$line" | sed -n 's/.*, \([0-9]*\) known gaps.*/\1/p' | grep . || echo 0)))
  fi
  [ "$rc" -eq 0 ] || [ -n "$line" ] || count 1 "run $1"
}

step "Setup"
scripts/setup.sh || { echo "0 passed, 1 failed"; exit 1; }

step "Build"
for b in native win64 win32 fuzz; do
  if scripts/build.sh "$b" > "build-$b.log" 2>&1; then count 0 "build $b"; else
    cat "build-$b.log"; count 1 "build $b"; fi
  rm -f "build-$b.log"
done

step "Unit tests"
if [ -x build/native/unit_tests ]; then
  out=$(ctest --test-dir build/native --output-on-failure -j 2 2>&1); rc=$?
  echo "$out" | tail -n 25
  total=$(echo "$out" | sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' | tail -1)
  nfail=$(echo "$out" | sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' | tail -1)
  if [ -n "$total" ] && [ -n "$nfail" ]; then
    passed=$((passed + total - nfail)); failed=$((failed + nfail))
  fi
  [ "$rc" -eq 0 ] || [ "${nfail:-1}" -gt 0 ] || count 1 "ctest"
fi

step "Unit tests that need an unprivileged user"
# Root writes into read-only folders, so under root those tests skip; CI runs as root.
if [ -x build/native/unit_tests ] && [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null; then
    copy=$(mktemp -d)
    chmod 755 "$copy" && cp build/native/unit_tests "$copy/"
    out=$(cd /tmp && setpriv --reuid=65534 --regid=65534 --clear-groups \
          "$copy/unit_tests" --gtest_filter='*ReadOnly*' 2>&1); rc=$?
    echo "$out" | tail -n 5
    if [ "$rc" -ne 0 ]; then
      echo "the read-only tests failed as user 65534 (exit $rc)"; count 1 "unit tests as an unprivileged user"
    elif grep -q 'SKIPPED' <<<"$out" || ! grep -q '^\[  PASSED  \] [1-9]' <<<"$out"; then
      echo "the read-only tests did not run as user 65534"; count 1 "unit tests as an unprivileged user"
    else
      count 0 "unit tests as an unprivileged user"
    fi
    rm -rf "$copy"
  else
    echo "setpriv (util-linux) is missing: cannot run the read-only tests unprivileged"
    count 1 "unit tests as an unprivileged user"
  fi
fi

# The same tests as Windows programs, on the C runtime users get: 64-bit under the machine's
# wine64, 32-bit in Wine 10's WoW64 mode (the root of the 32-bit end-to-end run, made here once).
step "Unit tests as 64-bit Windows programs (wine64)"
counted tests/unit/run_windows.sh win64 build/win64

step "Unit tests as 32-bit Windows programs (Wine 10, WoW64)"
counted tests/unit/run_windows.sh win32 build/win32

step "Fuzz targets (short, bounded runs)"
for f in build/fuzz/*_fuzz; do
  [ -x "$f" ] || continue
  corpus=$(mktemp -d)
  # Seeded with the sample menu and the fixtures, so that the runs start past the first bytes.
  if timeout 300 "$f" -runs=100000 -max_len=4096 -seed=1 "$corpus" samples fuzz/seeds > "$corpus.log" 2>&1; then
    count 0 "fuzz $(basename "$f")"; else tail -n 30 "$corpus.log"; count 1 "fuzz $(basename "$f")"; fi
  rm -rf "$corpus" "$corpus.log"
done

step "Executables are self-contained"
for exe in build/win64/placer/win/Fenstra.exe build/win32/placer/win/Fenstra.exe \
           build/win64/launcher/win/Larkspan.exe build/win32/launcher/win/Larkspan.exe; do
  [ -f "$exe" ] || continue
  dlls=$(objdump -p "$exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
  sub=$(objdump -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')
  echo "$exe: $(stat -c %s "$exe") bytes, subsystem $sub, imports: $dlls"
  bad=$(echo "$dlls" | tr ' ' '\n' | grep -E 'libstdc|libgcc|winpthread|msvcp|vcruntime' || true)
  [ -z "$bad" ] && [[ "$sub" == 00000002* ]]; count $? "static GUI exe $exe"
done

step "Release zips: the same bytes when packed again elsewhere"
# Packs this checkout (its builds reused) and a copy of its files at another path (built
# afresh, with no git), both with this commit's time, and compares the results byte for byte.
# The copy takes uncommitted files too, so a local run compares like with like.
release_start=$(date +%s)
release=$(mktemp -d)
mkdir "$release/elsewhere"
release_epoch=$(git log -1 --format=%ct 2>/dev/null) || release_epoch=
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$release/elsewhere"
if SOURCE_DATE_EPOCH=$release_epoch scripts/package.sh "$release/here" > "$release/here.log" 2>&1 &&
   SOURCE_DATE_EPOCH=$release_epoch "$release/elsewhere/scripts/package.sh" "$release/there" \
     > "$release/there.log" 2>&1; then
  release_rc=0
  for f in "$release"/here/*; do
    cmp "$f" "$release/there/$(basename "$f")" || release_rc=1
  done
  [ -s "$release/here/SHA256SUMS" ] || release_rc=1
  cat "$release/here/SHA256SUMS"
else
  tail -n 30 "$release/here.log" "$release/there.log" 2>/dev/null; release_rc=1
fi
echo "packed twice in $(( $(date +%s) - release_start )) s"
count "$release_rc" "release zips byte-identical from two folders"
# What each zip says it is: the licence beside the programs, and the programs' version
# information naming who made them under which copyright (UTF-16 strings in the resource).
for zip in "$release"/here/*.zip; do
  [ -f "$zip" ] || continue
  unzip -Z1 "$zip" | grep -qx LICENSE.txt
  count $? "$(basename "$zip") holds LICENSE.txt"
  for exe in Larkspan.exe Fenstra.exe; do
    info=$(unzip -p "$zip" "$exe" | strings -el)
    grep -qx CompanyName <<<"$info" && grep -qx LegalCopyright <<<"$info" &&
      grep -qx 'Copyright (c) 2027 The Larkspan and Fenstra developers, MIT License' <<<"$info"
    count $? "$(basename "$zip"): $exe's version information has CompanyName and LegalCopyright"
  done
done
rm -rf "$release"

step "End-to-end: the 64-bit programs under Wine $(/usr/lib/wine/wine64 --version 2>/dev/null)"
[ "$busy" -gt 0 ] 2>/dev/null && echo "with $busy busy processes beside it"
E2E_BUSY=$busy counted tests/e2e/run.sh build/win64

step "End-to-end: the 32-bit programs under Wine 10 (WoW64)"
E2E_BUSY=$busy counted tests/e2e/run_wine10.sh build/win32

if [ "$wine10_64" = 1 ]; then
  step "End-to-end: the 64-bit programs under Wine 10"
  E2E_BUSY=$busy counted tests/e2e/run_wine10.sh build/win64
fi

echo
echo "Total time: $(( $(date +%s) - start )) s"
echo "$passed passed, $failed failed, $gaps known gaps"
[ "$failed" -eq 0 ]
