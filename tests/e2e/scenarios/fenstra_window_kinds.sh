# Fenstra and windows that do not simply take what they are given: one that does not answer
# its messages, one with a minimum size, one given a negative size.

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
FENSTRA_WIN=$(winpath "$FENSTRA")
WM_HANG=0x8002        # e2e_testwin: the thread sleeps WPARAM milliseconds
WM_MOVE_COUNT=0x8003  # e2e_testwin: how many moves or resizes it was asked for

if [ ! -f "$FENSTRA" ]; then
  e2e_fail "Fenstra.exe built" "missing $FENSTRA"
  return
fi

# start_kind_testwin VAR ARGS...: a test window, VAR its handle (empty when it did not show).
start_kind_testwin() {
  local var=$1 pid title
  shift
  title="E2E Kind $RANDOM"
  start_bg pid "$TESTWIN" --title "$title" "$@"
  printf -v "$var" '%s' "$(drv find E2ETargetWnd "$title" --visible)"
  [ -n "${!var}" ] || e2e_fail "test window $* starts" "no window \"$title\""
}

# Windows takes a window for hung once its thread has not read messages for 5 s (IsHungAppWindow);
# a move of it would then wait until it answers. The scene: the window in front, its thread
# asleep for 10 s, Fenstra started once the system says the window is hung.
hung_window() {
  local h out
  start_kind_testwin h 200 150 700 500
  [ -n "$h" ] || return
  drv foreground "$h" \; post "$h" $WM_HANG 10000 >/dev/null
  if ! drv hung "$h" --timeout 8000 >/dev/null; then
    e2e_fail "hung window: the system takes it for hung" "IsHungAppWindow stayed false"
  else
    out=$(drv run "\"$FENSTRA_WIN\" l t s2 s2" --timeout 2000 2>&1)
    check_eq "hung window: Fenstra ends within 2 s with status 0" "exit=0" "$out"
    check_rect "hung window: nothing moved while it sleeps" "$h" "200 150 700 500"
  fi
  answers() { drv send "$h" 0 >/dev/null 2>&1; }
  wait_for answers
  check_rect "hung window: nothing moved once it answers again" "$h" "200 150 700 500"
  drv close "$h" >/dev/null
}

# A window held to 600x400: "r t s4 s4" asks for 480x265; its right edge still ends on the work
# area's right edge (and "b" its bottom edge on the taskbar).
minimum_size() {
  local h out
  start_kind_testwin h --min 600 400 200 150 700 500
  [ -n "$h" ] || return
  out=$(drv foreground "$h" \; run "\"$FENSTRA_WIN\" r t s4 s4" \; rect "$h" 2>&1)
  check_eq "minimum size: r t s4 s4 puts its right edge on the work area's" "exit=0 1320 0 600 400" \
    "$(printf '%s' "$out" | tr '\n' ' ' | sed 's/ $//')"
  out=$(drv foreground "$h" \; run "\"$FENSTRA_WIN\" c b s4 s4" \; rect "$h" 2>&1)
  check_eq "minimum size: c b s4 s4 centred, bottom edge on the taskbar" "exit=0 660 660 600 400" \
    "$(printf '%s' "$out" | tr '\n' ' ' | sed 's/ $//')"
  drv close "$h" >/dev/null
}

# A negative size goes to the move as computed, once; so does a size that lands as asked.
move_count() {
  local h before after tail
  start_kind_testwin h 200 150 700 500
  [ -n "$h" ] || return
  for tail in "c c -100 -50" "l t s2 s2"; do
    before=$(drv foreground "$h" \; send "$h" $WM_MOVE_COUNT)
    after=$(drv run "\"$FENSTRA_WIN\" $tail" \; send "$h" $WM_MOVE_COUNT 2>&1 | tr '\n' ' ')
    check_eq "args [$tail]: exactly one move" "exit=0 $((before + 1)) " "$after"
  done
  drv close "$h" >/dev/null
}

hung_window
minimum_size
move_count
