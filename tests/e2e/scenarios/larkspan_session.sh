# Larkspan in a real session: a settings file another program holds open, polite close
# requests and the session's end, the shell losing the tray icon, a hotkey another program
# holds, and the tray's version-4 callbacks as the shell sends them.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

HOLDER=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_holder.exe
tray_shown() { drv tray "$LARK_HINT" --timeout "${1:-0}" >/dev/null 2>&1; }
tray_gone() { ! tray_shown; }
ini() { printf '%s' "$LARK_DIR/Larkspan.ini"; }
temps() { (cd "$LARK_DIR" && ls -d Larkspan.ini.*.tmp 2>/dev/null); }

# hold WHAT TARGET: another program holds the file (C:\... path) or the hotkey until release.
HOLD_FLAG=$E2E_TMP/hold.flag
hold() {
  : >"$HOLD_FLAG"
  start_bg HOLD_PID "$HOLDER" "$1" "$2" "$(winpath "$HOLD_FLAG")"
  wait_for test -f "$HOLD_FLAG.held"
}
release() {
  rm -f "$HOLD_FLAG"
  wait_pid "$HOLD_PID" >/dev/null
}
e2e_at_exit 'rm -f "$HOLD_FLAG"'

ITEM_FIELDS[Alpha]='a.exe;;;0;;0'
ITEM_FIELDS[Beta]='b.exe;-x;;0;;0'
ITEM_FIELDS[Gamma]='a.exe;;;0;;0'

# ---------------------------------------------------------------- a settings file held open at start
lark_setup sess1
settings_file "$(ini)" 24699 0:Alpha:0 0:Beta:0
cp "$(ini)" "$E2E_TMP/before.ini"
hold file "$LARK_WIN\\Larkspan.ini"
lark_start
check_eq "a settings file held open at start: the error names it" \
  "Unable to read $LARK_WIN\\Larkspan.ini." "$(error_box)"
close_error_box
check "the tray icon stays" tray_shown
check_files_eq "the held file is not replaced by the default one" "$E2E_TMP/before.ini" "$(ini)"
# Still held: Settings tries to read it again and says so, then opens on the empty menu.
tray_menu right && menu_choose s menu_closed
check_eq "Settings while it is still held tries again and says so" \
  "Unable to read $LARK_WIN\\Larkspan.ini." "$(error_box)"
close_error_box
FORM=$(drv find TForm1 - --visible)
settings_map
drv click "${C[okButton]}" >/dev/null
check_eq "OK then reports the same error" "Unable to read $LARK_WIN\\Larkspan.ini." "$(error_box)"
close_error_box
check_files_eq "and writes nothing" "$E2E_TMP/before.ini" "$(ini)"
release
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden
settings_open
check_eq "once the holder lets go, Settings shows the real menu" "$(printf '%s\n' 'Alpha [selected]' Beta)" \
  "$(ldrv tree "${C[menuTree]}")"
type_into titleEdit Gamma
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
settings_file "$E2E_TMP/expected.ini" 24699 0:Gamma:0 0:Beta:0
check_files_eq "and OK saves it" "$E2E_TMP/expected.ini" "$(ini)"

# ---------------------------------------------------------------- held open at OK
cp "$(ini)" "$E2E_TMP/before.ini"
settings_open
select_item Beta
type_into titleEdit Delta
hold file "$LARK_WIN\\Larkspan.ini"
drv click "${C[okButton]}" >/dev/null
check_eq "OK while another program holds the file: the error box" \
  "Unable to write to $LARK_WIN\\Larkspan.ini." "$(error_box)"
close_error_box
check "then the window is back" settings_shown
check_eq "with the edits, the selection and the fields as left" "$(printf '%s\n' Gamma 'Delta [selected]' Delta)" \
  "$(ldrv tree "${C[menuTree]}" \; text "${C[titleEdit]}")"
check_files_eq "and the file is unchanged" "$E2E_TMP/before.ini" "$(ini)"
check_eq "with no temporary file beside it" "" "$(temps)"
release
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
ITEM_FIELDS[Delta]=${ITEM_FIELDS[Beta]}
settings_file "$E2E_TMP/expected.ini" 24699 0:Gamma:0 0:Delta:0
check_files_eq "after the holder lets go, OK saves the edits" "$E2E_TMP/expected.ini" "$(ini)"

# A scanner holds a new file for a moment: the holder lets go once the save's temporary file
# is there (the replace has begun and fails while it holds), and the save goes through.
settings_open
select_item Delta
type_into titleEdit Epsilon
hold file "$LARK_WIN\\Larkspan.ini"
drv click "${C[okButton]}" >/dev/null
wait_for eval '[ -n "$(temps)" ]'
held_from=$(e2e_now)
release
e2e_log "the holder let go $(awk -v a="$held_from" -v b="$(e2e_now)" 'BEGIN { printf "%.2f", b - a }') s after the temporary file appeared"
no_error_box() { ! drv find '#32770' Larkspan --visible --timeout 1500 >/dev/null 2>&1; }
check "a file held for the first moment of the replace: no error box" no_error_box
check "and the window closes" wait_for settings_hidden
ITEM_FIELDS[Epsilon]=${ITEM_FIELDS[Beta]}
settings_file "$E2E_TMP/expected.ini" 24699 0:Gamma:0 0:Epsilon:0
check_files_eq "and the save has gone through after the retry" "$E2E_TMP/expected.ini" "$(ini)"
check_eq "with no temporary file left" "" "$(temps)"

# The export runs OK first: when that fails, the window is back and nothing is exported.
cp "$(ini)" "$E2E_TMP/before.ini"
settings_open
type_into titleEdit Exported
hold file "$LARK_WIN\\Larkspan.ini"
drv click "${C[exportButton]}" >/dev/null
check_eq "an export whose OK fails shows the error" "Unable to write to $LARK_WIN\\Larkspan.ini." "$(error_box)"
close_error_box
check "then the window is back, no save dialog" \
  test "$(drv find '#32770' 'Save As' --visible --timeout 1000 >/dev/null 2>&1; echo $?)$(settings_shown; echo $?)" = 10
check_eq "with the edit" Exported "$(ldrv text "${C[titleEdit]}")"
check_files_eq "and the file unchanged" "$E2E_TMP/before.ini" "$(ini)"
release
drv key Escape >/dev/null
wait_for settings_hidden

settings_open
type_into titleEdit Lost
hold file "$LARK_WIN\\Larkspan.ini"
drv click "${C[okButton]}" >/dev/null
error_box >/dev/null
close_error_box
release
drv click "${C[cancelButton]}" >/dev/null
check "Cancel after a failed OK closes the window" wait_for settings_hidden
check_files_eq "and leaves the file as it was" "$E2E_TMP/before.ini" "$(ini)"

# ---------------------------------------------------------------- the shell restarts
TRAY=$(drv find LarkspanTrayWindow -)
ldrv tray-remove "$TRAY" 1 >/dev/null
check "the icon is gone when the shell loses it" wait_for tray_gone
ldrv post "$TRAY" TaskbarCreated >/dev/null
check "the shell's TaskbarCreated brings it back" tray_shown "$E2E_WAIT_MS"

# ---------------------------------------------------------------- version-4 callbacks
# As the shell sends them: wParam the anchor (x, y), lParam the event and the icon's id.
callback() { ldrv post "$TRAY" $((0x8001)) $(($3 << 16 | $2)) $((1 << 16 | $1)) >/dev/null; }
menu_rect() { drv rect "$(drv find '#32768' - --visible)" | cut -d' ' -f1,2; }
settings_rect() { drv rect "$(drv find TForm1 - --visible)"; }
callback $((0x400)) 700 400  # NIN_SELECT
check_eq "NIN_SELECT opens the launcher menu at the anchor" "700 400" "$(menu_rect)"
drv key --menu Escape >/dev/null
wait_for menu_closed
callback $((0x401)) 900 300  # NIN_KEYSELECT: Enter or Space on the focused icon
check_eq "NIN_KEYSELECT opens the launcher menu at the anchor" "900 300" "$(menu_rect)"
drv key --menu Escape >/dev/null
wait_for menu_closed
# Enter on the focused icon may send NIN_KEYSELECT twice: one menu, and none after it.
callback $((0x401)) 900 300
callback $((0x401)) 900 300
menu_open
drv key --menu Escape >/dev/null
wait_for menu_closed
no_menu_for_a_while() { ! drv find '#32768' - --visible --timeout 1500 >/dev/null 2>&1; }
check "a second NIN_KEYSELECT right after the first opens no second menu" no_menu_for_a_while
callback $((0x7B)) 500 600   # WM_CONTEXTMENU: Shift+F10, the menu key or a right click
check_eq "WM_CONTEXTMENU opens the tray menu at the anchor" "500 600" "$(menu_rect)"
drv key --menu s >/dev/null
check "it is the tray menu: s opens the settings" settings_shown "$E2E_WAIT_MS"
drv key Escape >/dev/null
wait_for settings_hidden

# ---------------------------------------------------------------- polite ends
# ends NAME: the process has ended within a second, its icon and hotkey are gone, and a new
# start works.
ends() {
  check "$1: the process ends within a second" wait_pid "$LARK_PID" 1
  check "$1: the icon is gone" tray_gone
  check "$1: the hotkey is free" hotkey_free 24699
  check "$1: a new start works at once" lark_start
  C=()
}
drv close "$TRAY" >/dev/null
ends "WM_CLOSE to the tray window"
no_balloon() { ! ldrv balloon --timeout 2000 >/dev/null 2>&1; }
check "a hotkey that is free: no balloon" no_balloon
drv close "$(drv find TForm1 -)" >/dev/null
ends "WM_CLOSE to the hidden main window"
FORM=$(drv find TForm1 -)
check_eq "WM_QUERYENDSESSION: Larkspan lets the session end" 1 "$(drv send "$FORM" $((0x11)) 0 0)"
drv send "$FORM" $((0x16)) 1 0 >/dev/null  # WM_ENDSESSION
ends "the session's end"

# ---------------------------------------------------------------- a hotkey another program holds
lark_exit
# The key names are the system's, as the hotkey field shows them: Wine calls Ctrl "Control".
TAKEN="The hotkey Control + Shift + F12 is used by another program. Choose another one in the settings."
hold hotkey 24699
lark_start
C=()
check_eq "at start a balloon of the tray icon names the hotkey another program holds" "$TAKEN" \
  "$(ldrv balloon)"
settings_open
drv click "${C[okButton]}" >/dev/null
check_eq "after OK a warning names it too" "$TAKEN" "$(error_box)"
close_error_box
check_files_eq "the settings are saved all the same" "$E2E_TMP/expected.ini" "$(ini)"
release
lark_exit
