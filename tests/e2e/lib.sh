# Shell functions of the end-to-end harness.
#
# run.sh sources this file and calls e2e_start: one private Xvfb on its own display and one Wine
# prefix whose programs all run in a 1920x1080 virtual desktop with a taskbar, shared by every
# scenario of the run and ended by e2e_cleanup (also on exit). Each scenario then runs in a bash
# of its own that sources this file again and finds X and the prefix in the environment.
# Scenario helpers: w64, drv, start_bg, settling_run, wait_pid, wait_until, wait_for, winpath, check*, screenshot;
# LARK_HINT and FENSTRA_CAPTION, the tray hint and caption of this build's versions.
#
# Environment: E2E_BUILD_DIR (the Windows build, default build/win64), E2E_ARTIFACTS (default
# build/e2e-artifacts), E2E_CACHE (ready prefixes, default build/e2e-cache), E2E_KEEP=1 keeps the
# run's prefix and temporary folder for a look afterwards, E2E_WAIT (seconds, default 30) the
# deadline of a wait for an event, E2E_BUSY=N runs N busy processes beside the run.

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export E2E_BUILD_DIR=${E2E_BUILD_DIR:-$E2E_ROOT/build/win64}
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-$E2E_ROOT/build/e2e-artifacts}
export E2E_CACHE=${E2E_CACHE:-$E2E_ROOT/build/e2e-cache}
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

E2E_PASSED=0
E2E_FAILED=0
E2E_GAPS=0
E2E_SCENARIO=${E2E_SCENARIO:-setup}
E2E_X_PID=${E2E_X_PID:-}
E2E_TMP=${E2E_TMP:-}
E2E_BUSY_PIDS=()

# The deadline of every wait for an event (a window appears or goes, a file changes, a menu
# opens), in seconds: long enough for a loaded machine. A wait ends as soon as its event comes,
# so a quiet run is no slower. The drivers take their default timeout from it too. Only the
# waits that make sure something does NOT happen are short, fixed ones.
export E2E_WAIT=${E2E_WAIT:-30}
E2E_WAIT_MS=$(( ${E2E_WAIT%.*} * 1000 ))
# Each wait that runs out adds a line here (and each driver that ends abnormally); the next check
# that fails shows them (and the scenario then closes what it left open), the next check that
# passes forgets them.
E2E_WAIT_LOG=${E2E_TMP:+$E2E_TMP/waits-ran-out}

# The helper programs of tests/e2e, as unix paths (wine64 accepts them).
DRIVER=${E2E_DRIVER:-$E2E_BUILD_DIR/tests/e2e/e2e_driver.exe}
TESTWIN=$E2E_BUILD_DIR/tests/e2e/e2e_testwin.exe

# The programs' versions as CMakeLists.txt sets them, generated into the build folder, and the
# captions and hint made of them that the scenarios look for.
E2E_FACTS=$E2E_BUILD_DIR/tests/e2e/e2e_facts.sh
# shellcheck source=/dev/null
[ -f "$E2E_FACTS" ] && source "$E2E_FACTS"
LARK_HINT="Larkspan ${LARKSPAN_VERSION:-(no $E2E_FACTS)}"
FENSTRA_CAPTION="Fenstra ${FENSTRA_VERSION:-(no $E2E_FACTS)}"

e2e_log() { printf '%s\n' "$*" >&2; }

e2e_now() { date +%s.%N; }

# e2e_elapsed START: seconds since START, one decimal.
e2e_elapsed() { awk -v a="$1" -v b="$(e2e_now)" 'BEGIN { printf "%.1f", b - a }'; }

# winpath UNIXPATH: the same file as a Windows path on drive Z: (which is / in every prefix).
winpath() {
  local p=$1
  case $p in /*) ;; *) p=$PWD/$p ;; esac
  printf 'Z:%s' "${p//\//\\}"
}

# ------------------------------------------------------------------ X server

# e2e_start_x [xorg-dummy CONF]: starts an X server on the first free display from 90 up, Xvfb
# (one 1920x1080 screen) or Xorg with the dummy video driver configured by CONF; sets DISPLAY
# and E2E_X_PID.
e2e_start_x() {
  local kind=${1:-xvfb} conf=${2:-} n deadline log
  for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    log=$E2E_TMP/x$n.log
    if [ "$kind" = xvfb ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >"$log" 2>&1 &
    else
      Xorg ":$n" -noreset -nolisten tcp -config "$conf" -logfile "$log.xorg" >"$log" 2>&1 &
    fi
    E2E_X_PID=$!
    deadline=$(( $(date +%s) + 15 ))
    while [ "$(date +%s)" -lt "$deadline" ]; do
      if ! kill -0 "$E2E_X_PID" 2>/dev/null; then break; fi  # lost a race for :n
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$E2E_X_PID" 2>/dev/null
    wait "$E2E_X_PID" 2>/dev/null
    E2E_X_PID=
  done
  e2e_log "cannot start the X server (see $E2E_TMP/x*.log)"
  return 1
}

# ------------------------------------------------------------------ Wine prefix

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

w64() { "$WINE64" "$@"; }

# Builds a prefix at $1 that runs every program in one 1920x1080 desktop with a taskbar.
e2e_make_prefix() {
  local prefix=$1 reg
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  WINEPREFIX=$prefix "$WINE64" wineboot -i >/dev/null 2>&1 ||
    { e2e_log "wineboot failed to make a Wine prefix in $prefix"; return 1; }
  reg=$prefix/e2e-desktop.reg
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Default"="1920x1080"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops\Default]' '"EnableShell"=dword:00000001' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"Microsoft Sans Serif"="MS Sans Serif"' '' >"$reg"
  WINEPREFIX=$prefix "$WINE64" regedit /S "$(WINEPREFIX=$prefix "$WINE64" winepath -w "$reg" 2>/dev/null)" \
    >/dev/null 2>&1 || { e2e_log "regedit failed to set up the prefix's virtual desktop"; return 1; }
  # Debian's Wine does not find its own fonts otherwise, and every face falls back.
  if ! cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$prefix/drive_c/windows/Fonts/" 2>/dev/null; then
    e2e_log "cannot copy Wine's fonts from /usr/share/wine/fonts: install the fonts-wine package (scripts/setup.sh)"
    return 1
  fi
  WINEPREFIX=$prefix "$WINESERVER" -w
  rm -f "$reg"
}

# The cached ready prefix (made when missing); prints its path.
e2e_cached_prefix() {
  local version key tmp
  version=$("$WINE64" --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' '_')
  # v2: prefixes made before Wine's fonts were required may lack them. v3: Windows has the
  # TrueType "Microsoft Sans Serif", Wine only its TrueType "MS Sans Serif" of the same
  # metrics, which the prefix takes in its place.
  key=$E2E_CACHE/prefix-$version-v3
  if [ ! -f "$key/.ready" ]; then
    e2e_log "making a Wine prefix (once per machine, about 20 s)"
    tmp=$key.tmp.$$
    e2e_make_prefix "$tmp" || { rm -rf "$tmp"; e2e_log "cannot make a Wine prefix"; return 1; }
    touch "$tmp/.ready"
    [ -d "$key" ] && [ ! -f "$key/.ready" ] && rm -rf "$key"   # left by an interrupted run
    # Another run may have made it meanwhile: then keep theirs.
    mv -T "$tmp" "$key" 2>/dev/null || rm -rf "$tmp"
  fi
  printf '%s\n' "$key"
}

# e2e_copy_prefix DEST [no-desktop]: a ready prefix at DEST; with no-desktop its programs run
# as plain X windows on every monitor of the X server instead of in the virtual desktop.
e2e_copy_prefix() {
  local src
  src=$(e2e_cached_prefix) || return 1
  cp -a "$src" "$1" || return 1
  rm -f "$1/.ready"
  if [ "${2:-}" = no-desktop ]; then
    sed -i '/^"Desktop"="Default"$/d' "$1/user.reg"
  fi
}

# Sets WINEPREFIX to the run's own copy of the ready prefix.
e2e_start_prefix() {
  e2e_copy_prefix "$E2E_TMP/prefix" || return 1
  export WINEPREFIX=$E2E_TMP/prefix
}

# ------------------------------------------------------------------ run and clean up

# Ends what this run started, and only that: the prefix's wineserver, our Xvfb, the busy processes.
e2e_cleanup() {
  local p
  for p in "${E2E_BUSY_PIDS[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  E2E_BUSY_PIDS=()
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k >/dev/null 2>&1
    "$WINESERVER" -w >/dev/null 2>&1
  fi
  if [ -n "$E2E_X_PID" ]; then
    kill "$E2E_X_PID" 2>/dev/null
    wait "$E2E_X_PID" 2>/dev/null
    E2E_X_PID=
  fi
  if [ -n "$E2E_TMP" ] && [ "${E2E_KEEP:-0}" != 1 ]; then
    rm -rf "$E2E_TMP"
  elif [ -n "$E2E_TMP" ]; then
    e2e_log "kept $E2E_TMP"
  fi
  E2E_TMP=
}

# e2e_start_busy N: N CPU-bound processes at the lowest priority beside the run, as other work
# on a developer's machine; e2e_cleanup ends them, and each ends itself when the run is gone.
e2e_start_busy() {
  local i parent=$$
  for ((i = 0; i < $1; i++)); do
    nice -n 19 bash -c 'while kill -0 "$1" 2>/dev/null; do for ((j = 0; j < 200000; j++)); do :; done; done' \
      busy "$parent" >/dev/null 2>&1 &
    E2E_BUSY_PIDS+=("$!")
  done
  e2e_log "$1 busy processes beside the run: ${E2E_BUSY_PIDS[*]}"
}

# Starts X and the prefix and waits until the desktop and its taskbar are up.
e2e_start() {
  local t0 f
  t0=$(e2e_now)
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
  export E2E_TMP
  E2E_WAIT_LOG=$E2E_TMP/waits-ran-out
  [ "${E2E_BUSY:-0}" -gt 0 ] 2>/dev/null && e2e_start_busy "$E2E_BUSY"
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$E2E_ARTIFACTS"
  rm -f "$E2E_ARTIFACTS"/*.png "$E2E_ARTIFACTS"/*.windows.txt "$E2E_ARTIFACTS"/*.expected "$E2E_ARTIFACTS"/*.actual
  for f in "$DRIVER" "$TESTWIN" "$E2E_FACTS"; do
    [ -f "$f" ] || { e2e_log "missing $f: build the Windows programs first (scripts/build.sh win64)"; return 1; }
  done
  e2e_start_x || return 1
  e2e_start_prefix || return 1
  # The first program starts the desktop's explorer; the taskbar comes with it.
  if ! drv find Shell_TrayWnd --visible --timeout 30000 >/dev/null; then
    e2e_log "the Wine desktop did not come up"
    return 1
  fi
  e2e_probe_gaps
  e2e_log "X on $DISPLAY, prefix $WINEPREFIX, ready in $(e2e_elapsed "$t0") s"
}

# ------------------------------------------------------------------ known gaps

# Where a Wine version differs from Windows in a way the suite has shown in a minimal program of
# its own (gaps/NAME.cpp, e2e_gap_NAME.exe: exit 1 when the gap shows), the checks that fail only
# because of it are listed in known_gaps (NAME, a tab, a pattern of "scenario: check"). Such a
# check that fails in a run whose Wine showed the gap is reported as GAP and counted apart,
# neither passed nor failed; under a Wine without the gap it is an ordinary check.
E2E_KNOWN_GAPS=${E2E_KNOWN_GAPS:-$E2E_ROOT/tests/e2e/known_gaps}

# e2e_probe_gaps: runs each gap's program once, in this run's desktop; the gaps it showed go to
# $E2E_TMP/gaps-shown, one name a line.
e2e_probe_gaps() {
  local exe name rc
  "$WINE64" --version >"$E2E_TMP/wine-version" 2>/dev/null
  : >"$E2E_TMP/gaps-shown"
  for exe in "$E2E_BUILD_DIR"/tests/e2e/gaps/e2e_gap_*.exe; do
    [ -f "$exe" ] || continue
    name=$(basename "$exe" .exe)
    name=${name#e2e_gap_}
    timeout 60 "$WINE64" "$exe" >/dev/null 2>&1
    rc=$?
    if [ "$rc" = 1 ]; then
      printf '%s\n' "$name" >>"$E2E_TMP/gaps-shown"
      e2e_log "known gap of $(<"$E2E_TMP/wine-version"): $name (shown by $(basename "$exe"))"
    fi
  done
}

# e2e_known_gap CHECK: prints the gap, shown in this run, to which a failure of this scenario's
# CHECK is put down; fails when there is none.
e2e_known_gap() {
  local key="$E2E_SCENARIO: $1" gap pattern
  [ -s "${E2E_TMP:-}/gaps-shown" ] && [ -f "$E2E_KNOWN_GAPS" ] || return 1
  while IFS=$'\t' read -r gap pattern; do
    case $gap in '' | '#'*) continue ;; esac
    # shellcheck disable=SC2053  # the pattern is a glob
    if [[ $key == $pattern ]] && grep -qxF "$gap" "$E2E_TMP/gaps-shown"; then
      printf '%s\n' "$gap"
      return 0
    fi
  done <"$E2E_KNOWN_GAPS"
  return 1
}

# Ends every process that still shows a window, except the desktop's own (the taskbar's
# process, which also opens folder windows), so that the next scenario starts on an empty desktop.
e2e_clear_desktop() {
  local h
  for h in $(drv windows - - --visible | awk -F'\t' '
      { win[NR] = $1; pid[NR] = $5 } $2 == "Shell_TrayWnd" { shell = $5 }
      END { for (i = 1; i <= NR; i++) if (pid[i] != shell) print win[i] }'); do
    drv kill "$h" >/dev/null 2>&1
  done
}

# ------------------------------------------------------------------ two monitors

# e2e_start_two_monitors: for the rest of this scenario, its own Xorg (dummy driver) with two
# monitors, (0,0,1920,1080) primary and (1920,0,1280,1024) right of it, and its own prefix whose
# programs run as plain X windows (no virtual desktop: Wine sees both monitors there; the taskbar
# Shell_TrayWnd exists but is hidden with an empty rectangle). Both end with the scenario.
# Returns 1 and says why when Xorg, the dummy driver or xrandr is missing.
e2e_start_two_monitors() {
  local here
  here=$(dirname "${BASH_SOURCE[0]}")
  if ! command -v Xorg >/dev/null || ! command -v xrandr >/dev/null ||
     ! ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1; then
    e2e_log "two monitors need xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
    return 1
  fi
  e2e_start_x xorg-dummy "$(cd "$here" && pwd)/xorg-dummy.conf" || return 1
  e2e_at_exit 'kill "$E2E_X_PID" 2>/dev/null; wait "$E2E_X_PID" 2>/dev/null'
  xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary &&
    xrandr --addmode DUMMY1 1280x1024 &&
    xrandr --output DUMMY1 --mode 1280x1024 --right-of DUMMY0 || { e2e_log "xrandr failed"; return 1; }
  # Wine reads the current outputs without probing; until one full query probes them, it sees
  # only the first monitor.
  xrandr >/dev/null
  export WINEPREFIX=$E2E_TMP/prefix-two-monitors-$$
  e2e_copy_prefix "$WINEPREFIX" no-desktop || return 1
  e2e_at_exit '"$WINESERVER" -k >/dev/null 2>&1; "$WINESERVER" -w >/dev/null 2>&1; rm -rf "$WINEPREFIX"'
  # The first program starts explorer, which makes the (hidden) taskbar and tells Wine about the
  # monitors; until it has, programs may see the monitors of the prefix's last desktop.
  drv find Shell_TrayWnd --timeout 30000 >/dev/null || return 1
  wait_until 20 e2e_wine_sees_two_monitors || { e2e_log "Wine does not see two monitors"; return 1; }
}

e2e_wine_sees_two_monitors() {
  [ "$(drv screen | grep -c '^monitor')" = 2 ]
}

# ------------------------------------------------------------------ display scale

# e2e_start_scaled DPI: for the rest of this scenario, an Xvfb and a prefix of its own whose
# desktop runs at DPI (LogPixels under HKCU\Control Panel\Desktop, read when the wineserver
# starts). Both end with the scenario.
e2e_start_scaled() {
  local dpi=$1
  e2e_start_x || return 1
  e2e_at_exit 'kill "$E2E_X_PID" 2>/dev/null; wait "$E2E_X_PID" 2>/dev/null'
  export WINEPREFIX=$E2E_TMP/prefix-dpi$dpi-$$
  e2e_copy_prefix "$WINEPREFIX" || return 1
  e2e_at_exit '"$WINESERVER" -k >/dev/null 2>&1; "$WINESERVER" -w >/dev/null 2>&1; rm -rf "$WINEPREFIX"'
  "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    { e2e_log "cannot set LogPixels"; return 1; }
  "$WINESERVER" -k >/dev/null 2>&1
  "$WINESERVER" -w >/dev/null 2>&1
  drv find Shell_TrayWnd --visible --timeout 30000 >/dev/null || { e2e_log "the Wine desktop did not come up"; return 1; }
}

# ------------------------------------------------------------------ scenario end

E2E_EXIT_HOOKS=()
# e2e_at_exit COMMAND: runs COMMAND (eval) when the scenario ends, however it ends; the last
# added runs first.
e2e_at_exit() { E2E_EXIT_HOOKS=("$1" "${E2E_EXIT_HOOKS[@]}"); }

e2e_scenario_exit() {
  local h
  for h in "${E2E_EXIT_HOOKS[@]}"; do eval "$h"; done
  e2e_write_counts
}

# drv ARGS...: the driver exe; see tests/e2e/README.md. Its output has CRLF under Wine; drop CR.
drv() { e2e_run_driver "$DRIVER" "$@"; }

# e2e_run_driver EXE ARGS...: a driver's output without CRs; its stderr goes on to ours, and the
# waits in it that ran out to the wait log, also when the caller throws stderr away.
e2e_run_driver() {
  local out rc try err=${E2E_TMP:-/tmp}/driver-stderr.$BASHPID mark=${E2E_TMP:-/tmp}/driver-started.$BASHPID
  for try in 1 2; do
    rm -f "$mark"
    out=$(E2E_DRIVER_STARTED=$(winpath "$mark") "$WINE64" "$@" 2>"$err")
    rc=$?
    # Under load a driver start has been seen (about once in 10,000) to end having said
    # nothing at all, neither its result nor why not. A driver that never began (no sign of
    # life) is run again whatever its chain; one that began, only when its chain only reads.
    [ "$try" = 1 ] && [ ! -s "$err" ] && { [ "$rc" != 0 ] || [ -z "$out" ]; } &&
      { [ ! -e "$mark" ] || e2e_reads_only "${@:2}"; } || break
    printf 'the driver said nothing (status %d%s), run again: %s\n' "$rc" \
      "$([ -e "$mark" ] || printf ', never began')" "${*:2}" >&2
  done
  rm -f "$mark"
  # 0 done, 1 not so, 2 bad usage; anything else is the driver or Wine failing.
  [ "$rc" -le 2 ] || printf 'the driver ended with status %d: %s\n' "$rc" "${*:2}" >>"$err"
  [ -s "$err" ] && e2e_take_stderr "$err"
  [ -n "$out" ] && printf '%s\n' "${out//$'\r'/}"
  return $rc
}

# e2e_reads_only ARGS...: the driver's command chain only reads, and each command says
# something whether it finds what it looks for or not.
e2e_reads_only() {
  local word first=1
  for word in "$@"; do
    if [ "$word" = ';' ]; then first=1; continue; fi
    if [ "$first" = 1 ]; then
      case $word in
        find | child | rect | rects | state | screen | tray | tree | tree-selected | tree-rect | \
          tree-drophilite | combo | combosel | readonly | checked | hotkey | focused | cursor | \
          filedialog | syscolor) ;;
        *) return 1 ;;
      esac
      first=0
    fi
  done
  return 0
}
e2e_take_stderr() {
  local text line
  text=$(<"$1")
  text=${text//$'\r'/}
  : >"$1"
  printf '%s\n' "$text" >&2
  [ -n "$E2E_WAIT_LOG" ] || return 0
  while IFS= read -r line; do
    [[ $line == "wait ran out"* || $line == "the driver ended"* ]] && printf '%s\n' "$line" >>"$E2E_WAIT_LOG"
  done <<<"$text"
  return 0
}

# e2e_wait_ran_out SECONDS_WAITED WHAT: a wait of the shell ran out; as the drivers say it.
e2e_wait_ran_out() {
  [ -n "$E2E_WAIT_LOG" ] && printf 'wait ran out after %s s: %s\n' "$1" "$2" >>"$E2E_WAIT_LOG"
  return 0
}

# start_bg VAR EXE ARGS...: starts a Windows program in the background; VAR gets the pid of its
# wine64 process, whose exit status is the program's (wait "$VAR").
start_bg() {
  local var=$1
  shift
  "$WINE64" "$@" >/dev/null 2>&1 &
  printf -v "$var" '%s' "$!"
}

# start_testwin VAR TITLE ARGS...: e2e_testwin.exe with that title and ARGS; VAR gets its
# window (empty, and a failed check, when it did not show), VAR_pid the pid of its process.
start_testwin() {
  local var=$1 title=$2 pid
  shift 2
  start_bg pid "$TESTWIN" --title "$title" "$@"
  printf -v "${var}_pid" '%s' "$pid"
  printf -v "$var" '%s' "$(drv find - "$title" --visible)"
  [ -n "${!var}" ] || e2e_fail "test window \"${title:0:40}\" starts" "no window"
}

# settling_run TITLE FENSTRA_ARG...: Fenstra started with the arguments and, a second later, a
# test window TITLE that puts itself back at 300 300 400 300 100 ms after it shows (a program
# restoring where it last left its window). SETTLED gets Fenstra's status and the window's
# rectangle half a second after Fenstra ended; the window is closed.
settling_run() {
  local title=$1 fenstra_pid window_pid rc window
  shift
  start_bg fenstra_pid "$E2E_BUILD_DIR/placer/win/Fenstra.exe" "$@"
  start_bg window_pid "$TESTWIN" --delay 1000 --settle 100 --title "$title" 300 300 400 300
  wait_pid "$fenstra_pid" 20
  rc=$?
  window=$(drv find E2ETargetWnd "$title" --visible)
  sleep 0.5
  SETTLED="$rc $(drv rect "$window")"
  [ -z "$window" ] || drv close "$window" >/dev/null
  wait_pid "$window_pid" >/dev/null
}

# one_line TEXT: TEXT's lines joined by blanks, as a check compares a report.
one_line() { printf '%s' "$1" | tr '\n' ' ' | sed 's/ $//'; }

# wait_pid PID [SECONDS]: waits for a background process with a deadline (E2E_WAIT unless
# given); its status, or 124.
wait_pid() {
  local pid=$1 secs=${2:-$E2E_WAIT} t0 deadline
  t0=$(e2e_now)
  deadline=$(awk -v now="$t0" -v s="$secs" 'BEGIN { printf "%.3f", now + s }')
  while kill -0 "$pid" 2>/dev/null; do
    if awk -v now="$(e2e_now)" -v d="$deadline" 'BEGIN { exit !(now > d) }'; then
      e2e_wait_ran_out "$(e2e_elapsed "$t0")" "wait_pid $pid (deadline $secs s)"
      return 124
    fi
    sleep 0.05
  done
  wait "$pid"
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds or SECONDS have passed.
wait_until() {
  local secs=$1 t0 deadline
  shift
  t0=$(e2e_now)
  deadline=$(awk -v now="$t0" -v s="$secs" 'BEGIN { printf "%.3f", now + s }')
  while :; do
    "$@" && return 0
    if awk -v now="$(e2e_now)" -v d="$deadline" 'BEGIN { exit !(now > d) }'; then
      e2e_wait_ran_out "$(e2e_elapsed "$t0")" "wait_until $secs $*"
      return 1
    fi
    sleep 0.1
  done
}

# wait_for COMMAND...: wait_until with the deadline of a wait for an event, E2E_WAIT.
wait_for() { wait_until "$E2E_WAIT" "$@"; }

# tray_centre HINT [--timeout MS]: "x y", the centre of the tray icon with that hint, once it
# shows.
tray_centre() {
  drv tray "$@" | awk -F'\t' 'NR == 1 { split($2, r, " "); print r[1] + int(r[3] / 2), r[2] + int(r[4] / 2) }'
}

# ------------------------------------------------------------------ checks

# screenshot NAME: the whole X display as build/e2e-artifacts/NAME.png; prints the path.
screenshot() {
  local name=${1//[^A-Za-z0-9._-]/_} file
  file=$E2E_ARTIFACTS/$name.png
  if import -display "$DISPLAY" -window root "png:$file.tmp" 2>/dev/null && mv "$file.tmp" "$file"; then
    printf '%s\n' "$file"
  else
    rm -f "$file.tmp"
    printf 'no screenshot\n'
  fi
}

# With E2E_TIMING=1 each check line tells the seconds since the previous one.
E2E_LAST_CHECK=$(e2e_now)
E2E_TOOK=
e2e_took() {
  E2E_TOOK=
  [ "${E2E_TIMING:-0}" = 1 ] || return 0
  E2E_TOOK=" ($(e2e_elapsed "$E2E_LAST_CHECK") s)"
  E2E_LAST_CHECK=$(e2e_now)
}

e2e_pass() {
  E2E_PASSED=$((E2E_PASSED + 1))
  e2e_took
  printf 'PASS %s: %s%s\n' "$E2E_SCENARIO" "$1" "$E2E_TOOK"
  [ -s "${E2E_WAIT_LOG:-}" ] && : >"$E2E_WAIT_LOG"
  return 0
}

# e2e_wine_processes: the Windows programs running now (a program that should have ended and
# did not, or one that never came), with the seconds since each started; read from /proc, as a
# fresh machine may lack ps.
e2e_wine_processes() {
  local d args start now
  now=$(cut -d' ' -f1 /proc/uptime)
  for d in /proc/[0-9]*; do
    args=$(tr '\0' ' ' 2>/dev/null <"$d/cmdline") || continue
    case "$args" in *.exe*|*.EXE*) ;; *) continue ;; esac
    # Field 22 of stat is the start in clock ticks since boot (100 a second on Linux).
    start=$(sed 's/.*) //' 2>/dev/null <"$d/stat" | cut -d' ' -f20) || continue
    printf '%s\t%ss\t%s\n' "${d#/proc/}" "$(( ${now%.*} - ${start:-0} / 100 ))" "$args"
  done
}

# e2e_fail NAME DETAIL: counts a failure and keeps a screenshot of it. When a wait ran out since
# the last check, says which and after how long, and closes what the scenario left open.
e2e_fail() {
  local waits='' name="$E2E_SCENARIO-$1" gap
  e2e_took
  if gap=$(e2e_known_gap "$1"); then
    E2E_GAPS=$((E2E_GAPS + 1))
    printf 'GAP %s: %s%s\n' "$E2E_SCENARIO" "$1" "$E2E_TOOK"
    printf '     a known gap of %s: %s, shown by e2e_gap_%s.exe\n' "$(<"$E2E_TMP/wine-version")" "$gap" "$gap"
  else
    E2E_FAILED=$((E2E_FAILED + 1))
    printf 'FAIL %s: %s%s\n' "$E2E_SCENARIO" "$1" "$E2E_TOOK"
  fi
  [ -n "${2:-}" ] && printf '     %s\n' "$2"
  if [ -s "${E2E_WAIT_LOG:-}" ]; then
    waits=$(<"$E2E_WAIT_LOG")
    : >"$E2E_WAIT_LOG"
    printf '     after: %s\n' "${waits//$'\n'/$'\n'     after: }"
  fi
  printf '     screenshot: %s\n' "$(screenshot "$name")"
  drv windows - - --visible >"$E2E_ARTIFACTS/${name//[^A-Za-z0-9._-]/_}.windows.txt" 2>&1
  e2e_wine_processes >"$E2E_ARTIFACTS/${name//[^A-Za-z0-9._-]/_}.processes.txt" 2>&1
  [ -z "$waits" ] || e2e_recover
  [ -s "${E2E_WAIT_LOG:-}" ] && : >"$E2E_WAIT_LOG"
  return 0
}

# The classes of the passing windows that e2e_recover closes: popup menus and dialog boxes (the
# message boxes, the file dialogs, the folder browser); a scenario adds its own to
# E2E_PASSING_CLASSES (blank-separated).
E2E_PASSING_CLASSES=${E2E_PASSING_CLASSES:-}

# The passing windows still shown: handle TAB class, one a line, dialog boxes first.
e2e_passing_windows() {
  drv windows - - --visible 2>/dev/null | awk -F'\t' -v extra=" $E2E_PASSING_CLASSES " '
    $2 == "#32768" || $2 == "#32770" || index(extra, " " $2 " ") { print $1 "\t" $2 }' | sort -t$'\t' -k2,2r
}
e2e_no_passing_windows() { [ -z "$(e2e_passing_windows)" ]; }

# e2e_recover: after a wait ran out, the scenario goes on from a known state: each popup menu,
# dialog box and window of E2E_PASSING_CLASSES still shown is closed (Esc into a menu, else a
# click outside it; WM_CLOSE to a window).
e2e_recover() {
  local round h cls left
  for round in 1 2 3; do
    left=$(e2e_passing_windows)
    [ -n "$left" ] || return 0
    e2e_log "closing what the scenario left open: $(printf '%s' "$left" | tr '\t\n' ' ,')"
    while IFS=$'\t' read -r h cls; do
      if [ "$cls" = '#32768' ]; then
        drv key --menu --timeout 5000 Escape >/dev/null 2>&1 || xdotool mousemove 1910 5 click 1
      else
        drv close "$h" >/dev/null 2>&1
      fi
    done <<<"$left"
    wait_until 10 e2e_no_passing_windows && return 0
  done
  e2e_log "the scenario's passing windows did not all close"
}

# check NAME COMMAND...: passes when COMMAND succeeds.
check() {
  local name=$1
  shift
  if "$@"; then e2e_pass "$name"; else e2e_fail "$name" "failed: $*"; fi
}

# check_eq NAME EXPECTED ACTUAL
check_eq() {
  if [ "$2" = "$3" ]; then e2e_pass "$1"; else e2e_fail "$1" "expected [$2], got [$3]"; fi
}

# check_files_eq NAME EXPECTED_FILE ACTUAL_FILE: byte for byte; shows the first difference.
check_files_eq() {
  if cmp -s "$2" "$3"; then
    e2e_pass "$1"
  else
    e2e_fail "$1" "$(cmp "$2" "$3" 2>&1 | head -1); expected $(wc -c <"$2") bytes, got $(wc -c <"$3" 2>/dev/null || echo 0)"
    cp "$2" "$E2E_ARTIFACTS/${1//[^A-Za-z0-9._-]/_}.expected" 2>/dev/null
    cp "$3" "$E2E_ARTIFACTS/${1//[^A-Za-z0-9._-]/_}.actual" 2>/dev/null
  fi
}

# check_rect NAME HWND "LEFT TOP WIDTH HEIGHT": the window's rectangle as the driver reads it.
check_rect() {
  check_eq "$1" "$3" "$(drv rect "$2" 2>&1)"
}

# Hands this scenario's counts to run.sh.
e2e_write_counts() {
  [ -n "${E2E_COUNTS:-}" ] && printf '%d %d %d\n' "$E2E_PASSED" "$E2E_FAILED" "$E2E_GAPS" >"$E2E_COUNTS"
}
