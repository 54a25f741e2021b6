# Fenstra's choice among the windows a query matches: the shell's windows and hung ones are
# passed over (and /print lists them), a Store app's frame is found by the app's program, a
# console window by the program in it, a long title whole, a share with decimals exactly.
# The work area is (0, 0, 1920, 1060).

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
FENSTRA_WIN=$(winpath "$FENSTRA")
WM_HANG=0x8002  # e2e_testwin: the thread sleeps WPARAM milliseconds

if [ ! -f "$FENSTRA" ]; then
  e2e_fail "Fenstra.exe built" "missing $FENSTRA"
  return
fi

# A stand-in taskbar of the test program, topmost as the taskbar is and where the taskbar is,
# in front of a normal window of the same program: /exe: places the normal one.
shell_class_in_front() {
  local bar win out
  start_testwin win "E2E Behind The Bar" --noactivate 200 150 700 500
  start_testwin bar "E2E Bar" --class Shell_TrayWnd --topmost 0 1060 1920 20
  [ -n "$win" ] && [ -n "$bar" ] || return
  out=$(drv run "\"$FENSTRA_WIN\" /exe:e2e_testwin.exe l t s2 s2" \; rect "$win" \; rect "$bar" 2>&1)
  check_eq "/exe: passes over a topmost window of the shell's class" "exit=0 0 0 960 530 0 1060 1920 20" \
    "$(one_line "$out")"
  out=$(drv run "\"$FENSTRA_WIN\" /print /exe:e2e_testwin.exe r t s2 s2" 2>&1)
  check "/print names the skipped candidate and its reason" \
    grep -qxF "  $(printf '0x%X' "$bar") Shell_TrayWnd \"E2E Bar\" (e2e_testwin.exe): a window of the shell" <<<"$out"
  check "/print says where it would move the window" \
    grep -q '^Would move to: 960 0 960 530, visible frame 960 0 960 530' <<<"$out"
  drv close "$bar" \; close "$win" >/dev/null
}

# A hung window of the title in front of a responding one of the same title.
hung_in_front() {
  local back front out
  start_testwin back "E2E Same Back" 200 150 700 500
  start_testwin front "E2E Same Front" 300 250 700 500
  [ -n "$back" ] && [ -n "$front" ] || return
  drv settext "$back" "E2E Same Title" \; settext "$front" "E2E Same Title" >/dev/null
  drv foreground "$front" \; post "$front" $WM_HANG 10000 >/dev/null
  if ! drv hung "$front" --timeout 8000 >/dev/null; then
    e2e_fail "hung window in front: the system takes it for hung" "IsHungAppWindow stayed false"
  else
    out=$(drv run "\"$FENSTRA_WIN\" /title:\"E2E Same Title\" l t s2 s2" --timeout 5000 \; rect "$back" 2>&1)
    check_eq "/title: places the responding window behind a hung one" "exit=0 0 0 960 530" "$(one_line "$out")"
  fi
  answers() { drv send "$front" 0 >/dev/null 2>&1; }
  wait_for answers
  check_rect "the hung window stayed where it was" "$front" "300 250 700 500"
  drv close "$back" \; close "$front" >/dev/null
}

# A Store app: the visible frame (class ApplicationFrameWindow) belongs to one process, the
# app's window inside it to another program.
store_app() {
  local frame app_pid out
  cp "$TESTWIN" "$E2E_TMP/e2e_storeapp.exe"
  start_testwin frame "E2E Store Frame" --class ApplicationFrameWindow 200 150 700 500
  [ -n "$frame" ] || return
  start_bg app_pid "$E2E_TMP/e2e_storeapp.exe" --title "E2E Store Content" --parent "$frame" 0 0 600 400
  if ! drv child "$frame" E2ETargetWnd "E2E Store Content" >/dev/null; then
    e2e_fail "the app's window inside the frame" "no child window"
    drv close "$frame" >/dev/null
    return
  fi
  out=$(drv run "\"$FENSTRA_WIN\" /exe:e2e_storeapp.exe r b s2 s2" \; rect "$frame" 2>&1)
  check_eq "/exe: with the app's program places its frame" "exit=0 960 530 960 530" "$(one_line "$out")"
  drv close "$frame" >/dev/null
  wait_pid "$app_pid" >/dev/null
}

# A console program: its window belongs to the console host.
console_program() {
  local console out
  drv run "start.exe cmd.exe" >/dev/null
  console=$(drv find - 'C:\windows\system32\cmd.exe' --visible)
  if [ -z "$console" ]; then
    e2e_fail "start cmd: a console window" "none"
    return
  fi
  # The console keeps a size of whole character cells: its corner tells.
  drv move "$console" 300 200 665 427 >/dev/null 2>&1
  out=$(drv run "\"$FENSTRA_WIN\" /exe:cmd.exe l t s2 s2" \; rect "$console" 2>&1)
  check_eq "/exe:cmd.exe places the console window cmd.exe runs in" "exit=0 0 0" \
    "$(one_line "$out" | awk '{ print $1, $2, $3 }')"
  drv close "$console" >/dev/null
}

# A title of 600 characters, matched whole.
long_title() {
  local title win out
  title="E2E Long $(printf 'abcdefghij%.0s' $(seq 60))"
  start_testwin win "$title" 200 150 700 500
  [ -n "$win" ] || return
  out=$(drv run "\"$FENSTRA_WIN\" /title:\"$title\" c c 800 600" \; rect "$win" 2>&1)
  check_eq "a title of ${#title} characters matched whole" "exit=0 560 230 800 600" "$(one_line "$out")"
  out=$(drv run "\"$FENSTRA_WIN\" /title:\"${title:0:511}\" c c 800 600" 2>&1)
  check_eq "its first 511 characters are not the whole title: status 2" "exit=2" "$out"
  drv close "$win" >/dev/null
}

# A share with decimals (the refused ones are in fenstra_options).
shares() {
  local win out
  start_testwin win "E2E Shares" 200 150 700 500
  [ -n "$win" ] || return
  out=$(drv run "\"$FENSTRA_WIN\" /title:\"E2E Shares\" 33.33% 0% 33.33% 100%" \; rect "$win" 2>&1)
  check_eq "33.33% places a third" "exit=0 640 0 640 1060" "$(one_line "$out")"
  drv close "$win" >/dev/null
}

shell_class_in_front
hung_in_front
store_app
console_program
long_title
shares
