# Larkspan's Find box: a letter that no entry of the open menu level takes opens it with that
# letter, more letters narrow the list, Enter launches the first match with the remembered
# window in front, Esc and a click elsewhere close it, Ctrl+F opens it empty and Ctrl+Enter
# shows the item in its folder. %LARKTEST% from Larkspan's environment in a command, its
# parameters and its icon file.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"
# The Find box and the folder window of Ctrl+Enter are passing windows (see e2e_recover).
E2E_PASSING_CLASSES='LarkspanFindBox ExplorerWClass'

DIE_ICONS=$E2E_ROOT/tests/e2e/icons

# The body colour of die 1's 16-pixel image (#RRGGBB), as larkspan_menu_icons.sh takes it.
frame=$(identify -format '%w\n' "$DIE_ICONS/die1.ico" | awk '$1 == 16 { print NR - 1; exit }')
RED=$(convert "$DIE_ICONS/die1.ico[$frame]" -format %c histogram:info:- | sort -rn |
  awk 'NR == 1 { print substr($3, 1, 7) }')
# window_shows HWND COLOUR: the window's pixels on the screen hold COLOUR.
window_shows() {
  local x y w h
  read -r x y w h <<<"$(drv rect "$1")" || return 1
  import -display "$DISPLAY" -window root png:- 2>/dev/null |
    convert png:- -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info:- |
    awk '{ print substr($3, 1, 7) }' | grep -qix "$2"
}

ENV_DIR=$WINEPREFIX/drive_c/findenv
rm -rf "$ENV_DIR"
mkdir -p "$ENV_DIR"
cp "$RECORDER" "$ENV_DIR/"
cp "$DIE_ICONS/die1.ico" "$ENV_DIR/item.ico"
# Wine hands the unix environment to the programs it starts.
export LARKTEST='C:\findenv'

lark_setup larkfind
# Top level: Tools (T), Paint (P), Env item (E): "n" and "o" are nobody's accelerators there.
lark_ini '[Dat]' 'Key=24699' 'Cnt=6' \
  '[0]' 'Tit=&Tools' 'Art=2' \
  '[1]' 'Tit=#|Notepad' 'Art=0' 'Prg=%usb%\larkfind\e2e_recorder.exe' 'Par=notepad' \
  '[2]' 'Tit=#|Notes' 'Art=0' 'Prg=%usb%\larkfind\e2e_recorder.exe' 'Par=notes |a b|' \
  '[3]' 'Tit=#|București' 'Art=0' 'Prg=%usb%\larkfind\e2e_recorder.exe' 'Par=city' \
  '[4]' 'Tit=Paint' 'Art=0' 'Prg=%usb%\larkfind\e2e_recorder.exe' 'Par=paint' \
  '[5]' 'Tit=Env item' 'Art=0' 'Prg=%LARKTEST%\e2e_recorder.exe' 'Par=%LARKTEST% %NOPE% 100%' \
    'Ico=%LARKTEST%\item.ico' 'Idx=0'
lark_start

start_bg TARGET_PID "$E2E_BUILD_DIR/tests/e2e/e2e_testwin.exe" 300 300 400 300
TARGET=$(drv find E2ETargetWnd - --visible)

box_shown() { drv find LarkspanFindBox - --visible --timeout "${1:-0}" >/dev/null 2>&1; }
box_hidden() { ! box_shown; }
BOX= BOX_EDIT= BOX_LIST=
find_box_parts() {
  BOX=$(drv find LarkspanFindBox - --visible) || return 1
  BOX_EDIT=$(drv child "$BOX" Edit | cut -f1)
  BOX_LIST=$(drv child "$BOX" ListBox | cut -f1)
}
box_text() { drv text "$BOX_EDIT"; }
box_count() { drv send "$BOX_LIST" 0x18B; }  # LB_GETCOUNT
box_count_is() { [ "$(box_count)" = "$1" ]; }
explorer_shown() { drv find ExplorerWClass larkfind --visible --timeout 0 >/dev/null 2>&1; }

# open_menu: the launcher menu over the test window, by the hotkey.
open_menu() {
  drv foreground "$TARGET" >/dev/null
  xdotool mousemove 700 200
  xdotool key ctrl+shift+F12
  menu_open
}

# open_box KEY: the menu, then KEY typed into it until the Find box shows (a key that Wine
# drops while the menu takes the foreground is typed again, three times at most).
open_box() {
  local try
  for try in 1 2 3; do
    open_menu || return 1
    drv key --menu "$1" >/dev/null
    if wait_for box_shown; then
      find_box_parts
      return
    fi
    e2e_log "no Find box after key $1 (try $try)"
    drv key --menu Escape Escape >/dev/null
    wait_for menu_closed
  done
  return 1
}

# ---------------------------------------------------------------- typing a letter
rm -f "$LARK_DIR/record.txt"
if open_box n; then
  e2e_pass "a letter no top-level entry takes opens the Find box"
  check "the launcher menu closed" wait_for menu_closed
  check_eq "the box holds the letter typed into the menu" "n" "$(box_text)"
  check_eq "the Find box is in the foreground" "$BOX" "$(drv foreground)"
  check_eq "it lists every command item holding n (Notepad, Notes, Paint, Env item)" 4 "$(box_count)"
  read -r bx by _ <<<"$(drv rect "$BOX")"
  check "it opens where the menu did (at the pointer)" test "$bx" = 700 -a "$by" = 200
  drv key o >/dev/null
  check "typing more narrows the list (no: Notepad, Notes)" wait_for box_count_is 2
  # What a screen reader reads: the list holds no strings of its own.
  check_eq "the field's accessible name" "Find an item" "$(lfix accname "$BOX_EDIT")"
  check_eq "a row's accessible name: its title and place" "Notes, Tools" "$(lfix accname "$BOX_LIST" 2)"
  drv key t e s >/dev/null
  check "notes: one match" wait_for box_count_is 1
  screenshot larkspan-find-box >/dev/null
  drv key Return >/dev/null
  check "Enter closes the box" wait_for box_hidden
  if wait_for test -f "$LARK_DIR/record.txt"; then
    check_eq "Enter launches the match as the menu does (%usb%, |)" \
      "\"C:\\larkfind\\e2e_recorder.exe\" notes \"a b\"" "$(record_field cmdline "$LARK_DIR")"
    check_eq "the remembered window has the foreground back at the launch" \
      "E2ETargetWnd|E2E Target" "$(record_field foreground "$LARK_DIR")"
  else
    e2e_fail "Enter launches the match" "no record.txt"
  fi
else
  e2e_fail "a letter no top-level entry takes opens the Find box" "no LarkspanFindBox"
fi

# ---------------------------------------------------------------- Esc, a click elsewhere
if open_box o; then
  check_eq "o lists the two items holding it (Notepad, Notes)" 2 "$(box_count)"
  drv key Escape >/dev/null
  check "Esc closes the box" wait_for box_hidden
  check_eq "Esc gives the foreground back" "$TARGET" "$(drv foreground)"
else
  e2e_fail "o opens the Find box" "no LarkspanFindBox"
fi
if open_box n; then
  read -r tx ty _ <<<"$(drv rect "$TARGET")"
  xdotool mousemove $((tx + 200)) $((ty + 150)) click 1
  check "a click elsewhere closes the box" wait_for box_hidden
else
  e2e_fail "n opens the Find box again" "no LarkspanFindBox"
fi
check "nothing was launched by Esc or the click" test ! -f "$ENV_DIR/record.txt"

# ---------------------------------------------------------------- Ctrl+F
if open_box ctrl+f; then
  check_eq "Ctrl+F opens the box empty" "" "$(box_text)"
  GREY=$(ldrv syscolor 17 | awk -F, '{ printf "#%02X%02X%02X", $1, $2, $3 }')  # COLOR_GRAYTEXT
  check "the empty field shows its cue in grey" wait_for window_shows "$BOX_EDIT" "$GREY"
  check_eq "the empty box lists every command item" 5 "$(box_count)"
  drv key b u c u r e s t i >/dev/null
  check "bucuresti finds București (the comma below folds as an accent)" wait_for box_count_is 1
  drv key ctrl+a BackSpace >/dev/null
  check "an empty field lists every command item again" wait_for box_count_is 5
  drv key e n v >/dev/null
  check "env: one match" wait_for box_count_is 1
  check "the cue goes once the field holds text" wait_for eval '! window_shows "$BOX_EDIT" "$GREY"'
  check "the item's icon file with %LARKTEST% shows its icon in the box" \
    wait_for window_shows "$BOX" "$RED"
  drv key Escape >/dev/null
  wait_for box_hidden
else
  e2e_fail "Ctrl+F opens the Find box" "no LarkspanFindBox"
fi

# ---------------------------------------------------------------- %LARKTEST%, accelerators
if open_menu; then
  check "the menu shows the icon of %LARKTEST%\\item.ico" \
    wait_for window_shows "$(drv find '#32768' - --visible)" "$RED"
  # A failed look at the image closes the menu (e2e_recover); the accelerator needs it open.
  menu_closed && open_menu
  # E is Env item's accelerator: the menu chooses it, no Find box.
  drv key --menu e >/dev/null
  if wait_for test -f "$ENV_DIR/record.txt"; then
    check_eq "a command with %LARKTEST% launches the expanded path; undefined names and a lone % stay" \
      "\"C:\\findenv\\e2e_recorder.exe\" C:\\findenv %NOPE% 100%" "$(record_field cmdline "$ENV_DIR")"
  else
    e2e_fail "an entry's accelerator still chooses it" "no record.txt in C:\\findenv"
  fi
  check "an accelerator opens no Find box" box_hidden
else
  e2e_fail "the menu opens" "no #32768"
fi

# ---------------------------------------------------------------- Ctrl+Enter
if open_box n; then
  drv key o t e p >/dev/null
  wait_for box_count_is 1
  drv key ctrl+Return >/dev/null
  check "Ctrl+Enter shows the item's folder in the file browser" wait_for explorer_shown
  h=$(drv find ExplorerWClass larkfind --visible --timeout 0 2>/dev/null)
  [ -n "$h" ] && drv close "$h" >/dev/null
else
  e2e_fail "n opens the Find box for Ctrl+Enter" "no LarkspanFindBox"
fi

# ---------------------------------------------------------------- what the list shows
if open_box n; then
  drv key z q >/dev/null
  check "a text nothing holds leaves no rows" wait_for box_count_is 0
  EMPTY=$(drv child "$BOX" Static | cut -f1)
  check_eq "it says so in the list's place" "No matching items" "$(drv text "$EMPTY")"
  check_eq "the list itself is hidden" hidden "$(drv state "$BOX_LIST")"
  drv key BackSpace BackSpace >/dev/null
  check "rubbing the text out brings the rows back" wait_for box_count_is 4
  drv key BackSpace p a i >/dev/null
  wait_for box_count_is 1
  rm -f "$LARK_DIR/record.txt"
  ldrv clickat "$BOX_LIST" 40 5 >/dev/null
  check "a click on a row launches it" wait_for test -f "$LARK_DIR/record.txt"
  check_eq "the row clicked" "\"C:\\larkfind\\e2e_recorder.exe\" paint" "$(record_field cmdline "$LARK_DIR")"
else
  e2e_fail "n opens the Find box for the list checks" "no LarkspanFindBox"
fi

# ---------------------------------------------------------------- opened above its point
# 150 pixels above the work area's bottom: too low for the box to open below the point.
read -r _ WORK_TOP _ WORK_H <<<"$(drv screen | sed -n "s/^workarea //p")"
LOW_Y=$((WORK_TOP + WORK_H - 150))
box_bottom() { local y h; read -r _ y _ h <<<"$(drv rect "$BOX")"; echo $((y + h)); }
drv foreground "$TARGET" >/dev/null
xdotool mousemove 700 "$LOW_Y"
xdotool key ctrl+shift+F12
if menu_open && drv key --menu n >/dev/null && wait_for box_shown; then
  find_box_parts
  check_eq "opened near the bottom, its bottom edge is at the point" "$LOW_Y" "$(box_bottom)"
  drv key o t e >/dev/null
  wait_for box_count_is 2
  check_eq "and stays there as the list shrinks" "$LOW_Y" "$(box_bottom)"
  drv key Escape >/dev/null
  wait_for box_hidden
else
  e2e_fail "the Find box opens near the bottom" "no LarkspanFindBox"
fi

# ---------------------------------------------------------------- a submenu, an input method
if open_menu; then
  drv key --menu t >/dev/null  # &Tools opens its submenu
  wait_for test "$(drv find '#32768' - --visible --all 2>/dev/null | wc -l)" -ge 2
  drv key --menu a >/dev/null
  if wait_for box_shown; then
    find_box_parts
    check_eq "a letter typed in a submenu opens the box with it" "a" "$(box_text)"
    check "and no menu is left open" wait_for menu_closed
    drv key Escape >/dev/null
    wait_for box_hidden
  else
    e2e_fail "a letter typed in a submenu opens the box" "no LarkspanFindBox"
  fi
else
  e2e_fail "the menu opens for the submenu" "no #32768"
fi
# An input method hands its result over as WM_IME_CHAR messages, one per character.
if open_menu; then
  FORM=$(drv find TForm1 -)
  ldrv ime-text "$FORM" not >/dev/null
  if wait_for box_shown; then
    find_box_parts
    check_eq "text from an input method reaches the box whole" "not" "$(box_text)"
    check "its matches are listed (Notepad, Notes)" wait_for box_count_is 2
    drv key Escape >/dev/null
    wait_for box_hidden
  else
    e2e_fail "text from an input method opens the box" "no LarkspanFindBox"
  fi
fi

# ---------------------------------------------------------------- WM_CLOSE, the session's end
if open_box n; then
  drv close "$BOX" >/dev/null
  check "WM_CLOSE closes the box" wait_for box_hidden
  check "and Larkspan goes on running" kill -0 "$LARK_PID"
  if open_box o; then
    check_eq "the box opens again after it" 2 "$(box_count)"
    check_eq "WM_QUERYENDSESSION: the box lets the session end" 1 "$(drv send "$BOX" $((0x11)) 0 0)"
    drv send "$BOX" $((0x16)) 1 0 >/dev/null  # WM_ENDSESSION
    check "WM_ENDSESSION to the box ends Larkspan" wait_pid "$LARK_PID" 1
    check "its icon is gone" test -z "$(drv tray "$LARK_HINT" --timeout 0 2>/dev/null)"
    check "its hotkey is free" hotkey_free 24699
    check "a new start works at once" lark_start
    # Hidden, the box takes a WM_CLOSE as Larkspan's other windows do: a polite request to end.
    if hidden_box=$(drv find LarkspanFindBox -); then
      drv close "$hidden_box" >/dev/null
      check "WM_CLOSE to the hidden box ends Larkspan" wait_pid "$LARK_PID"
      check "then its icon is gone" test -z "$(drv tray "$LARK_HINT" --timeout 0 2>/dev/null)"
      check "and its hotkey is free" hotkey_free 24699
      check "and a new start works" lark_start
    else
      e2e_fail "a hidden Find box after a new start" "no LarkspanFindBox"
    fi
  else
    e2e_fail "the box opens again after WM_CLOSE" "no LarkspanFindBox"
  fi
else
  e2e_fail "n opens the Find box for WM_CLOSE" "no LarkspanFindBox"
fi

drv kill "$TARGET" >/dev/null 2>&1
lark_gone || lark_exit
