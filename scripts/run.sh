#!/usr/bin/env bash
# Builds the programs and runs Larkspan under Wine with a small sample menu.
# With a working $DISPLAY the Wine desktop opens in a window there: click the icon at the
# right end of its taskbar, or press Ctrl+Shift+Alt+Up. Without a display it starts its own
# virtual X server, opens the menu once and saves a screenshot.
set -Eeuo pipefail
# Whatever ends the run early is named: the last command that failed, and where.
failed_at=
trap 'failed_at="line $LINENO: $BASH_COMMAND"' ERR
die() { failed_at=; echo "run.sh: $*" >&2; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh
scripts/build.sh win64 win32
set +u  # the harness's functions expect unset variables to read as empty
source tests/e2e/lib.sh

headless=1
[ -n "$DISPLAY" ] && xdpyinfo >/dev/null 2>&1 && headless=0
E2E_TMP=$(mktemp -d); export E2E_TMP
cleanup() {
  local rc=$?
  [ "$rc" -eq 0 ] || [ -z "$failed_at" ] || echo "run.sh: failed (status $rc) at $failed_at" >&2
  if [ "$headless" = 1 ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    # e2e_start_x keeps the pid of the X server it started in E2E_X_PID.
    [ -z "$E2E_X_PID" ] || kill "$E2E_X_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
if [ "$headless" = 1 ]; then
  e2e_start_x || die "cannot start a virtual X server (Xvfb)"
fi

prefix=$root/build/run-prefix
if [ ! -f "$prefix/.ready" ]; then
  echo "Making a Wine prefix with a 1920x1080 desktop in $prefix (once, about 20 s)"
  e2e_make_prefix "$prefix" || die "cannot make the Wine prefix in $prefix"
  touch "$prefix/.ready"
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
app=$prefix/drive_c/Larkspan
mkdir -p "$app"
cp build/win64/launcher/win/Larkspan.exe build/win64/placer/win/Fenstra.exe "$app/"
[ -f "$app/Larkspan.ini" ] || cp samples/Larkspan.ini "$app/Larkspan.ini"

if [ "$headless" = 0 ]; then
  echo "Larkspan runs in the Wine desktop window; its settings: $app/Larkspan.ini"
  echo "Click its tray icon (right end of the taskbar) or press Ctrl+Shift+Alt+Up; right-click for Exit."
  "$WINE64" 'C:\Larkspan\Larkspan.exe'
  exit 0
fi

"$WINE64" 'C:\Larkspan\Larkspan.exe' >/dev/null 2>&1 &
E2E_BUILD_DIR=$root/build/win64
DRIVER=$E2E_BUILD_DIR/tests/e2e/e2e_driver.exe
wait_until 30 drv tray "Larkspan 3.1" >/dev/null || die "Larkspan's tray icon did not show within 30 s"
xdotool mousemove 1300 500
xdotool key ctrl+shift+alt+Up  # the hotkey opens the menu at the pointer
wait_until 10 drv find '#32768' - --visible >/dev/null || die "the hotkey did not open Larkspan's menu"
drv key Down Down Right >/dev/null  # open the "Windows" submenu
sleep 1
shot=$root/build/larkspan-menu.png
import -window root -crop 640x360+1000+380 "$shot"
echo "No display here: Larkspan ran on a virtual X server ($DISPLAY) and has been stopped."
echo "Screenshot of its open menu: $shot"
