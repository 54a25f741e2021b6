# Larkspan's settings window as a user meets it: opened from the tray, its controls where the
# layout puts them, the field panel per item kind, typing and OK writing the settings file,
# Cancel and Esc dropping the edits, the hotkey off while the window is open, the autostart
# value, the icon index's error box and a save that cannot be written.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

SEPARATOR=--------------------
ITEM_FIELDS=(
  ['&Tools']=';;;0;;0'
  ['&Notepad']='notepad.exe;|%usb%\notes.txt|;%usb%\;0;;0'
  ['&Registry']='regedit.exe;;;1;;0'
  ['&Games']='%usb%\games\run.exe;-f;%usb%\games;2;%usb%\games\run.exe;3'
  ['&Web']='http://example.org;;;0;;5'
)
STORED=('0:&Tools:2' '1:&Notepad:0' '1:&Registry:0' "0:$SEPARATOR:1" '0:&Games:0' '0:&Web:0')

lark_setup set1
settings_file "$LARK_DIR/Larkspan.ini" 24699 "${STORED[@]}"
cp "$LARK_DIR/Larkspan.ini" "$E2E_TMP/stored.ini"
lark_start
autostart_delete
declare -F e2e_at_exit >/dev/null && e2e_at_exit autostart_delete

# The launcher menu does not open within a second and a half.
no_menu() { ! menu_open 1500; }
hotkey_opens_menu() {
  xdotool key ctrl+shift+F12
  menu_open || return 1
  drv key --menu Escape >/dev/null
  wait_for menu_closed
}
ini_unchanged() { cmp -s "$E2E_TMP/stored.ini" "$LARK_DIR/Larkspan.ini"; }

# ---------------------------------------------------------------- opening
check "\"&Settings\" opens the settings window" settings_open
caption=$(drv text "$FORM")
check "the caption is \"Settings - $LARK_HINT - \" and a notice" test "${caption#"Settings - $LARK_HINT - "}" != "$caption" -a -n "${caption#"Settings - $LARK_HINT - "}"
read -r cw ch <<<"$SETTINGS_CLIENT"
check_eq "the client area is $cw x $ch" "0 0 $cw $ch" "$(drv rect "$FORM" --client)"
read -r -a wr <<<"$(drv rect "$FORM")"
check_eq "the window is centred on the screen" "$(( (1920 - wr[2]) / 2 )) $(( (1080 - wr[3]) / 2 ))" "${wr[0]} ${wr[1]}"
check_eq "the window's controls have their class, text and rectangle" "" "$(layout_mismatches window)"
check_eq "the panel's controls have their class, text and rectangle" "" "$(layout_mismatches panel)"
check_eq "the tree opens collapsed with the first item selected" \
  "$(printf '%s\n' '&Tools [selected]' '  &Notepad' '  &Registry' "$SEPARATOR" '&Games' '&Web')" \
  "$(ldrv tree "${C[menuTree]}")"
check_eq "the tree has the keyboard focus" "${C[menuTree]}" "$(ldrv focused "$FORM")"
check_eq "the drop-down boxes hold their entries" \
  "Program/Command|Separator (line)|Submenu|Normal|Maximized|Minimized" \
  "$(ldrv combo "${C[kindCombo]}" \; combo "${C[windowCombo]}" | paste -sd'|')"
check_eq "the hotkey field shows the stored hotkey, the autostart box is clear" "24699 0" \
  "$(ldrv hotkey "${C[hotKeyField]}" \; checked "${C[autostartCheck]}" | paste -sd' ')"

# Per kind: the panel's values, which text fields are read-only, which fields are grey.
check_eq "a submenu: kind and title shown" "Submenu|&Tools" \
  "$(ldrv combosel "${C[kindCombo]}" \; text "${C[titleEdit]}" | paste -sd'|')"
check_eq "a submenu: command, parameters and directory are read-only" "0 1 1 1 0 0" "$(readonly_states)"
check_looks "a submenu: the kind box, command, parameters, directory and window mode are grey" \
  "G W G G G W W G" "${PANEL_FIELDS[@]}"

ldrv tree-select "${C[menuTree]}" '&Tools/&Notepad' >/dev/null
check_eq "a program: every field shows the item" \
  "$(lines Program/Command '&Notepad' notepad.exe '|%usb%\\notes.txt|' '%usb%\\' '' 0 Normal)" \
  "$(ldrv combosel "${C[kindCombo]}" \; text "${C[titleEdit]}" \; text "${C[commandEdit]}" \; text "${C[parametersEdit]}" \
    \; text "${C[directoryEdit]}" \; text "${C[iconFileEdit]}" \; text "${C[iconIndexEdit]}" \; combosel "${C[windowCombo]}")"
check_eq "a program: every text field is editable" "0 0 0 0 0 0" "$(readonly_states)"
check_looks "a program: every field is white" "W W W W W W W W" "${PANEL_FIELDS[@]}"
# The README's picture: a small menu, a program item selected.
read -r -a wr <<<"$(drv rect "$FORM")"
import -display "$DISPLAY" -window root -crop "${wr[2]}x${wr[3]}+${wr[0]}+${wr[1]}" +repage -strip \
  "png:$E2E_ARTIFACTS/settings-window.png" 2>/dev/null
[ "${E2E_UPDATE_DOCS:-0}" = 1 ] && mkdir -p "$E2E_ROOT/docs" &&
  cp "$E2E_ARTIFACTS/settings-window.png" "$E2E_ROOT/docs/settings-window.png"

ldrv tree-select "${C[menuTree]}" "$SEPARATOR" >/dev/null
check_eq "a separator: every text field is read-only" "1 1 1 1 1 1" "$(readonly_states)"
check_looks "a separator: all but the kind box are grey" "W G G G G G G G" "${PANEL_FIELDS[@]}"

tab_order=(hotKeyField kindCombo titleEdit commandEdit parametersEdit directoryEdit iconFileEdit iconIndexEdit windowCombo okButton cancelButton autostartCheck
  exportButton importButton menuTree)
chain=(focus "${C[menuTree]}")
want=
for n in "${tab_order[@]}"; do
  chain+=(\; key Tab \; focused "$FORM" --expect "${C[$n]}")
  want+="$n "
done
got=
for h in $(ldrv "${chain[@]}" 2>/dev/null); do
  for n in "${!C[@]}"; do [ "${C[$n]}" = "$h" ] && got+="$n "; done
done
check_eq "Tab goes tree, hotkey, panel fields, OK, Cancel, box, Export, Import" "$want" "$got"

# "&Settings" again while the window is open: no new reading of the autostart value, no new
# selection.
w64 reg add "$RUN_KEY" /v Larkspan /d elsewhere /f >/dev/null 2>&1
tray_menu right && menu_choose s menu_closed
wait_for menu_closed
check_eq "\"&Settings\" while the window is open keeps the selection and the box" "$SEPARATOR|0" \
  "$(ldrv tree-selected "${C[menuTree]}" \; checked "${C[autostartCheck]}" | paste -sd'|')"
autostart_delete

ldrv focus "${C[menuTree]}" >/dev/null
xdotool key ctrl+shift+F12
check "the hotkey opens no menu while the window is open" no_menu
check "the hotkey is given up while the window is open" hotkey_free 24699

# ---------------------------------------------------------------- Cancel
ldrv tree-select "${C[menuTree]}" '&Games' >/dev/null
type_into titleEdit 'Changed'
type_into commandEdit 'other.exe'
ldrv choose "${C[windowCombo]}" Normal >/dev/null
ldrv clickat "${C[hotKeyField]}" \; focused "$FORM" --expect "${C[hotKeyField]}" \; key ctrl+shift+F11 >/dev/null
check_eq "the edits show in the tree and the hotkey field" "&Tools(&Notepad,&Registry),$SEPARATOR,Changed,&Web|24698" \
  "$(ldrv tree "${C[menuTree]}" --shape \; hotkey "${C[hotKeyField]}" --expect 24698 | paste -sd'|')"
drv click "${C[cancelButton]}" >/dev/null
check "Cancel hides the window" wait_for settings_hidden
check "Cancel leaves the settings file byte for byte" ini_unchanged
check "after Cancel the hotkey is registered again" hotkey_taken 24699
check "after Cancel the hotkey opens the launcher menu" hotkey_opens_menu

settings_open
ldrv tree-select "${C[menuTree]}" '&Games' >/dev/null
check_eq "the next opening shows the stored menu, item and hotkey" \
  "$(lines "&Tools(&Notepad,&Registry),$SEPARATOR,&Games,&Web" '&Games' '%usb%\\games\\run.exe' Minimized 24699)" \
  "$(ldrv tree "${C[menuTree]}" --shape \; text "${C[titleEdit]}" \; text "${C[commandEdit]}" \
    \; combosel "${C[windowCombo]}" \; hotkey "${C[hotKeyField]}")"

# The kind box: a leaf stays a program, an item with children stays a submenu.
ldrv tree-select "${C[menuTree]}" '&Web' \; choose "${C[kindCombo]}" Submenu >/dev/null
check_eq "Submenu chosen for a leaf returns to Program/Command" "Program/Command|0 0 0 0 0 0" \
  "$(ldrv combosel "${C[kindCombo]}" --expect Program/Command | paste -sd'|')|$(readonly_states)"
ldrv tree-select "${C[menuTree]}" '&Tools' \; choose "${C[kindCombo]}" 'Separator (line)' >/dev/null
check_eq "Separator chosen for a submenu keeps Submenu, the title turns to 20 hyphens" "Submenu|$SEPARATOR" \
  "$(ldrv combosel "${C[kindCombo]}" --expect Submenu \; text "${C[titleEdit]}" | paste -sd'|')"
ldrv tree-select "${C[menuTree]}" "$SEPARATOR/&Registry" \; choose "${C[kindCombo]}" 'Separator (line)' >/dev/null
check_eq "Separator chosen for a program: 20 hyphens, every field read-only" "$SEPARATOR|1 1 1 1 1 1" \
  "$(ldrv text "${C[titleEdit]}" --expect "$SEPARATOR")|$(readonly_states --expect '1 1 1 1 1 1')"

ldrv tree-select "${C[menuTree]}" '&Web' >/dev/null
type_into titleEdit 'Esc test'
ldrv key Escape >/dev/null
check "Esc in a text field runs Cancel" wait_for settings_hidden
check "after Esc the settings file is byte for byte the same" ini_unchanged

# A dropped list takes Esc and Enter itself, as everywhere in Windows; Cancel and OK wait.
dropped() { drv send "${C[windowCombo]}" $((0x157)); }  # CB_GETDROPPEDSTATE
# Under load a click just after the list closed has now and then left it closed (about one run
# in ten under Wine 8): then one more click.
drop_window_list() {
  ldrv clickat "${C[windowCombo]}" >/dev/null && wait_until 3 eval '[ "$(dropped)" = 1 ]' && return 0
  ldrv clickat "${C[windowCombo]}" >/dev/null && wait_for eval '[ "$(dropped)" = 1 ]'
}
settings_open
ldrv tree-select "${C[menuTree]}" '&Games' >/dev/null
type_into titleEdit 'Kept'
if drop_window_list; then
  ldrv key Down Return >/dev/null
  wait_for eval '[ "$(dropped)" = 0 ]'
  check_eq "Enter with the window-mode list dropped chooses in the list; the window stays with the edit" \
    "0|0|Kept" "$(settings_shown; echo $?)|$(dropped)|$(ldrv text "${C[titleEdit]}")"
else
  e2e_fail "a click drops the window-mode list" "not dropped"
fi
if drop_window_list; then
  ldrv key Escape >/dev/null
  wait_for eval '[ "$(dropped)" = 0 ]'
  check_eq "Esc with the window-mode list dropped closes the list; the window stays with the edit" \
    "0|0|Kept" "$(settings_shown; echo $?)|$(dropped)|$(ldrv text "${C[titleEdit]}")"
else
  e2e_fail "a click drops the window-mode list again" "not dropped"
fi
ldrv key Escape >/dev/null
check "a second Esc runs Cancel" wait_for settings_hidden
check "and the settings file is byte for byte the same" ini_unchanged

# ---------------------------------------------------------------- typing and OK
settings_open
ldrv tree-select "${C[menuTree]}" '&Games' >/dev/null
type_into titleEdit 'Ga&mes'
type_into commandEdit '%usb%\games\play.exe'
type_into parametersEdit '-w |%usb%\save 1|'
type_into directoryEdit '%usb%\games\bin'
type_into iconFileEdit '%usb%\games\play.ico'
type_into iconIndexEdit '300'
check_eq "icon index 300 is stored as 44 and shown so" 44 "$(ldrv text "${C[iconIndexEdit]}" --expect 44)"
ldrv choose "${C[windowCombo]}" Maximized >/dev/null

ldrv tree-select "${C[menuTree]}" '&Web' >/dev/null
ldrv clickat "${C[iconIndexEdit]}" \; focused "$FORM" --expect "${C[iconIndexEdit]}" \; key End shift+Home Delete >/dev/null
check_eq "an emptied icon index shows the error box" "'' is not a valid integer value." "$(error_box)"
close_error_box
check_eq "after the error the field keeps the text as typed" "" "$(ldrv text "${C[iconIndexEdit]}")"
# Typing on after the box must reach the window again.
check_eq "after the error box the settings window has the focus back in the field" "${C[iconIndexEdit]}" \
  "$(ldrv focused "$FORM" --expect "${C[iconIndexEdit]}" 2>/dev/null)"

ldrv tree-select "${C[menuTree]}" '&Tools/&Registry' \; choose "${C[kindCombo]}" 'Separator (line)' >/dev/null
ldrv clickat "${C[hotKeyField]}" \; focused "$FORM" --expect "${C[hotKeyField]}" \; key ctrl+shift+F11 \
  \; hotkey "${C[hotKeyField]}" --expect 24698 >/dev/null
ldrv tree-select "${C[menuTree]}" 'Ga&mes' >/dev/null
ldrv clickat "${C[parametersEdit]}" \; focused "$FORM" --expect "${C[parametersEdit]}" \; key Return >/dev/null
check "Enter in a text field runs OK" wait_for settings_hidden
ITEM_FIELDS['Ga&mes']='%usb%\games\play.exe;-w |%usb%\save 1|;%usb%\games\bin;1;%usb%\games\play.ico;44'
settings_file "$E2E_TMP/typed.ini" 24698 '0:&Tools:2' '1:&Notepad:0' "1:$SEPARATOR:1" "0:$SEPARATOR:1" \
  '0:Ga&mes:0' '0:&Web:0'
wait_for cmp -s "$E2E_TMP/typed.ini" "$LARK_DIR/Larkspan.ini"
check_files_eq "OK writes the typed fields, the new kind, the kept icon index and the hotkey" \
  "$E2E_TMP/typed.ini" "$LARK_DIR/Larkspan.ini"
check "after OK the new hotkey is registered" hotkey_taken 24698
new_hotkey_opens_menu() {
  xdotool key ctrl+shift+F11
  menu_open || return 1
  drv key --menu Escape >/dev/null
  wait_for menu_closed
}
check "after OK the new hotkey opens the launcher menu" new_hotkey_opens_menu
check "after OK the old hotkey is free" hotkey_free 24699
cp "$LARK_DIR/Larkspan.ini" "$E2E_TMP/stored.ini"

# ---------------------------------------------------------------- autostart
settings_open
ldrv clickat "${C[autostartCheck]}" \; checked "${C[autostartCheck]}" --expect 1 \; clickat "${C[hotKeyField]}" \
  \; focused "$FORM" --expect "${C[hotKeyField]}" \; key Return >/dev/null
check "Enter in the hotkey field runs OK" wait_for settings_hidden
check_eq "OK with the box turned on writes the quoted path under Run" "\"$LARK_WIN\\Larkspan.exe\"" \
  "$(autostart_value)"
check "OK with only the box changed rewrites the same settings file" ini_unchanged

settings_open
check_eq "the next opening shows the box checked" 1 "$(ldrv checked "${C[autostartCheck]}")"
ldrv clickat "${C[autostartCheck]}" \; checked "${C[autostartCheck]}" --expect 0 >/dev/null
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden
check_eq "Cancel with the box turned off leaves the value" "\"$LARK_WIN\\Larkspan.exe\"" "$(autostart_value)"

settings_open
ldrv clickat "${C[autostartCheck]}" \; checked "${C[autostartCheck]}" --expect 0 >/dev/null
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_eq "OK with the box turned off removes the value" "" "$(autostart_value)"

w64 reg add "$RUN_KEY" /v Larkspan /d 'D:\old place\Larkspan.exe' /f >/dev/null 2>&1
settings_open
check_eq "a value written elsewhere shows the box checked" 1 "$(ldrv checked "${C[autostartCheck]}")"
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_eq "OK with the box as it was leaves the value untouched" 'D:\old place\Larkspan.exe' "$(autostart_value)"
autostart_delete

# ---------------------------------------------------------------- minimized to the tray
settings_open
type_into titleEdit 'Kept'
drv show "$FORM" min >/dev/null
check "minimizing hides the window" wait_for settings_hidden
check "the hotkey stays given up while minimized" hotkey_free 24698
settings_open
check_eq "the next opening shows the edits kept, the tree collapsed, the first item selected" \
  "$(lines 'Kept [selected]' '  &Notepad' "  $SEPARATOR" "$SEPARATOR" 'Ga&mes' '&Web' Kept)" \
  "$(ldrv tree "${C[menuTree]}" \; text "${C[titleEdit]}")"
ldrv key Escape >/dev/null
wait_for settings_hidden
check "Esc then drops them" ini_unchanged

# ---------------------------------------------------------------- a save that fails
if unreplaceable "$LARK_DIR/Larkspan.ini"; then
  settings_open
  type_into titleEdit 'Kept edit'
  drv click "${C[okButton]}" >/dev/null
  check_eq "a failed save shows \"Unable to write to\" and the path" "Unable to write to $LARK_WIN\\Larkspan.ini." \
    "$(error_box)"
  close_error_box
  check "after a failed save the window is back" settings_shown
  check_eq "with the edit in its field" 'Kept edit' "$(ldrv text "${C[titleEdit]}")"
  check "after a failed save the settings file is byte for byte the old one" ini_unchanged
  check_eq "after a failed save no temporary file is left beside it" "" \
    "$(cd "$LARK_DIR" && ls -d Larkspan.ini.*.tmp 2>/dev/null)"
  check "the hotkey stays given up while the window is back" hotkey_free 24698
  replaceable "$LARK_DIR/Larkspan.ini"
  drv key Escape >/dev/null
  wait_for settings_hidden
  check "Cancel then drops the edit" ini_unchanged
  check "and registers the hotkey again" hotkey_taken 24698
fi

lark_exit
autostart_delete
