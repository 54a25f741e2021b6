# Fenstra's options: the window chosen by its title, class or program instead of the one in
# front, waiting for one that appears later, no match in time (status 2), the report of
# /print on the console, and a command line that does not parse (the usage box with the word,
# status 3). The work area is (0, 0, 1920, 1060).

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
FENSTRA_WIN=$(winpath "$FENSTRA")
BACK_RECT="200 150 700 500"
FRONT_RECT="400 300 600 400"

if [ ! -f "$FENSTRA" ]; then
  e2e_fail "Fenstra.exe built" "missing $FENSTRA"
  return
fi

start_bg back_pid "$TESTWIN" --title "E2E Back" --class E2EBackWnd $BACK_RECT
BACK=$(drv find E2EBackWnd "E2E Back" --visible)
start_bg front_pid "$TESTWIN" --title "E2E Front" $FRONT_RECT
FRONT=$(drv find E2ETargetWnd "E2E Front" --visible)
if [ -z "$BACK" ] || [ -z "$FRONT" ]; then
  e2e_fail "two test windows start" "back '$BACK', front '$FRONT'"
  return
fi

# run_placed NAME TAIL EXPECTED_BACK: Fenstra with the front window in the foreground; the
# window behind must end at EXPECTED_BACK and the front one stay where it was.
run_placed() {
  local name=$1 tail=$2 expected=$3 out
  out=$(drv move "$BACK" $BACK_RECT \; move "$FRONT" $FRONT_RECT \; foreground "$FRONT" \
          \; run "\"$FENSTRA_WIN\" $tail" \; rect "$BACK" \; rect "$FRONT" \; foreground 2>&1)
  check_eq "$name: args [$tail]" "exit=0 $expected $FRONT_RECT $FRONT" "$(one_line "$out")"
}

run_placed "the window behind by its title" '/title:"E2E Back" l t s2 s2' "0 0 960 530"
run_placed "by its title with wildcards, any letter case" 'r b /TITLE:e2e?b* s4 s4' "1440 795 480 265"
run_placed "by its class" '/class:E2EBackWnd 50% 0% 50% 100%' "960 0 960 1060"
run_placed "title and class together" '/title:"E2E*" /class:e2ebackwnd c c 800 600' "560 230 800 600"

# Nothing matches within one second: status 2 and nothing moves.
out=$(drv move "$BACK" $BACK_RECT \; foreground "$FRONT" \
        \; run "\"$FENSTRA_WIN\" /title:\"E2E Nowhere\" /wait:1 l t s2 s2" \
        \; rect "$BACK" \; rect "$FRONT" 2>&1)
check_eq "no match in time: status 2, nothing moves" "exit=2 $BACK_RECT $FRONT_RECT" "$(one_line "$out")"
out=$(drv run "\"$FENSTRA_WIN\" /class:E2EBackWnd /title:\"E2E Front\" l t" \; rect "$BACK" \; rect "$FRONT" 2>&1)
check_eq "options that no one window meets together: status 2" "exit=2 $BACK_RECT $FRONT_RECT" "$(one_line "$out")"

# /print from a console: the report on its output, nothing moved.
out=$(drv foreground "$FRONT" \; run "\"$FENSTRA_WIN\" /print /title:\"E2E Back\" r t s2 s2" \
        \; rect "$BACK" \; rect "$FRONT" 2>&1)
expected_report="$FENSTRA_CAPTION report: nothing was moved
Window: $(printf '0x%X' "$BACK")
  class: E2EBackWnd
  text: E2E Back
  rectangle: $BACK_RECT
  visible frame: $BACK_RECT
  state: normal
Monitors (left top width height):
  1: 0 0 1920 1080, working area 0 0 1920 1060, main
Target monitor: 1
Would move to: 960 0 960 530, visible frame 960 0 960 530
exit=0
$BACK_RECT
$FRONT_RECT"
check_eq "/print: the report on the console, nothing moved" "$expected_report" "$out"
# Without a console (its output goes nowhere) the report comes in a message box.
start_bg fpid "$FENSTRA" /print /title:"E2E Back" r t s2 s2
if drv find '#32770' "$FENSTRA_CAPTION" --visible >/dev/null; then
  out=$(drv msgbox "$FENSTRA_CAPTION")
  expected_box=$(printf '%s\n' "$expected_report" | sed -n '1,11p' | sed 's/$/\\r\\n/' | tr -d '\n')
  check_eq "/print without a console: the report in a message box" "$expected_box" "$out"
  drv close "$(drv find '#32770' "$FENSTRA_CAPTION" --visible)" >/dev/null
else
  e2e_fail "/print without a console: the report in a message box" "no box"
fi
wait_pid "$fpid" >/dev/null
TRAY=$(drv find Shell_TrayWnd --visible)
out=$(drv foreground "$TRAY" \; run "\"$FENSTRA_WIN\" /print l t" 2>&1)
check "/print with the taskbar in front: says nothing would move" \
  grep -q '^Move: none, the taskbar is in the foreground$' <<<"$out"

# A word that does not parse: the usage box with a first line naming it, status 3, nothing moved.
# bad_word WORD [CMDLINE]: CMDLINE is run as written (default: Fenstra l t WORD s2).
bad_word() {
  local word=$1 line=${2:-"\"$FENSTRA_WIN\" l t $1 s2"} box run_pid out=$E2E_TMP/bad.out
  drv run "$line" --timeout 60000 >"$out" 2>&1 &
  run_pid=$!
  box=$(drv find '#32770' "$FENSTRA_CAPTION" --visible)
  if [ -z "$box" ]; then
    e2e_fail "bad word $word: the usage box appears" "no dialog"
    wait_pid "$run_pid" 70 >/dev/null
    return
  fi
  drv msgbox "$FENSTRA_CAPTION" --out "$(winpath "$E2E_TMP/bad.box")" >/dev/null
  w64 "$E2E_BUILD_DIR/tests/e2e/e2e_fenstra_expect.exe" "$(winpath "$E2E_TMP/bad.expected")" "$word"
  check_files_eq "bad word $word: the usage box names it in an added first line" \
    "$E2E_TMP/bad.expected" "$E2E_TMP/bad.box"
  drv close "$box" >/dev/null
  wait_pid "$run_pid" >/dev/null
  check_eq "bad word $word: exit status 3, nothing moved" "exit=3 $BACK_RECT $FRONT_RECT" \
    "$(cat "$out") $(drv rect "$BACK") $(drv rect "$FRONT")"
}
drv move "$BACK" $BACK_RECT \; move "$FRONT" $FRONT_RECT \; foreground "$FRONT" >/dev/null
bad_word /wait:601
bad_word /colour:red
# A share it cannot read, and a quoted value without its closing quote.
bad_word 101%
bad_word '/title:"E2E Back l t' "\"$FENSTRA_WIN\" /title:\"E2E Back l t"

drv close "$BACK" \; close "$FRONT" >/dev/null
wait_pid "$back_pid" >/dev/null
wait_pid "$front_pid" >/dev/null

# /exe: with /wait: a window of the test program that appears two seconds after Fenstra starts.
start_bg fpid "$FENSTRA" /exe:E2E_TESTWIN.EXE /wait:10 l b s2 s2
start_bg late_pid "$TESTWIN" --delay 2000 --title "E2E Late" 300 300 400 300
t0=$(e2e_now)
wait_pid "$fpid" 20
rc=$?
took=$(e2e_elapsed "$t0")
LATE=$(drv find E2ETargetWnd "E2E Late" --visible)
check_eq "/exe: /wait: the window that appears later is placed, status 0" "0 0 530 960 530" \
  "$rc $(drv rect "$LATE")"
check "/exe: /wait: Fenstra waited for it (${took} s)" awk -v t="$took" 'BEGIN { exit !(t >= 1.5) }'
drv close "$LATE" >/dev/null
wait_pid "$late_pid" >/dev/null

# A program that puts its window back where it last left it a moment after it shows (on a
# message of its own): Fenstra, which waited for that window, puts it back once more.
settling_run "E2E Settling" /title:"E2E Settling" /wait:10 r b s2 s2
check_eq "/wait: a new window that puts itself back once it shows is placed again, status 0" \
  "0 960 530 960 530" "$SETTLED"

# /wait: for a title that an existing window takes later (a rename: an event on Windows, the
# once-a-second look where none comes).
start_bg renamed_pid "$TESTWIN" --title "E2E Before Rename" 300 300 400 300
RENAMED=$(drv find E2ETargetWnd "E2E Before Rename" --visible)
start_bg fpid "$FENSTRA" /title:"E2E After Rename" /wait:10 r t s2 s2
sleep 1
drv settext "$RENAMED" "E2E After Rename" >/dev/null
wait_pid "$fpid" 20
rc=$?
check_eq "/title: /wait: a window renamed while Fenstra waits is placed, status 0" "0 960 0 960 530" \
  "$rc $(drv rect "$RENAMED")"
drv close "$RENAMED" >/dev/null
wait_pid "$renamed_pid" >/dev/null
