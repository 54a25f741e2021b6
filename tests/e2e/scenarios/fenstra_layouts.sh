# Fenstra's layouts and /cycle: a repeated size keyword steps half, two thirds, a third; /save:
# writes the windows a user can place, /restore: puts them back in their states, /print says
# what it would do, a window closed meanwhile gives status 2, a hung or hidden one is left
# alone, /wait: places a window that appears later, a save that fails keeps the old file, a
# file that does not read names its line. Then on two monitors: one window maximized on the
# second, one minimized, restored after a scramble, and again once the second monitor is gone.
# One monitor first: the work area is (0, 0, 1920, 1060).

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
FENSTRA_WIN=$(winpath "$FENSTRA")
HOLDER=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_holder.exe
WM_HANG=0x8002  # e2e_testwin: the thread sleeps WPARAM milliseconds
LAYOUTS=$E2E_TMP/layouts
mkdir -p "$LAYOUTS"
LAYOUT=$LAYOUTS/desk.layout
LAYOUT_WIN=$(winpath "$LAYOUT")

if [ ! -f "$FENSTRA" ]; then
  e2e_fail "Fenstra.exe built" "missing $FENSTRA"
  return
fi

close_win() {
  local var=$1 pid_var=${1}_pid
  [ -n "${!var}" ] && drv close "${!var}" >/dev/null 2>&1
  [ -n "${!pid_var}" ] && wait_pid "${!pid_var}" >/dev/null
}

# saved_windows FILE: one line per [window]: program|class|title|state|frame|monitor.
saved_windows() {
  tr -d '\r' <"$1" | awk -F' = ' '
    function flush() { if (w) print p "|" c "|" t "|" s "|" f "|" m; w = 0 }
    /^\[/ { flush() } /^\[window\]/ { w = 1; p = c = t = s = f = m = "" }
    w && $1 == "program" { p = $2 } w && $1 == "class" { c = $2 } w && $1 == "title" { t = $2 }
    w && $1 == "state" { s = $2 } w && $1 == "frame" { f = $2 } w && $1 == "monitor" { m = $2 }
    END { flush() }'
}

# set_frame FILE TITLE RECT: the frame of the window with that title, as a person edits it.
set_frame() {
  local tmp=$1.edit
  awk -v title="$2" -v rect="$3" '
    /^\[/ { mine = 0 } /^title = / { mine = (substr($0, 9) == title "\r") }
    mine && /^frame = / { print "frame = " rect "\r"; next } { print }' "$1" >"$tmp" && mv "$tmp" "$1"
}

# ------------------------------------------------------------------ /cycle
cycle() {
  local out
  start_testwin CYC "E2E Cycle" 100 100 800 600
  [ -n "$CYC" ] || return
  out=$(drv foreground "$CYC" \; run "\"$FENSTRA_WIN\" /cycle l t s2" \; rect "$CYC" \
          \; run "\"$FENSTRA_WIN\" /cycle l t s2" \; rect "$CYC" \
          \; run "\"$FENSTRA_WIN\" /cycle l t s2" \; rect "$CYC" \
          \; run "\"$FENSTRA_WIN\" /cycle l t s2" \; rect "$CYC" 2>&1)
  check_eq "/cycle l t s2 four times: a half, two thirds, a third, a half" \
    "exit=0 0 0 960 1060 exit=0 0 0 1280 1060 exit=0 0 0 640 1060 exit=0 0 0 960 1060" "$(one_line "$out")"
  out=$(drv move "$CYC" 10 0 960 1060 \; foreground "$CYC" \; run "\"$FENSTRA_WIN\" /cycle l t s2" \
          \; rect "$CYC" 2>&1)
  check_eq "/cycle after a 10-pixel nudge: a half again" "exit=0 0 0 960 1060" "$(one_line "$out")"
  close_win CYC
}

# ------------------------------------------------------------------ one monitor
A_RECT="100 100 800 600"
B_RECT="1000 200 700 500"
C_RECT="300 500 500 300"

scramble() {
  drv show "$A" restore \; move "$A" 50 60 300 200 \; show "$B" restore \; move "$B" 400 400 640 480 \
    \; show "$C" restore \; move "$C" 900 100 600 400 \; foreground "$A" >/dev/null
}

one_monitor() {
  local out saved rc box fpid took t0 max_b
  start_testwin A "E2E Alpha" $A_RECT
  start_testwin B "E2E Beta" $B_RECT
  start_testwin C "E2E Gamma" $C_RECT
  [ -n "$A" ] && [ -n "$B" ] && [ -n "$C" ] || return
  max_b=$(drv show "$B" max \; rect "$B")
  drv show "$C" min \; foreground "$A" >/dev/null
  out=$(drv run "\"$FENSTRA_WIN\" /save:\"$LAYOUT_WIN\"" 2>&1)
  check_eq "/save: status 0" "exit=0" "$out"
  # The file a person reads: each window with its program, class, title, state, frame.
  check_eq "/save: each window a section, top of the Z-order first" \
    "e2e_testwin.exe|E2ETargetWnd|E2E Alpha|normal|$A_RECT|1 e2e_testwin.exe|E2ETargetWnd|E2E Beta|maximized e2e_testwin.exe|E2ETargetWnd|E2E Gamma|minimized" \
    "$(saved_windows "$LAYOUT" | grep 'E2E \(Alpha\|Beta\|Gamma\)' | cut -d'|' -f1-6 | sed 's/|\(maximized\|minimized\)|.*/|\1/' | tr '\n' ' ' | sed 's/ $//')"
  check "/save: the monitor, primary" grep -qF "$(printf 'rectangle = 0 0 1920 1080\r')" "$LAYOUT"
  check "/save: its working area" grep -qF "$(printf 'working area = 0 0 1920 1060\r')" "$LAYOUT"
  check "/save: it is the primary" grep -qF "$(printf 'primary = yes\r')" "$LAYOUT"
  out=$(drv run "\"$FENSTRA_WIN\" /save:\"$(winpath "$LAYOUTS/alpha.layout")\" /title:\"E2E Al*\"" 2>&1)
  check_eq "/save: /title: only the windows that match" "exit=0 E2E Alpha" \
    "$out $(saved_windows "$LAYOUTS/alpha.layout" | cut -d'|' -f3 | tr '\n' ' ' | sed 's/ $//')"
  rm -f "$LAYOUTS/alpha.layout"
  # Under Wine another process reads a maximized or minimized window's rectangle as its normal
  # place; Windows reports the place it is restored to, and that is what the file then holds.
  set_frame "$LAYOUT" "E2E Beta" "$B_RECT"
  set_frame "$LAYOUT" "E2E Gamma" "$C_RECT"
  check "/save: no taskbar or desktop in the file" test -z "$(grep -E 'class = (Shell_TrayWnd|Progman|#32769)' "$LAYOUT")"

  # /print moves nothing and says where each would go.
  scramble
  out=$(drv run "\"$FENSTRA_WIN\" /print /restore:\"$LAYOUT_WIN\"" \; rect "$A" \; state "$B" \; state "$C" 2>&1)
  check_eq "/print /restore: lists the maximized window and where it goes" \
    "$(printf '2. e2e_testwin.exe E2ETargetWnd "E2E Beta"|  window: 0x%X|  would be: maximized, visible frame %s' "$B" "$B_RECT")" \
    "$(grep -A2 '"E2E Beta"' <<<"$out" | tr '\n' '|' | sed 's/|$//')"
  check_eq "/print /restore: nothing moved" "exit=0|50 60 300 200|normal|normal" "$(tail -4 <<<"$out" | tr '\n' '|' | sed 's/|$//')"

  out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" \; rect "$A" \; state "$B" \; rect "$B" \; state "$C" \
          \; foreground 2>&1)
  check_eq "/restore: status 0, every window in its state, the foreground kept" \
    "exit=0 $A_RECT maximized $max_b minimized $A" "$(one_line "$out")"
  out=$(drv show "$B" restore \; rect "$B" \; show "$C" restore \; rect "$C" 2>&1)
  check_eq "/restore: the maximized and the minimized one come back to their frames" \
    "$B_RECT $C_RECT" "$(one_line "$out")"

  # A window closed before the restore: the others are placed, status 2.
  scramble
  close_win C
  out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" \; rect "$A" \; state "$B" 2>&1)
  check_eq "/restore with a window closed: status 2, the others placed" "exit=2 $A_RECT maximized" "$(one_line "$out")"

  # /wait: the closed window's program starts again two seconds later and is placed too.
  drv show "$B" restore \; move "$A" 50 60 300 200 >/dev/null
  start_bg fpid "$FENSTRA" /restore:"$LAYOUT_WIN" /wait:10
  start_bg C_pid "$TESTWIN" --delay 2000 --title "E2E Gamma" 700 100 300 200
  t0=$(e2e_now)
  wait_pid "$fpid" 20
  rc=$?
  took=$(e2e_elapsed "$t0")
  C=$(drv find E2ETargetWnd "E2E Gamma" --visible)
  check_eq "/restore /wait: the late window placed too, status 0" "0 $A_RECT minimized" \
    "$rc $(drv rect "$A") $(drv state "$C")"
  check "/restore /wait: it waited for it (${took} s)" awk -v t="$took" 'BEGIN { exit !(t >= 1.5) }'

  # A hung window is left alone: not moved, not waited for.
  drv show "$C" restore \; move "$C" 900 100 600 400 \; post "$C" $WM_HANG 10000 >/dev/null
  if ! drv hung "$C" --timeout 8000 >/dev/null; then
    e2e_fail "hung window: the system takes it for hung" "IsHungAppWindow stayed false"
  else
    out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" --timeout 3000 2>&1)
    check_eq "/restore with a hung window: it is not found, status 2, at once" "exit=2" "$out"
    answers() { drv send "$C" 0 >/dev/null 2>&1; }
    wait_for answers
    check_rect "/restore with a hung window: it was not moved" "$C" "900 100 600 400"
  fi

  # A hidden window (a program minimized to its tray icon) is left hidden.
  drv show "$C" hide >/dev/null
  out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" \; state "$C" 2>&1)
  check_eq "/restore with a hidden window: it is not found and stays hidden, status 2" "exit=2 hidden" \
    "$(one_line "$out")"
  drv show "$C" show >/dev/null

  # A save that fails keeps the old file: another program holds it open.
  cp "$LAYOUT" "$LAYOUTS/before.layout"
  drv move "$A" 10 10 200 200 >/dev/null
  : >"$E2E_TMP/hold.flag"
  start_bg hold_pid "$HOLDER" file "$LAYOUT_WIN" "$(winpath "$E2E_TMP/hold.flag")"
  wait_for test -f "$E2E_TMP/hold.flag.held"
  start_bg fpid "$FENSTRA" /save:"$LAYOUT_WIN"
  box=$(drv find '#32770' "$FENSTRA_CAPTION" --visible)
  if [ -n "$box" ]; then
    out=$(drv msgbox "$FENSTRA_CAPTION")
    check "a save that fails: the box names the file" grep -qF "Cannot write the layout $LAYOUT_WIN\\r" \
      <<<"$(printf '%s' "$out" | sed 's/\\\\/\\/g')"
    drv close "$box" >/dev/null
  else
    e2e_fail "a save that fails: a box says so" "no box"
  fi
  wait_pid "$fpid"
  rc=$?
  rm -f "$E2E_TMP/hold.flag"
  wait_pid "$hold_pid" >/dev/null
  check_eq "a save that fails: status 3" 3 "$rc"
  check_files_eq "a save that fails: the old file stays" "$LAYOUTS/before.layout" "$LAYOUT"
  check_eq "a save that fails: no temporary file left" "before.layout desk.layout" "$(cd "$LAYOUTS" && echo *)"

  # A file that does not read: the box names the file and the line, status 3, nothing moves.
  printf '[monitor]\r\nrectangle = 0 0 1920 1080\r\nworking area = 0 0 1920 1060\r\n[window]\r\nframe = 1 2 3\r\n' \
    >"$LAYOUTS/bad.layout"
  start_bg fpid "$FENSTRA" /restore:"$(winpath "$LAYOUTS/bad.layout")"
  box=$(drv find '#32770' "$FENSTRA_CAPTION" --visible)
  if [ -n "$box" ]; then
    out=$(drv msgbox "$FENSTRA_CAPTION")
    check_eq "a layout that does not read: the box names the file and the line" \
      "Cannot read the layout $(winpath "$LAYOUTS/bad.layout")\\rline 5: \"frame\" cannot be \"1 2 3\"" \
      "$(printf '%s' "$out" | sed 's/\\\\/\\/g')"
    drv close "$box" >/dev/null
  else
    e2e_fail "a layout that does not read: a box says so" "no box"
  fi
  wait_pid "$fpid"
  check_eq "a layout that does not read: status 3, nothing moved" "3 10 10 200 200" "$? $(drv rect "$A")"
  close_win A
  close_win B
  close_win C
}

# ------------------------------------------------------------------ two monitors
# (0,0,1920,1080) primary and (1920,0,1280,1024) right of it. The window on the second monitor
# sits in its bottom-right corner, so that where it goes once that monitor is gone is plain.
two_monitors() {
  local out max_b work wl wt ww wh mons
  if ! e2e_start_two_monitors; then
    printf 'SKIP %s: two monitors (see the reason above)\n' "$E2E_SCENARIO"
    return
  fi
  E2E_SCENARIO+=" 2 monitors"
  A_RECT="100 100 800 600" B_RECT="2560 624 640 400" C_RECT="300 500 500 300"
  start_testwin A "E2E Alpha" $A_RECT
  start_testwin B "E2E Beta" $B_RECT
  start_testwin C "E2E Gamma" $C_RECT
  [ -n "$A" ] && [ -n "$B" ] && [ -n "$C" ] || return
  max_b=$(drv show "$B" max \; rect "$B")
  drv show "$C" min \; foreground "$A" >/dev/null
  out=$(drv run "\"$FENSTRA_WIN\" /save:\"$LAYOUT_WIN\"" 2>&1)
  check_eq "/save: status 0" "exit=0" "$out"
  mons=$(tr -d '\r' <"$LAYOUT" | awk -F' = ' '$1 == "rectangle" { printf "%s%s", sep, $2; sep = "|" }')
  check_eq "/save: both monitors" "0 0 1920 1080|1920 0 1280 1024" "$mons"
  check_eq "/save: the maximized window on the second monitor" "maximized|2" \
    "$(saved_windows "$LAYOUT" | awk -F'|' '$3 == "E2E Beta" { print $4 "|" $6 }')"
  set_frame "$LAYOUT" "E2E Beta" "$B_RECT"
  set_frame "$LAYOUT" "E2E Gamma" "$C_RECT"

  drv show "$B" restore \; move "$B" 200 200 640 480 \; move "$A" 2100 50 700 500 \; show "$C" restore \
    \; move "$C" 1000 300 400 300 \; foreground "$A" >/dev/null
  out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" \; rect "$A" \; state "$B" \; rect "$B" \; state "$C" \
          \; foreground 2>&1)
  check_eq "/restore: every window back on its monitor in its state, the foreground kept" \
    "exit=0 $A_RECT maximized $max_b minimized $A" "$(one_line "$out")"
  out=$(drv show "$B" restore \; rect "$B" \; show "$C" restore \; rect "$C" 2>&1)
  check_eq "/restore: restored, the two come back to their frames" "$B_RECT $C_RECT" "$(one_line "$out")"

  # The second monitor goes: its window goes to the same corner of the primary's working area.
  xrandr --output DUMMY1 --off
  one_monitor_seen() { [ "$(drv screen | grep -c '^monitor')" = 1 ]; }
  if ! wait_for one_monitor_seen; then
    e2e_fail "the second monitor switched off" "Wine still sees $(drv screen | grep -c '^monitor') monitors"
  else
    read -r _ wl wt ww wh <<<"$(drv screen | grep '^workarea')"
    drv move "$A" 50 60 300 200 \; show "$C" min \; foreground "$A" >/dev/null
    out=$(drv run "\"$FENSTRA_WIN\" /restore:\"$LAYOUT_WIN\"" \; rect "$A" \; state "$B" \; show "$B" restore \
            \; rect "$B" \; state "$C" 2>&1)
    check_eq "/restore on one monitor: the window of the gone one maximized on the primary, restored in its corner" \
      "exit=0 $A_RECT maximized $((wl + ww - 640)) $((wt + wh - 400)) 640 400 minimized" "$(one_line "$out")"
  fi
  close_win A
  close_win B
  close_win C
}

# A program that starts while /restore: waits and puts its window back where it last left it a
# moment after it shows: the window is put at its saved frame once more.
settling_window() {
  local file=$LAYOUTS/settling.layout
  printf '%s\r\n' '[monitor]' 'rectangle = 0 0 1920 1080' 'working area = 0 0 1920 1060' '[window]' \
    'program = e2e_testwin.exe' 'class = E2ETargetWnd' 'title = E2E Settling' 'frame = 700 100 500 400' \
    'monitor = 1' >"$file"
  settling_run "E2E Settling" /restore:"$(winpath "$file")" /wait:10
  check_eq "/restore /wait: a late window that puts itself back once it shows is placed again, status 0" \
    "0 700 100 500 400" "$SETTLED"
}

cycle
one_monitor
settling_window
two_monitors
