# The 32-bit (i686) programs that users get, in three short steps: Fenstra's usage box, Fenstra
# moving a window, Larkspan's first start, hotkey, launch and exit. This kernel runs no 32-bit
# code, so each 32-bit program runs under qemu-i386 with Debian's i386 Wine from a private root
# (wine32_root.sh), talking to the run's 64-bit wineserver: it shares the desktop with the 64-bit
# helpers of $E2E_BUILD_DIR, which drive and watch it as in the other scenarios.
#
# Needs E2E_WINE32_ROOT (the root) and E2E_WIN32_DIR (the i686 build); run_i686.sh sets both.
# Starting a 32-bit process costs about 50 s of emulation on an idle machine, so every step has
# its own time limit (240, 240 and 480 s: the third starts Larkspan twice; E2E_I686_TIME_FACTOR
# scales them for a busy machine, run_i686.sh sums them), and a failure names the step.

W32ROOT=${E2E_WINE32_ROOT:?}
W32BUILD=${E2E_WIN32_DIR:?}
FENSTRA32=$W32BUILD/placer/win/Fenstra.exe
LARK32=$W32BUILD/launcher/win/Larkspan.exe
RECORDER=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_recorder.exe

# w32_bg VAR EXE ARGS...: starts a 32-bit Windows program under the emulator in the background;
# VAR = the emulator's pid, whose exit status is the program's. WINELOADERNOEXEC keeps Wine from
# re-starting itself through its preloader, past the emulator.
W32_PIDS=()
w32_bg() {
  local var=$1
  shift
  QEMU_LD_PREFIX=$W32ROOT WINELOADERNOEXEC=1 qemu-i386 "$W32ROOT/usr/lib/wine/wine" "$@" >/dev/null 2>&1 &
  printf -v "$var" '%s' "$!"
  W32_PIDS+=("$!")
}
# A process still starting is not yet known to the wineserver, which then cannot end it.
e2e_at_exit 'for p in "${W32_PIDS[@]}"; do kill "$p" 2>/dev/null; done'

# ------------------------------------------------------------------ steps and their time limits

STEP=
STEP_T0=
STEP_END=
step_begin() {
  STEP="step $1 ($2)"
  STEP_LIMIT=$(awk -v s="$3" -v f="${E2E_I686_TIME_FACTOR:-1}" 'BEGIN { printf "%d", s * f }')
  STEP_T0=$(e2e_now)
  STEP_END=$(( $(date +%s) + STEP_LIMIT ))
  STEP_OK=1
}
# Seconds (left) and milliseconds (left_ms) until the step's limit, at least 1 s.
left() { local l=$(( STEP_END - $(date +%s) )); [ "$l" -ge 1 ] || l=1; printf '%d' "$l"; }
left_ms() { printf '%d' $(( $(left) * 1000 )); }
# step_check NAME COMMAND... / step_eq NAME EXPECTED ACTUAL: checks named after the step; the
# first failure ends the step (the later checks would only repeat it).
step_pass() { e2e_pass "$STEP: $1"; }
step_fail() {
  STEP_OK=0
  e2e_fail "$STEP: $1" "$2 ($(e2e_elapsed "$STEP_T0") s into the step; its limit is $STEP_LIMIT s)"
}
step_check() { local n=$1; shift; if "$@"; then step_pass "$n"; else step_fail "$n" "failed: $*"; return 1; fi; }
step_eq() { if [ "$2" = "$3" ]; then step_pass "$1"; else step_fail "$1" "expected [$2], got [$3]"; fi; }
# step_exit NAME PID: the program ends with status 0 within the step's limit.
step_exit() {
  local rc
  wait_pid "$2" "$(left)"
  rc=$?
  case $rc in
    0) step_pass "$1" ;;
    124) step_fail "$1" "still running at the step's limit"; return 1 ;;
    *) step_fail "$1" "ended with status $rc"; return 1 ;;
  esac
}
step_end() {
  local p
  for p in "${W32_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  W32_PIDS=()
  e2e_log "$STEP: $(e2e_elapsed "$STEP_T0") s"
}

# The run's prefix gets the 32-bit DLLs as links into the root (what a 32-bit install puts there).
if ! cp -sf "$W32ROOT"/usr/lib/i386-linux-gnu/wine/i386-windows/* "$WINEPREFIX/drive_c/windows/syswow64/"; then
  e2e_fail "set-up: 32-bit DLLs in the prefix" "cannot link them into $WINEPREFIX/drive_c/windows/syswow64"
  exit 1
fi
for f in "$FENSTRA32" "$LARK32" "$RECORDER"; do
  [ -f "$f" ] || { e2e_fail "set-up: $(basename "$f") is built" "missing $f"; exit 1; }
done
tray_with() { drv tray "$1" --timeout "$(left_ms)" >/dev/null 2>&1; }
menu_open() { drv find '#32768' - --visible --timeout "$(left_ms)" >/dev/null 2>&1; }
menu_closed() { ! drv find '#32768' - --visible --timeout 0 >/dev/null 2>&1; }

# ------------------------------------------------------------------ 1: Fenstra's usage box
fenstra_usage() {
  local fpid box caption
  step_begin 1 "Fenstra without arguments" 240
  w32_bg fpid "$FENSTRA32"
  box=$(drv find '#32770' - --visible --timeout "$(left_ms)" 2>/dev/null)
  [ -n "$box" ] || { step_fail "the usage box appears" "no dialog box"; return; }
  step_pass "the usage box appears"
  caption=$(drv windows '#32770' - --visible | awk -F'\t' 'NR == 1 { print $3 }')
  drv msgbox "$caption" --out "$(winpath "$E2E_TMP/usage32.box")" >/dev/null
  w64 "$E2E_BUILD_DIR/tests/e2e/e2e_fenstra_expect.exe" "$(winpath "$E2E_TMP/usage32.expected")"
  if cmp -s "$E2E_TMP/usage32.expected" "$E2E_TMP/usage32.box"; then step_pass "the box shows the usage text"
  else step_fail "the box shows the usage text" "$(cmp "$E2E_TMP/usage32.expected" "$E2E_TMP/usage32.box" 2>&1 | head -1)"; fi
  drv click "$(drv child "$box" Button OK --timeout 5000)" >/dev/null
  step_exit "OK ends it with status 0" "$fpid"
}

# ------------------------------------------------------------------ 2: Fenstra moves a window
fenstra_moves() {
  local fpid target
  step_begin 2 "Fenstra l t s2" 240
  start_bg TESTWIN_PID "$TESTWIN" 100 50 800 600
  target=$(drv find E2ETargetWnd - --visible --timeout 10000)
  [ -n "$target" ] || { step_fail "the test window shows" "no E2ETargetWnd"; return; }
  drv foreground "$target" >/dev/null
  w32_bg fpid "$FENSTRA32" l t s2
  step_exit "it ends with status 0" "$fpid"
  [ "$STEP_OK" = 1 ] && step_eq "the window in front fills the left half of the work area" \
    "0 0 960 1060" "$(drv rect "$target" 2>&1)"
  drv kill "$target" >/dev/null 2>&1
}

# ------------------------------------------------------------------ 3: Larkspan
# lark32_start DIR: Larkspan from C:\DIR, started in $E2E_TMP (on Z:); sets LARK_PID.
lark32_start() {
  pushd "$E2E_TMP" >/dev/null || return 1
  w32_bg LARK_PID "C:\\$1\\Larkspan.exe"
  popd >/dev/null || return 1
}
# lark32_exit NAME: E&xit from the tray icon's right-click menu ends the program with status 0.
lark32_exit() {
  local pt
  pt=$(tray_centre "$LARK_HINT" --timeout 5000)
  [ -n "$pt" ] || { step_fail "$1" "no tray icon to right-click"; return 1; }
  xdotool mousemove "${pt% *}" "${pt#* }" click 3
  menu_open || { step_fail "$1" "no menu after a right click on the tray icon"; return 1; }
  drv key x >/dev/null
  step_exit "$1" "$LARK_PID"
}

larkspan() {
  local dir=$WINEPREFIX/drive_c/lark32 dir2=$WINEPREFIX/drive_c/lark32b
  step_begin 3 "Larkspan" 480
  rm -rf "$dir" "$dir2"
  mkdir -p "$dir" "$dir2"
  cp "$LARK32" "$dir/"
  cp "$LARK32" "$RECORDER" "$dir2/"
  printf '%s\r\n' '[Dat]' 'Key=57382' 'Cnt=1' '[0]' 'Tit=New Item' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' \
    'Ico=' 'Idx=0' >"$E2E_TMP/default32.ini"

  # First start in an empty folder.
  lark32_start lark32
  step_check "the tray icon shows with the hint $LARK_HINT" tray_with "$LARK_HINT" || return
  if cmp -s "$E2E_TMP/default32.ini" "$dir/Larkspan.ini"; then
    step_pass "the first start writes the default settings file (89 bytes)"
  else
    step_fail "the first start writes the default settings file (89 bytes)" \
      "got $(wc -c <"$dir/Larkspan.ini" 2>/dev/null || echo no) bytes"
  fi
  xdotool mousemove 900 500 key ctrl+shift+alt+Up
  step_check "Ctrl+Shift+Alt+Up opens the launcher menu" menu_open || return
  drv key Escape >/dev/null
  wait_until 5 menu_closed
  lark32_exit "E&xit ends it with status 0" || return

  # Then with one item that starts a (64-bit) recorder.
  printf '%s\r\n' '[Dat]' 'Key=57382' 'Cnt=1' '[0]' 'Tit=&Record' 'Art=0' \
    'Prg=C:\lark32b\e2e_recorder.exe' 'Par=i686' 'Dir=C:\lark32b' 'Win=0' >"$dir2/Larkspan.ini"
  lark32_start lark32b
  tray_with "$LARK_HINT" || { step_fail "the second start shows its tray icon" "no icon"; return; }
  xdotool mousemove 900 500 key ctrl+shift+alt+Up
  step_check "the hotkey opens the menu of the second start" menu_open || return
  drv key r >/dev/null
  step_check "choosing the item starts its command" wait_until "$(left)" test -f "$dir2/record.txt" || return
  step_eq "the item gets its parameters" '"C:\lark32b\e2e_recorder.exe" i686' \
    "$(sed -n 's/^cmdline=//p' "$dir2/record.txt" | tr -d '\r')"
  lark32_exit "E&xit ends it with status 0 again"
}

fenstra_usage; step_end
fenstra_moves; step_end
larkspan; step_end
