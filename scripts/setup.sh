#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian machine; does nothing when all is there.
# Packages are named one by one (no recommends): Wine's own fonts, only a recommendation of
# wine64, are in the list because the Wine prefixes need them; mmdebstrap makes the Debian 13 root
# of the Wine 10 runs (tests/e2e/wine10/make_root.sh), unshare (util-linux) enters it.
set -Eeuo pipefail
trap 'echo "setup.sh: failed (status $?) at line $LINENO: $BASH_COMMAND" >&2' ERR
pkgs=(cmake g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev
      mingw-w64 wine64 fonts-wine xvfb xdotool x11-utils imagemagick
      xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils mmdebstrap util-linux zip unzip
      python3 unicode-data)
SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
