#!/usr/bin/env bash
# Builds the native cores and unit tests, and the Windows executables (64-bit and 32-bit).
# Usage: scripts/build.sh [native|win64|win32|fuzz]...   (default: native win64 win32)
# BUILD_TARGETS, when set, names the only targets to build (scripts/package.sh: the shipped exes).
set -Eeuo pipefail
trap 'echo "build.sh: failed (status $?) at line $LINENO: $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
targets=("$@"); [ ${#targets[@]} -gt 0 ] || targets=(native win64 win32)
for t in "${targets[@]}"; do
  case "$t" in
    native) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    win64)  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
    win32)  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    fuzz)   args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "unknown build: $t" >&2; exit 2 ;;
  esac
  cmake -S "$root" -B "$root/build/$t" "${args[@]}" >/dev/null
  cmake --build "$root/build/$t" -j "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
done
