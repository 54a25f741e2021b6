#!/usr/bin/env bash
# Builds the release programs and packs them for Windows users:
#   dist/Larkspan-<version>-win32.zip and dist/Larkspan-<version>-win64.zip
# each with Larkspan.exe, Fenstra.exe, README.txt and LICENSE.txt (both with Windows line
# ends), and dist/SHA256SUMS for both (the format `sha256sum -c` reads). No settings file: the first start writes it. The versions
# come from the build (CMakeLists.txt, through version.h).
# Usage: scripts/package.sh [OUTDIR]   (default: dist)
#
# The same commit gives the same bytes wherever and whenever it is packed: the exes carry no
# link time and no folder names (see CMakeLists.txt), and every zip entry gets the commit's
# time (SOURCE_DATE_EPOCH, when set, wins), mode 644 and no extra fields, in a fixed order.
set -Eeuo pipefail
trap 'echo "package.sh: failed (status $?) at line $LINENO: $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-dist}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # Outside a git checkout (an exported tree) a fixed time: 2000-01-01 00:00:00 UTC.
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=946684800
  [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=946684800
fi
case "$SOURCE_DATE_EPOCH" in
  ''|*[!0-9]*) echo "package.sh: SOURCE_DATE_EPOCH is not a number of seconds: $SOURCE_DATE_EPOCH" >&2; exit 2 ;;
esac
# A zip entry holds times from 1980 on, as a local time: write them in UTC.
[ "$SOURCE_DATE_EPOCH" -ge 315532800 ] || SOURCE_DATE_EPOCH=315532800
export SOURCE_DATE_EPOCH TZ=UTC
command -v zip >/dev/null || { echo "package.sh: zip is missing (scripts/setup.sh installs it)" >&2; exit 1; }

BUILD_TARGETS="Larkspan Fenstra" scripts/build.sh win32 win64

version_of() {  # version_of BUILD NAME: NAME_VERSION_TEXT of that build's version.h
  local v
  v=$(sed -n "s/^#define $2_VERSION_TEXT \"\(.*\)\"/\1/p" "build/$1/generated/version.h")
  [ -n "$v" ] || { echo "package.sh: no $2 version in build/$1/generated/version.h" >&2; exit 1; }
  printf '%s\n' "$v"
}

zips=()
for arch in win32 win64; do
  larkspan=$(version_of "$arch" LARKSPAN)
  fenstra=$(version_of "$arch" FENSTRA)
  stage=$(mktemp -d)
  cp "build/$arch/launcher/win/Larkspan.exe" "build/$arch/placer/win/Fenstra.exe" "$stage/"
  # Windows line ends, for Notepad.
  sed -e "s/@LARKSPAN_VERSION@/$larkspan/g" -e "s/@FENSTRA_VERSION@/$fenstra/g" -e "s/@ARCH@/$arch/g" \
    -e 's/$/\r/' packaging/README.txt >"$stage/README.txt"
  sed -e 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
  chmod 644 "$stage"/*
  touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
  name=Larkspan-$larkspan-$arch.zip
  rm -f "$out/$name"
  # -X: no uid/gid or extra time fields; ZIP and ZIPOPT would add options of the caller's.
  (cd "$stage" && env -u ZIP -u ZIPOPT zip -X -9 -q "$out/$name" Larkspan.exe Fenstra.exe README.txt LICENSE.txt)
  rm -rf "$stage"
  zips+=("$name")
  echo "$out/$name: $(stat -c %s "$out/$name") bytes"
done
(cd "$out" && sha256sum "${zips[@]}" >SHA256SUMS)
echo "$out/SHA256SUMS:"
cat "$out/SHA256SUMS"
