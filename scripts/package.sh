#!/usr/bin/env bash
# Builds the release programs and packs them for Windows users:
#   dist/Larkspan-<version>-win32.zip and dist/Larkspan-<version>-win64.zip
# each with Larkspan.exe, Fenstra.exe and README.txt. No settings file: the first start
# writes it. The versions come from the build (CMakeLists.txt, through version.h).
set -Eeuo pipefail
trap 'echo "package.sh: failed (status $?) at line $LINENO: $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build.sh win32 win64

version_of() {  # version_of BUILD NAME: NAME_VERSION_TEXT of that build's version.h
  local v
  v=$(sed -n "s/^#define $2_VERSION_TEXT \"\(.*\)\"/\1/p" "build/$1/generated/version.h")
  [ -n "$v" ] || { echo "package.sh: no $2 version in build/$1/generated/version.h" >&2; exit 1; }
  printf '%s\n' "$v"
}

mkdir -p dist
for arch in win32 win64; do
  larkspan=$(version_of "$arch" LARKSPAN)
  fenstra=$(version_of "$arch" FENSTRA)
  stage=$(mktemp -d)
  cp "build/$arch/launcher/win/Larkspan.exe" "build/$arch/placer/win/Fenstra.exe" "$stage/"
  # Windows line ends, for Notepad.
  sed -e "s/@LARKSPAN_VERSION@/$larkspan/g" -e "s/@FENSTRA_VERSION@/$fenstra/g" -e 's/$/\r/' \
    packaging/README.txt >"$stage/README.txt"
  zip=$root/dist/Larkspan-$larkspan-$arch.zip
  rm -f "$zip"
  (cd "$stage" && cmake -E tar cf "$zip" --format=zip Larkspan.exe Fenstra.exe README.txt)
  rm -rf "$stage"
  echo "$zip: $(stat -c %s "$zip") bytes"
done
