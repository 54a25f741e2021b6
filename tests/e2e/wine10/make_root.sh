#!/usr/bin/env bash
# Makes (once) a Debian 13 root with its Wine 10, in which the end-to-end suite runs a second
# time (tests/e2e/wine10/enter.sh enters it). Prints the root's path.
#
#   tests/e2e/wine10/make_root.sh
#
# mmdebstrap (Debian 12's) makes the root from Debian's own packages, without recommends: the
# 64-bit wine64 with fonts-wine, the X tools and the mingw objdump the scenarios use. 32-bit
# programs then run in Wine's WoW64 mode inside the 64-bit Wine process: that needs only the
# 32-bit PE libraries of libwine:i386, which are unpacked into the 64-bit Wine's i386-windows
# folder; no i386 package (and no wine32) is installed, and no 32-bit Linux code runs.
# The root is kept in $E2E_WINE10_CACHE (default build/wine10); a new package list or mirror
# makes a new one. Needs root (mmdebstrap's root mode, chroot).
# E2E_WINE10_MIRROR: the Debian mirror (default http://deb.debian.org/debian).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../../.." && pwd)
cache=${E2E_WINE10_CACHE:-$root_dir/build/wine10}
mirror=${E2E_WINE10_MIRROR:-http://deb.debian.org/debian}

fail() { printf 'wine10 root: %s\n' "$*" >&2; exit 1; }

packages=(wine64 fonts-wine xvfb xdotool x11-utils imagemagick xserver-xorg-core
          xserver-xorg-video-dummy x11-xserver-utils binutils-mingw-w64-x86-64
          binutils-mingw-w64-i686 e2fsprogs procps ca-certificates)
# v1: this package list, the mirror and the steps below.
key=$cache/root-$(printf '%s %s v1' "${packages[*]}" "$mirror" | sha256sum | cut -c1-12)
if [ -f "$key/.ready" ]; then
  printf '%s\n' "$key"
  exit 0
fi
[ "$(id -u)" -eq 0 ] || fail "making the root needs root (mmdebstrap, chroot)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing: run scripts/setup.sh"

t0=$(date +%s)
mkdir -p "$cache"
work=$key.tmp.$$
trap 'rm -rf "$work"' EXIT
rm -rf "$work"
log=$cache/make_root.log
# The customize hook runs inside the new root: it fetches libwine:i386 at the version of the
# installed libwine (dpkg knows i386 only for that download) and unpacks only its PE folder.
if ! mmdebstrap --variant=minbase --mode=root --architectures=amd64,i386 \
     --include="$(IFS=,; printf '%s' "${packages[*]}")" \
     --customize-hook='chroot "$1" sh -euc '\''
       v=$(dpkg-query -W -f="\${Version}" libwine)
       cd /tmp && apt-get download -q "libwine:i386=$v"
       dpkg -x libwine_*_i386.deb /tmp/libwine32
       dst=/usr/lib/x86_64-linux-gnu/wine/i386-windows
       mkdir -p $dst
       cp -a /tmp/libwine32/usr/lib/i386-linux-gnu/wine/i386-windows/. $dst/
       rm -rf /tmp/libwine32 libwine_*_i386.deb
       apt-get clean'\''' \
     trixie "$work" "$mirror" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  fail "mmdebstrap failed (log: $log)"
fi
[ -x "$work/usr/lib/wine/wine64" ] || fail "the root has no /usr/lib/wine/wine64"
ls "$work"/usr/lib/x86_64-linux-gnu/wine/i386-windows/kernel32.dll >/dev/null 2>&1 ||
  fail "the root has no 32-bit kernel32.dll in Wine's i386-windows folder"
if chroot "$work" dpkg-query -W -f='${Package}:${Architecture}\n' | grep -q ':i386$'; then
  fail "an i386 package was installed in the root"
fi
touch "$work/.ready"
rm -rf "$key"
mv -T "$work" "$key" || fail "cannot move the root into $key"
printf 'wine10 root: %s, %s MB, made in %s s\n' "$(chroot "$key" /usr/lib/wine/wine64 --version 2>/dev/null)" \
  "$(du -sm "$key" | cut -f1)" "$(( $(date +%s) - t0 ))" >&2
printf '%s\n' "$key"
