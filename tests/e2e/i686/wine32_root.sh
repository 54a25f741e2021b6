#!/usr/bin/env bash
# Makes (once) a private root with Debian's 32-bit Wine in it, for running the i686 builds with
# qemu-i386 on a machine whose kernel runs no 32-bit code. Prints the root's path.
#
#   tests/e2e/i686/wine32_root.sh
#
# The machine's own packages stay untouched: the i386 packages are downloaded from the
# configured Debian repositories and unpacked with dpkg -x, never installed, because a real
# install of wine32 would also upgrade many of the machine's amd64 packages. Needs the i386
# architecture known to apt (scripts/setup.sh), qemu-user, and the 64-bit wine64 whose version
# the 32-bit Wine must match (both talk to one wineserver).
# The root is kept in $E2E_WINE32_CACHE (default build/wine32), one per Wine version.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../../.." && pwd)
cache=${E2E_WINE32_CACHE:-$root_dir/build/wine32}

fail() { printf 'wine32 root: %s\n' "$*" >&2; exit 1; }

command -v qemu-i386 >/dev/null || fail "qemu-i386 is missing: run scripts/setup.sh (qemu-user)"
version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null) || fail "wine64 is not installed: run scripts/setup.sh"
key=$cache/root-$(printf '%s' "$version" | tr -c 'A-Za-z0-9.\n' '_')
if [ -f "$key/.ready" ]; then
  printf '%s\n' "$key"
  exit 0
fi

dpkg --print-foreign-architectures | grep -qx i386 ||
  fail "apt does not know the i386 architecture: run scripts/setup.sh"
t0=$(date +%s)
work=$key.tmp.$$
trap 'rm -rf "$work"' EXIT
rm -rf "$work"
mkdir -p "$work/debs" "$work/root"

# The package set as a fresh install would have it: resolved against an empty package status,
# so that it does not depend on what this machine happens to have installed.
: >"$work/status"
apt-get -s -q -o Dir::State::status="$work/status" install --no-install-recommends \
  "wine32:i386=$version" >"$work/resolve.log" 2>&1 ||
  { cat "$work/resolve.log" >&2; fail "apt cannot resolve wine32:i386=$version (apt-get update after adding i386?)"; }
# i386 packages, plus the mingw zlib that Wine's own user32 needs (an architecture-free package).
sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*\[\(i386\|all\)\])$/\1 \2 \3/p' "$work/resolve.log" |
  awk '$3 == "i386" || $1 == "libz-mingw-w64" { print $1 "=" $2 }' >"$work/packages"
grep -q '^wine32:i386=' "$work/packages" || { cat "$work/resolve.log" >&2; fail "wine32:i386 is not in the resolved set"; }

# apt-get download fetches exactly these files through the configured repositories.
(cd "$work/debs" && xargs apt-get download -q <"$work/packages") >"$work/download.log" 2>&1 ||
  { cat "$work/download.log" >&2; fail "downloading the i386 packages failed"; }
fetched=$(du -sm "$work/debs" | cut -f1)
for deb in "$work"/debs/*.deb; do
  dpkg -x "$deb" "$work/root" || fail "cannot unpack $deb"
done

wine_dlls=$work/root/usr/lib/i386-linux-gnu/wine/i386-windows
[ -x "$work/root/usr/lib/wine/wine" ] && [ -d "$wine_dlls" ] || fail "the unpacked wine32 has no loader or DLL folder"
# What libwine's install script does: zlib1.dll from the mingw build, marked as a Wine builtin.
zlib=$work/root/usr/i686-w64-mingw32/lib/zlib1.dll
[ -f "$zlib" ] || fail "libz-mingw-w64 brought no $zlib"
{ head -c 64 "$zlib"; printf 'Wine builtin DLL'; head -c 16 /dev/zero; tail -c +97 "$zlib"; } >"$wine_dlls/zlib1.dll"
# A 32-bit process that starts a 64-bit one runs the loader beside its own, with "64" appended.
ln -sf /usr/lib/wine/wine64 "$work/root/usr/lib/wine/wine64"

# The root's own library cache: without it the emulated loader reads the machine's cache and
# mixes in the machine's 32-bit libc.
printf 'include /etc/ld.so.conf.d/*.conf\n' >"$work/root/etc/ld.so.conf"
if [ "$(id -u)" -eq 0 ]; then
  ldconfig -r "$work/root" || fail "ldconfig -r failed"
else
  # ldconfig -r changes its root directory, which needs root; a user namespace gives that.
  unshare -r ldconfig -r "$work/root" || fail "ldconfig -r failed (needs root or user namespaces)"
fi

rm -rf "$work/debs"
touch "$work/root/.ready"
rm -rf "$key"
mkdir -p "$cache"
mv -T "$work/root" "$key" || fail "cannot move the root into $key"
printf 'wine32 root: %s MB downloaded, %s MB unpacked, made in %s s\n' "$fetched" \
  "$(du -sm "$key" | cut -f1)" "$(( $(date +%s) - t0 ))" >&2
printf '%s\n' "$key"
