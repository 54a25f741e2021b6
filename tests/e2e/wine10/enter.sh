#!/usr/bin/env bash
# Runs COMMAND inside the Debian 13 root of tests/e2e/wine10/make_root.sh (made when missing),
# with this checkout at its own path and the current folder kept, so that the suite's scripts
# run there unchanged against the root's Wine 10.
#
#   tests/e2e/wine10/enter.sh COMMAND [ARGS...]
#
# The mounts (proc, sys, dev, dev/pts, a /dev/shm of its own, the X socket folder, the checkout)
# are made in a mount namespace of this command's own, so none is ever seen outside it nor
# outlives it, and each is also undone when the command ends, however it ends. Needs root.
# Debian's Wine 10 aborts when TMPDIR is set: it is unset inside.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checkout=$(cd "$here/../../.." && pwd)
fail() { printf 'wine10: %s\n' "$*" >&2; exit 1; }
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || fail "entering the root needs root (mount, chroot)"

if [ "${E2E_WINE10_INSIDE_NS:-}" != 1 ]; then
  root=$("$here/make_root.sh") || fail "the Debian 13 root could not be made (see above)"
  command -v unshare >/dev/null || fail "unshare (util-linux) is missing"
  # A private mount namespace: the kernel drops its mounts with its last process.
  E2E_WINE10_INSIDE_NS=1 E2E_WINE10_ROOT=$root exec unshare --mount --propagation private "$0" "$@"
fi

root=$E2E_WINE10_ROOT
mounted=()
undo() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null ||
      printf 'wine10: cannot unmount %s\n' "${mounted[i]}" >&2
  done
  mounted=()
}
trap undo EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# mnt TARGET MOUNT-ARGS...: mounts at ROOT/TARGET and notes it for undo.
mnt() {
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target" || fail "cannot mount $target ($*)"
  mounted+=("$target")
}
mnt /proc -t proc proc
mnt /sys --bind /sys
mnt /dev --bind /dev
mnt /dev/pts --bind /dev/pts
mnt /dev/shm -t tmpfs -o mode=1777,size=50% shm
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
# The X servers' sockets of both sides in one folder: each side's search for a free display
# sees the other's.
mnt /tmp/.X11-unix --bind /tmp/.X11-unix
mnt "$checkout" --bind "$checkout"

cwd=$PWD
case $cwd in "$checkout" | "$checkout"/*) ;; *) cwd=$checkout ;; esac
set +e
env -u TMPDIR -u E2E_WINE10_INSIDE_NS -u E2E_WINE10_ROOT chroot "$root" /bin/bash -c 'cd "$1" && shift && exec "$@"' \
  bash "$cwd" "$@"
rc=$?
exit $rc
