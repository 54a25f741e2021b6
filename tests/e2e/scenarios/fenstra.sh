# Fenstra from outside: the usage box, windows of another process moved to where the rules put
# them in Wine's desktop, maximized and minimized windows made normal there, and nothing moved
# when the taskbar, the desktop, another window of the shell or no window is in the foreground.
#
# The desktop: one monitor 1920x1080, the taskbar Shell_TrayWnd at the bottom (0,1060)-(1920,1080),
# so the bottom-taskbar row applies with HeightCut 20 and the working area is (0, 0, 1920, 1060).
# The first checks confirm that before any expectation below relies on it. Then the same on two
# monitors, when this machine can run an Xorg dummy server (see two_monitor_cases).

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
FENSTRA_WIN=$(winpath "$FENSTRA")
START_RECT="100 50 800 600"

# The command line after the program's path (exactly as given: <TAB> stands for a tab), the
# window's rectangle before the run (- for START_RECT) and the one expected after it, all as
# left top width height.
fenstra_cases=(
  'c c s2 s2                 | -                | 480 265 960 530'
  'r b s4 s4                 | -                | 1440 795 480 265'
  'l t                       | -                | 0 0 1920 1060'
  'x x x x                   | -                | 100 50 800 600'
  '0 10 800 600              | -                | 0 10 800 600'
  'c t 1024 768              | -                | 448 0 1024 768'
  'c c 101 100               | -                | 910 480 101 100'
  'x x s2 s2                 | -                | 100 50 960 530'
  'r x s1 s3                 | -                | 0 50 1920 353'
  'L B S3 S5                 | -                | 0 354 640 706'
  'C C S2 S2                 | -                | 480 265 960 530'
  'R T X X                   | -                | 1120 0 800 600'
  'x                         | -                | 100 0 1920 1060'
  '-40 -10 300 200           | -                | -40 -10 300 200'
  '$1F x1F 0x1f +$1F         | -                | 31 31 31 31'
  'c c s5 s5 1               | -                | 320 177 1280 706'
  'c c s2 s2 n               | -                | 480 265 960 530'
  'c c 800 600 0 sixth words | -                | 560 230 800 600'
  '"" c "" c s2 s2           | -                | 480 265 960 530'
  '" 12" "3 4" 500 200       | -                | 12 0 500 200'
  '"12 " 7 "s"2 "s2"         | -                | 0 7 960 530'
  'r<TAB>b<TAB>800<TAB>600   | -                | 1120 460 800 600'
  'x x s2 s2                 | -100 50 800 600  | -100 50 960 530'
  'x x x x                   | 2000 100 300 200 | 2000 100 300 200'
)

# Two monitors side by side: entry 0 (0,0,1920,1080) with a 40-pixel taskbar at the bottom, so
# its working area is (0, 0, 1920, 1040); entry 1 (1920,0,1280,1024), the whole monitor.
two_monitor_cases=(
  'x x x x n                 | -                | 2020 50 800 600'
  'l t s2 s2 2               | -                | 1920 0 640 512'
  'c c s2 s2                 | -                | 480 260 960 520'
  'r b s4 s4 2               | -                | 2880 768 320 256'
  'x x x x 9                 | -                | 2020 50 800 600'
  'x x x x 0                 | -                | 2020 50 800 600'
  'x x x x 257               | -                | 100 50 800 600'
  'x x x x n                 | 2000 100 800 600 | 80 100 800 600'
  'c c s2 s2                 | 2000 100 800 600 | 2240 256 640 512'
  # The corner on no monitor: the monitor that shares most of the window (the rectangles of
  # windows maximized on entry 0 and on entry 1), else the nearest one.
  'c c s2 s2                 | -8 -8 1936 1056  | 480 260 960 520'
  'x x s2 s2                 | -8 -8 1936 1056  | -8 -8 960 520'
  'x x x x n                 | -8 -8 1936 1056  | 1912 -8 1936 1056'
  'c c s2 s2                 | 1912 -8 1296 1040 | 2240 256 640 512'
  'x x s2 s2                 | 1912 -8 1296 1040 | 1912 -8 640 512'
  'x x x x                   | 100 1100 300 200 | 100 1100 300 200'
  'c c 300 200               | 100 1100 300 200 | 810 420 300 200'
)

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# One driver call per case: put the window back, make it the foreground window, run Fenstra with
# the exact command line, read the rectangle.
run_case() {
  local tail=$1 from=$2 expected=$3 name out
  name="args [$tail]"
  tail=${tail//<TAB>/$'\t'}
  if [ "$from" = - ]; then from=$START_RECT; else name+=" from ($from)"; fi
  out=$(drv show "$TARGET" restore \; move "$TARGET" $from \; foreground "$TARGET" \
          \; run "\"$FENSTRA_WIN\" $tail" \; rect "$TARGET" 2>&1)
  check_eq "$name" "exit=0 $expected" "$(printf '%s' "$out" | tr '\n' ' ')"
}

check_desktop() {
  local screen
  screen=$(drv screen)
  check_eq "desktop: screen, monitor, taskbar" \
    "screen 1920 1080|monitor 0 0 1920 1080 work 0 0 1920 1060 primary|taskbar 0 1060 1920 20" \
    "$(printf '%s\n' "$screen" | awk '/^screen|^monitor/ { printf "%s%s", sep, $0; sep = "|" }
                                      /^taskbar/ { printf "%s%s %s %s %s %s", sep, $1, $3, $4, $5, $6 }')"
  TRAY=$(printf '%s\n' "$screen" | awk '/^taskbar/ { print $2 }')
}

usage_box() {
  local fpid box line buttons statics icons s rc
  drv show "$TARGET" restore \; move "$TARGET" $START_RECT \; foreground "$TARGET" >/dev/null
  start_bg fpid "$FENSTRA"
  box=$(drv find '#32770' "$FENSTRA_CAPTION" --visible)
  if [ -z "$box" ]; then
    e2e_fail "no args: usage box appears" "no dialog captioned \"$FENSTRA_CAPTION\""
    wait_pid "$fpid" 1 >/dev/null
    return
  fi
  e2e_pass "no args: usage box appears"

  drv msgbox "$FENSTRA_CAPTION" --out "$(winpath "$E2E_TMP/usage.box")"
  w64 "$E2E_BUILD_DIR/tests/e2e/e2e_fenstra_expect.exe" "$(winpath "$E2E_TMP/usage.expected")"
  check_files_eq "no args: box text is the usage text, byte for byte" "$E2E_TMP/usage.expected" "$E2E_TMP/usage.box"
  check_eq "no args: 27 lines parted by CR alone" "26 CR, 0 LF" \
    "$(tr -cd '\r' <"$E2E_TMP/usage.box" | wc -c) CR, $(tr -cd '\n' <"$E2E_TMP/usage.box" | wc -c) LF"

  line=$(drv windows '#32770' "$FENSTRA_CAPTION")
  check_eq "no args: the box has no owner" "owner=0x0" "$(printf '%s\n' "$line" | awk -F'\t' '{ print $6 }')"
  buttons=$(drv children "$box" | awk -F'\t' '$2 == "Button" { print $1 "\t" $4 }')
  check_eq "no args: one button, OK" "1 OK" "$(printf '%s\n' "$buttons" | awk -F'\t' 'NF { n++; t = $2 } END { print n + 0, t }')"
  statics=$(drv child "$box" Static --all)
  icons=
  for s in $statics; do icons+=$(drv send "$s" 0x171)  # STM_GETICON
  done
  check_eq "no args: no icon" "$(printf '0%.0s' $statics)" "$icons"

  drv click "$(printf '%s\n' "$buttons" | awk -F'\t' 'NR == 1 { print $1 }')"
  check "no args: OK closes the box" drv wait-gone "$box"
  wait_pid "$fpid"
  rc=$?
  check_eq "no args: exit status 0" 0 "$rc"
  check_rect "no args: no window moved" "$TARGET" "$START_RECT"
}

# Fenstra must leave every window alone, the taskbar too, when the taskbar or nothing is active.
nothing_moves() {
  local taskbar_rect out dpid doomed tray
  # Seen once under load: the taskbar had a new handle by now. Take the current one, and say so.
  tray=$(drv find Shell_TrayWnd --visible)
  [ "$tray" = "$TRAY" ] || e2e_log "note: the taskbar changed from $TRAY to $tray"
  TRAY=$tray
  taskbar_rect=$(drv rect "$TRAY")
  out=$(drv show "$TARGET" restore \; move "$TARGET" $START_RECT \; foreground "$TRAY" \
          \; run "\"$FENSTRA_WIN\" c c s2 s2" \; rect "$TARGET" \; rect "$TRAY" 2>&1)
  check_eq "taskbar in the foreground: nothing moves" "exit=0 $START_RECT $taskbar_rect" \
    "$(printf '%s' "$out" | tr '\n' ' ')"

  # A program that ends while it is active leaves no foreground window behind under Wine.
  start_bg dpid "$TESTWIN" --title "E2E Doomed" 300 300 400 300
  doomed=$(drv find E2ETargetWnd "E2E Doomed" --visible)
  out=$(drv move "$TARGET" $START_RECT \; foreground "$doomed" \; kill "$doomed" \; foreground \
          \; run "\"$FENSTRA_WIN\" l t s2 s2" \; rect "$TARGET" \; rect "$TRAY" 2>&1)
  check_eq "no foreground window: nothing moves" "0x0 exit=0 $START_RECT $taskbar_rect" \
    "$(printf '%s' "$out" | tr '\n' ' ')"
  wait_pid "$dpid" >/dev/null
}

# The desktop and the taskbars are the shell's: with one of them in front Fenstra moves nothing
# and shows nothing. A click on the empty desktop makes Wine's desktop window the foreground
# window; test windows of the shell's classes stand in for the desktop and the second taskbar of
# Windows, which Wine does not have.
shell_in_front() {
  local desk desk_rect out spid h cls
  desk=$(drv screen | awk '/^desktop/ { print $2 }')
  desk_rect=$(drv rect "$desk")
  drv show "$TARGET" restore \; move "$TARGET" $START_RECT >/dev/null
  xdotool mousemove 1500 700 click 1
  desktop_in_front() { [ "$(drv foreground)" = "$desk" ]; }
  if ! wait_for desktop_in_front; then
    e2e_fail "desktop in the foreground after a click on it" "foreground $(drv foreground), desktop $desk"
  else
    out=$(drv run "\"$FENSTRA_WIN\" l t s2" \; rect "$TARGET" \; rect "$desk" \; foreground 2>&1)
    check_eq "desktop in the foreground: nothing moves" "exit=0 $START_RECT $desk_rect $desk" \
      "$(printf '%s' "$out" | tr '\n' ' ' | sed 's/ $//')"
    check "desktop in the foreground: no box appears" test -z "$(drv windows '#32770' - --visible)"
  fi
  for cls in Progman WorkerW Shell_SecondaryTrayWnd; do
    start_bg spid "$TESTWIN" --class "$cls" --title "E2E Shell" 300 300 400 300
    h=$(drv find "$cls" "E2E Shell" --visible)
    out=$(drv foreground "$h" \; run "\"$FENSTRA_WIN\" l t s2" \; rect "$h" \; rect "$TARGET" 2>&1)
    check_eq "a $cls window in the foreground is not moved" "exit=0 300 300 400 300 $START_RECT" \
      "$(printf '%s' "$out" | tr '\n' ' ' | sed 's/ $//')"
    drv close "$h" >/dev/null
    wait_pid "$spid" >/dev/null
  done
}

# A maximized or minimized window ends in the normal state at the computed rectangle; a
# maximize and a restore afterwards bring it back there, not to where it was before. Wine draws
# no invisible borders, so the visible frame is the window rectangle here.
shown_states() {
  local max left top c state tail expected out
  max=$(drv show "$TARGET" restore \; move "$TARGET" $START_RECT \; show "$TARGET" max \; rect "$TARGET")
  read -r left top _ _ <<<"$max"
  check "maximized: corner lies off the monitor ($max)" test "${left:-0}" -lt 0 -a "${top:-0}" -lt 0
  for c in "max | l t s2         | 0 0 960 1060" \
           "max | c c s2 s2      | 480 265 960 530" \
           "max | x x s2 s2      | $left $top 960 530" \
           "min | c c s2 s2      | 480 265 960 530" \
           "min | x x x x        | 100 50 800 600"; do
    IFS='|' read -r state tail expected <<<"$c"
    state=$(trim "$state") tail=$(trim "$tail") expected=$(trim "$expected")
    if [ "$state" = max ]; then
      # /print tells where the run below puts the window: it counts the borders the window has
      # once restored, and changes nothing.
      out=$(drv show "$TARGET" restore \; move "$TARGET" $START_RECT \; show "$TARGET" max \
              \; foreground "$TARGET" \; run "\"$FENSTRA_WIN\" /print $tail" \; state "$TARGET" 2>&1)
      check_eq "maximized: /print [$tail] would move it where the run does, and leaves it maximized" \
        "Would move to: $expected, visible frame $expected|maximized" \
        "$(printf '%s\n' "$out" | grep -E '^Would move to: |^maximized|^normal' | tr -d '\r' | sed 's/\s*$//' | paste -sd'|')"
    fi
    out=$(drv show "$TARGET" restore \; move "$TARGET" $START_RECT \; show "$TARGET" "$state" \
            \; foreground "$TARGET" \; state "$TARGET" \; run "\"$FENSTRA_WIN\" $tail" \; rect "$TARGET" \
            \; state "$TARGET" \; show "$TARGET" max \; show "$TARGET" restore \; rect "$TARGET" 2>&1)
    check_eq "${state}imized: args [$tail] end normal at the computed rectangle, restored there" \
      "${state}imized exit=0 $expected normal $expected" "$(printf '%s' "$out" | tr '\n' ' ' | sed 's/ $//')"
  done
  drv show "$TARGET" restore >/dev/null
}

# Outside a virtual desktop Wine keeps its taskbar hidden with an empty rectangle; it is given
# the rectangle of a 40-pixel bar at the bottom of the main monitor, which Fenstra then reads.
two_monitors() {
  local tpid c tail from expected
  if ! e2e_start_two_monitors; then
    printf 'SKIP %s: two monitors (see the reason above)\n' "$E2E_SCENARIO"
    return
  fi
  E2E_SCENARIO+=" 2 monitors"
  TRAY=$(drv find Shell_TrayWnd)
  drv move "$TRAY" 0 1040 1920 40 >/dev/null
  check_eq "monitors and taskbar" \
    "screen 1920 1080|monitor 0 0 1920 1080|monitor 1920 0 1280 1024|taskbar 0 1040 1920 40" \
    "$(drv screen | awk '/^screen/ { printf "%s", $0; sep = "|" }
                       /^monitor/ { printf "%s%s %s %s %s %s", sep, $1, $2, $3, $4, $5; sep = "|" }
                       /^taskbar/ { printf "%s%s %s %s %s %s", sep, $1, $3, $4, $5, $6 }')"
  start_bg tpid "$TESTWIN" $START_RECT
  TARGET=$(drv find E2ETargetWnd "E2E Target" --visible)
  if [ -z "$TARGET" ]; then
    e2e_fail "test window starts" "no E2ETargetWnd window"
    return
  fi
  for c in "${two_monitor_cases[@]}"; do
    IFS='|' read -r tail from expected <<<"$c"
    run_case "$(trim "$tail")" "$(trim "$from")" "$(trim "$expected")"
  done
  drv close "$TARGET" >/dev/null
  wait_pid "$tpid" >/dev/null
}

fenstra_main() {
  local tpid c tail from expected
  if [ ! -f "$FENSTRA" ]; then
    e2e_fail "Fenstra.exe built" "missing $FENSTRA"
    return
  fi
  check_desktop
  start_bg tpid "$TESTWIN" $START_RECT
  TARGET=$(drv find E2ETargetWnd "E2E Target" --visible)
  if [ -z "$TARGET" ]; then
    e2e_fail "test window starts" "no E2ETargetWnd window"
    return
  fi
  usage_box
  for c in "${fenstra_cases[@]}"; do
    IFS='|' read -r tail from expected <<<"$c"
    run_case "$(trim "$tail")" "$(trim "$from")" "$(trim "$expected")"
  done
  shown_states
  nothing_moves
  shell_in_front
  drv close "$TARGET" >/dev/null
  wait_pid "$tpid" >/dev/null
  two_monitors
}

fenstra_main
