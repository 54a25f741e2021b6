# Larkspan's path fields in the settings window: the icon picker on a file of five icons and on
# files without icons, the "usb" buttons, the browse buttons with the open dialog and the folder
# browser driven from outside, and what OK then saves.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"
ICONS_EXE=$E2E_BUILD_DIR/tests/e2e/icons/e2e_icons.exe
# The icon picker is a passing window: closed with the dialogs when a wait ran out.
E2E_PASSING_CLASSES=TForm2
DIE_ICONS=$E2E_ROOT/tests/e2e/icons

DICE_CMD='%usb%\lark\tools\e2e_icons.exe'

# Larkspan in C:\lark\app, the five-icon file in C:\lark\tools and C:\lark\app\icons, all made
# before Larkspan starts: Wine's folder browser may not preselect a folder made meanwhile.
LARK_ROOT=$WINEPREFIX/drive_c/lark
LARK_DIR=$LARK_ROOT/app
LARK_WIN='C:\lark\app'
rm -rf "$LARK_ROOT"
mkdir -p "$LARK_DIR/icons" "$LARK_ROOT/tools"
cp "$LARK_EXE" "$LARK_DIR/"
cp "$ICONS_EXE" "$LARK_ROOT/tools/"
cp "$ICONS_EXE" "$LARK_DIR/icons/"
INI=$LARK_DIR/Larkspan.ini

crlf_lines() { printf '%s\r\n' "$@"; }

# The second item is never touched: the saved file must keep it byte for byte.
OTHER_ITEM=('[1]' 'Tit=Other' 'Art=0' 'Prg=D:\other\o.exe' 'Par=/x' 'Dir=D:\other' 'Win=1' 'Ico=o.ico' 'Idx=7')
crlf_lines '[Dat]' 'Key=0' 'Cnt=2' '[0]' 'Tit=Dice' 'Art=0' "Prg=$DICE_CMD" 'Par=-q' 'Dir=' 'Win=0' \
  'Ico=' 'Idx=2' "${OTHER_ITEM[@]}" >"$INI"
cp "$INI" "$E2E_TMP/paths-before.ini"

# ---------------------------------------------------------------- helpers

# Ends Larkspan through its tray menu, or ends its process when that does not work.
lark_end() {
  lark_exit && return
  drv kill "$(drv find TForm1 - --timeout 0)" >/dev/null 2>&1
  wait_pid "$LARK_PID" >/dev/null
}

# field NAME: a field's text as it is (the driver escapes backslashes).
field() { printf '%b' "$(drv text "${C[$1]}")"; }
field_is() { [ "$(field "$1")" = "$2" ]; }

# set_fields NAME TEXT [NAME TEXT]...: WM_SETTEXT, as typing the whole text would; one driver start.
set_fields() {
  local args=()
  while [ $# -ge 2 ]; do
    [ ${#args[@]} -gt 0 ] && args+=(';')
    args+=(settext "${C[$1]}" "$2")
    shift 2
  done
  drv "${args[@]}" >/dev/null
}

no_picker() { [ -z "$(drv windows TForm2 -)" ]; }

# Message box "Larkspan": its text in BOX_TEXT, then OK on it.
box_text_and_ok() {
  BOX_TEXT=$(error_box) || return 1
  close_error_box
}

# ---- the icon picker: PICK is its window, PLIST its icon list.
# The picker shown is what counts, whatever the click's own status.
picker_open() {
  drv click "${C[iconPickButton]}" >/dev/null
  PICK=$(drv find TForm2 - --visible) || { PICK=; return 1; }
  PLIST=$(drv child "$PICK" ListBox)
}

lb_count() { drv send "$PLIST" 0x18B; }    # LB_GETCOUNT
lb_sel() { drv send "$PLIST" 0x188; }      # LB_GETCURSEL

# A picker a check left open is closed, so that the next step starts from the settings window.
picker_cleanup() {
  [ -n "$PICK" ] || return 0
  if ! drv wait-gone "$PICK" --timeout 0 >/dev/null 2>&1; then
    drv close "$PICK" \; wait-gone "$PICK" >/dev/null 2>&1
  fi
  PICK=
}

# Under load a key sent to a picker that has just opened has been seen to go astray (once in
# several runs); while the picker is modal a stray key does nothing, so a key that had no effect
# is sent once more, and said so.
sel_is() { [ "$(lb_sel)" = "$1" ]; }

# picker_move KEY WANT: KEY into the picker until item WANT is selected.
picker_move() {
  local try
  for try in 1 2 3; do
    drv foreground "$PICK" \; key "$1" >/dev/null
    wait_until 10 sel_is "$2" && return 0
    e2e_log "larkspan_paths: $1 did not move the picker's selection to $2 (try $try)"
  done
  return 1
}

# picker_close KEY: KEY into the picker; it must be gone afterwards. The second try needs the
# picker still there: the foreground command fails on a window that has gone.
picker_close() {
  drv foreground "$PICK" \; key "$1" \; wait-gone "$PICK" >/dev/null && return 0
  e2e_log "larkspan_paths: $1 did not close the picker, once more"
  drv foreground "$PICK" \; key "$1" \; wait-gone "$PICK" >/dev/null
}

# The list's geometry: LB_X LB_Y its client origin on the screen, LB_ITEM the square item size,
# LB_ROWS the items in one column (they fill a column downwards, then the next to the right).
list_geometry() {
  local out
  mapfile -t out < <(drv rect "$PLIST" \; rect "$PLIST" --client \; send "$PLIST" 0x1A1)
  local x y w h cw ch b
  read -r x y w h <<<"${out[0]}"
  read -r _ _ cw ch <<<"${out[1]}"
  LB_ITEM=${out[2]}
  b=$(( (w - cw) / 2 ))
  LB_X=$((x + b)) LB_Y=$((y + b))
  LB_ROWS=$((ch / LB_ITEM))
}

# item_centre N: screen point of item N's centre.
item_centre() {
  echo $((LB_X + ($1 / LB_ROWS) * LB_ITEM + LB_ITEM / 2)) $((LB_Y + ($1 % LB_ROWS) * LB_ITEM + LB_ITEM / 2))
}

pixel_fx='%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]'

# die_colour N: the body colour of die N in its 32-pixel icon, 11 pixels above its centre.
die_colour() {
  local ico=$DIE_ICONS/die$1.ico frame
  frame=$(identify -format '%w\n' "$ico" | awk '$1 == 32 { print NR - 1; exit }')
  convert "${ico}[$frame]" -crop 1x1+16+5 -format "$pixel_fx" info:
}
EXPECTED_COLOURS=$(for n in 1 2 3 4 5; do die_colour "$n"; printf ' '; done)

# The colours the picker shows at the same spot of each of its five items.
shown_colours() {
  local shot=$E2E_TMP/picker.png i pt
  import -display "$DISPLAY" -window root "png:$shot" 2>/dev/null || return 1
  for i in 0 1 2 3 4; do
    pt=$(item_centre "$i")
    convert "$shot" -crop "1x1+${pt% *}+$((${pt#* } - 11))" -format "$pixel_fx" info:
    printf ' '
  done
}
shows_die_colours() { [ "$(shown_colours)" = "$EXPECTED_COLOURS" ]; }

# click_close_box: a left click on the picker's close box, from its frame and caption sizes.
click_close_box() {
  local out x y w h cw ch b cap
  mapfile -t out < <(drv rect "$PICK" \; rect "$PICK" --client)
  read -r x y w h <<<"${out[0]}"
  read -r _ _ cw ch <<<"${out[1]}"
  b=$(( (w - cw) / 2 ))
  cap=$((h - ch - 2 * b))
  xdotool mousemove $((x + w - b - cap / 2 - 2)) $((y + b + cap / 2)) click 1
}

# ---- the open dialog and the folder browser: DLG is the dialog, DLG_KIDS its controls.
dialog_open() {  # dialog_open BUTTON TITLE
  drv click "${C[$1]}" >/dev/null
  DLG=$(drv find '#32770' "$2" --visible) || { DLG=; return 1; }
  DLG_KIDS=$(drv children "$DLG")
}

# dlg_ctl CLASS ID [COLUMN]: a control of the dialog (its handle, or the given column: 4 text).
dlg_ctl() {
  awk -F'\t' -v c="$1" -v i="id=$2" -v col="${3:-1}" '$2 == c && $3 == i { print $col; exit }' <<<"$DLG_KIDS"
}

look_in_is() { DLG_KIDS=$(drv children "$DLG"); [ "$(dlg_ctl ComboBox 1137 4)" = "$1" ]; }

# dialog_press ID: presses the dialog's button (1 Open or OK, 2 Cancel); the dialog must go.
dialog_press() {
  drv click "$(dlg_ctl Button "$1")" \; wait-gone "$DLG" >/dev/null
}

# A dialog a check left open is cancelled.
dialog_cleanup() {
  [ -n "$DLG" ] || return 0
  if ! drv wait-gone "$DLG" --timeout 0 >/dev/null 2>&1; then
    drv close "$DLG" \; wait-gone "$DLG" >/dev/null 2>&1
  fi
  DLG=
}

# open_choose NAME: types NAME into the open dialog's name box and presses Open.
# A dialog still settling in (slow under load) may clear the name box again, and Open then
# stays: the name is set again (three times at most).
dialog_gone() { drv wait-gone "$DLG" --timeout 0 >/dev/null 2>&1; }
name_box_is() { [ "$(drv text "$1" 2>/dev/null)" = "$2" ]; }
gone_or_name_lost() { dialog_gone || ! name_box_is "$@"; }
open_choose() {
  local edit try
  edit=$(dlg_ctl Edit 1148)
  [ -n "$edit" ] || return 1
  for try in 1 2 3; do
    drv settext "$edit" "$1" >/dev/null
    wait_for name_box_is "$edit" "$1" || continue
    drv click "$(dlg_ctl Button 1)" >/dev/null
    wait_for gone_or_name_lost "$edit" "$1"
    dialog_gone && return 0
    e2e_log "larkspan_paths: the open dialog lost the name $1 (try $try)"
  done
  return 1
}

# ---------------------------------------------------------------- the settings window
# Started from $E2E_TMP (on Z:): a path taken relative to the current folder finds nothing.
LARK_PID=
lark_start
FORM=
settings_ready() { settings_open && [ -n "${C[iconPickButton]}" ]; }
if ! check "the tray menu's Settings opens the settings window" settings_ready; then
  lark_end
  exit 0
fi
check_eq "the first item's command shows" "$DICE_CMD" "$(field commandEdit)"

# ---------------------------------------------------------------- the picker on five icons
# The icon field is empty, so the command's file (%usb% on Larkspan's drive C:) is listed.
PICK=
if check "... opens the picker" picker_open; then
  check_eq "the picker is captioned Select Icon and owned by the settings window" \
    "TForm2|Select Icon|owner=$FORM" "$(drv windows TForm2 - | awk -F'\t' '{ print $2 "|" $3 "|" $6 }')"
  read -r px py pw ph <<<"$(drv rect "$PICK")"
  check "the picker is centred on the screen" \
    test $(( (px * 2 + pw - 1920) ** 2 <= 4 && (py * 2 + ph - 1080) ** 2 <= 4 )) = 1
  check_eq "the picker is fitted to its icon list of 373 by 210" "0 0 373 210|0 0 373 210" \
    "$(drv rect "$PICK" --client)|$(drv children "$PICK" | awk -F'\t' '$2 == "ListBox" { print $5 }')"
  check_eq "it lists as many icons as the file holds" 5 "$(lb_count)"
  check_eq "it opens with the field's index 2 selected" 2 "$(lb_sel)"
  list_geometry
  if wait_for shows_die_colours; then
    e2e_pass "item i shows the file's icon i, in the file's order"
  else
    e2e_fail "item i shows the file's icon i, in the file's order" \
      "expected [$EXPECTED_COLOURS], got [$(shown_colours)]"
  fi
  check "Enter closes the picker" picker_close Return
  check_eq "Enter writes the selected index" 2 "$(field iconIndexEdit)"
fi
picker_cleanup

if picker_open; then
  picker_move Up 1
  click_close_box
  check "the close box closes the picker" drv wait-gone "$PICK"
  check_eq "the close box writes the index moved to" 1 "$(field iconIndexEdit)"
else
  e2e_fail "the picker opens for the close box" "no TForm2"
fi
picker_cleanup

if picker_open; then
  check_eq "the picker opens at index 1 now" 1 "$(lb_sel)"
  check "Esc closes the picker" picker_close Escape
  check_eq "Esc writes 0, the first icon" 0 "$(field iconIndexEdit)"
  check "after Esc the settings window stays open" settings_shown
else
  e2e_fail "the picker opens for Esc" "no TForm2"
fi
picker_cleanup

if picker_open; then
  list_geometry
  pt=$(item_centre 3)
  xdotool mousemove "${pt% *}" "${pt#* }" click --repeat 2 --delay 80 1
  check "a double click closes the picker" drv wait-gone "$PICK"
  check_eq "a double click writes the clicked icon's index" 3 "$(field iconIndexEdit)"
else
  e2e_fail "the picker opens for a double click" "no TForm2"
fi
picker_cleanup

# ---------------------------------------------------------------- which file the picker lists
# icon file | icons | list | key:item moved to first | how closed | field afterwards. Relative
# names are taken from Larkspan's folder; Esc on a list without icons selects nothing: -1.
while IFS='|' read -r ico count state move how after <&3; do
  set_fields iconFileEdit "$ico"
  if ! picker_open; then
    e2e_fail "icon file $ico: the picker opens" "no TForm2"
    continue
  fi
  check_eq "icon file $ico: the picker lists $count icons, the list $state" "$count $state" \
    "$(lb_count) $(drv children "$PICK" | awk -F'\t' '$2 == "ListBox" { print $NF }')"
  [ "$move" = - ] || picker_move "${move%:*}" "${move#*:}"
  case $how in
    close-box) click_close_box; drv wait-gone "$PICK" >/dev/null ;;
    *) picker_close "$how" ;;
  esac
  check_eq "icon file $ico: closed with $how, the field shows $after" "$after" "$(field iconIndexEdit)"
  picker_cleanup
done 3<<'EOF'
icons\e2e_icons.exe|5|enabled|End:4|Return|4
%USB%\lark\tools\e2e_icons.exe|5|enabled|-|Escape|0
Larkspan.ini|0|enabled|-|close-box|255
missing.ico|0|disabled|-|Escape|255
EOF

# ---------------------------------------------------------------- no picker
# "7 " fails in the field's own change handler first; that box holds the WM_SETTEXT until OK.
drv settext "${C[iconIndexEdit]}" "7 " >/dev/null &
settext_pid=$!
box_text_and_ok
wait "$settext_pid"
drv click "${C[iconPickButton]}" >/dev/null
if box_text_and_ok; then
  check_eq "... with the index '7 ' shows the conversion error" "'7 ' is not a valid integer value." "$BOX_TEXT"
else
  e2e_fail "... with the index '7 ' shows the conversion error" "no message box"
fi
check "the conversion error stops the picker" no_picker
check_eq "the index field keeps '7 '" "7 " "$(field iconIndexEdit)"

set_fields commandEdit "" iconFileEdit "" iconIndexEdit 4
drv click "${C[iconPickButton]}" >/dev/null
check "no icon file and no command: ... writes 0" wait_for field_is iconIndexEdit 0
check "no icon file and no command: no picker opens" no_picker

# ---------------------------------------------------------------- the open dialog
# Its initial folder comes from the field; its file name stays from its previous use.
DLG=
set_fields commandEdit "$DICE_CMD"
if check "the command's browse button opens the open dialog, titled Open" dialog_open commandBrowseButton Open; then
  wait_for look_in_is tools
  check_eq "it opens in the command's folder, %usb% expanded" tools "$(dlg_ctl ComboBox 1137 4)"
  check_eq "its name box starts empty" "" "$(dlg_ctl Edit 1148 4)"
  check_eq "it has no file types (no filter)" 0 "$(drv send "$(dlg_ctl ComboBox 1136)" 0x146)"
  check "a name typed and Open close it" open_choose e2e_icons.exe
  check_eq "the command field gets the full path, without %usb%" 'C:\lark\tools\e2e_icons.exe' "$(field commandEdit)"
fi
dialog_cleanup

set_fields iconFileEdit 'C:\windows\system32\shell32.dll'
if check "the icon file's browse button opens the open dialog" dialog_open iconFileBrowseButton Open; then
  wait_for look_in_is system32
  check_eq "it opens in the icon file's folder" system32 "$(dlg_ctl ComboBox 1137 4)"
  check_eq "its name box shows the file chosen last time" e2e_icons.exe "$(dlg_ctl Edit 1148 4)"
  check "Cancel closes it" dialog_press 2
  check_eq "Cancel leaves the icon field alone" 'C:\windows\system32\shell32.dll' "$(field iconFileEdit)"
fi
dialog_cleanup

set_fields iconFileEdit ""
if dialog_open iconFileBrowseButton Open; then
  wait_for look_in_is system32
  check_eq "with an empty field it opens where it opened last time" system32 "$(dlg_ctl ComboBox 1137 4)"
  open_choose shell32.dll
  check_eq "the icon field gets the chosen file" 'C:\windows\system32\shell32.dll' "$(field iconFileEdit)"
else
  e2e_fail "the open dialog opens for an empty icon field" "no dialog"
fi
dialog_cleanup

# ---------------------------------------------------------------- "usb" buttons
# A quoted command begins with "|": its second character is no ":".
set_fields commandEdit '|C:\lark\tools\e2e_icons.exe|'
drv click "${C[commandDriveButton]}" --sync >/dev/null
check_eq "usb leaves a quoted command alone" '|C:\lark\tools\e2e_icons.exe|' "$(field commandEdit)"
set_fields commandEdit 'C:\lark\tools\e2e_icons.exe'
drv click "${C[commandDriveButton]}" --sync \; click "${C[iconFileDriveButton]}" --sync >/dev/null
check_eq "usb beside the command turns C: into %usb%" "$DICE_CMD" "$(field commandEdit)"
check_eq "usb beside the icon file turns C: into %usb%" '%usb%\windows\system32\shell32.dll' "$(field iconFileEdit)"

# The picker on the icon file with %usb%: a file with many icons scrolls sideways.
set_fields iconIndexEdit 3
if picker_open; then
  n=$(lb_count)
  check "shell32.dll through %usb%: many icons listed" test "${n:-0}" -gt 20
  check "the list scrolls sideways (horizontal scroll bar shown)" \
    test $(( $(drv children "$PICK" | awk -F'\t' '$2 == "ListBox" { print substr($6, 7) }') & 0x00100000 )) -ne 0
  check_eq "it opens at index 3" 3 "$(lb_sel)"
  picker_move Down 4
  picker_close Return
  check_eq "Down and Enter write 4" 4 "$(field iconIndexEdit)"
else
  e2e_fail "the picker opens on shell32.dll" "no TForm2"
fi
picker_cleanup

# ---------------------------------------------------------------- the folder browser
# Preset from the command's folder part, never from the working-directory field.
TVM_GETNEXTITEM=0x110A TVGN_CARET=9
set_fields commandEdit 'C:\lark\app\Larkspan.exe' directoryEdit 'C:\windows'
if check "the working directory's browse button opens Browse for Folder" dialog_open directoryBrowseButton 'Browse for Folder'; then
  check "OK closes it" dialog_press 1
  check_eq "OK writes the command's folder, preselected" 'C:\lark\app' "$(field directoryEdit)"
fi
dialog_cleanup

set_fields commandEdit "" directoryEdit 'C:\windows'
if dialog_open directoryBrowseButton 'Browse for Folder'; then
  dialog_press 1
  check_eq "with an empty command it keeps the folder of its last use" 'C:\lark\app' "$(field directoryEdit)"
else
  e2e_fail "the folder browser opens with an empty command" "no dialog"
fi
dialog_cleanup

set_fields commandEdit 'notepad.exe'
if dialog_open directoryBrowseButton 'Browse for Folder'; then
  check_eq "a command without a folder part preselects nothing" 0 \
    "$(drv send "$(dlg_ctl SysTreeView32 14145)" $TVM_GETNEXTITEM $TVGN_CARET 0)"
  dialog_press 2
  check_eq "Cancel leaves the working directory alone" 'C:\lark\app' "$(field directoryEdit)"
else
  e2e_fail "the folder browser opens for notepad.exe" "no dialog"
fi
dialog_cleanup

set_fields commandEdit "$DICE_CMD" directoryEdit 'C:\windows'
if dialog_open directoryBrowseButton 'Browse for Folder'; then
  dialog_press 1
  check_eq "with the command %usb%\\lark\\tools\\... OK writes C:\\lark\\tools" 'C:\lark\tools' "$(field directoryEdit)"
else
  e2e_fail "the folder browser opens for the dice command" "no dialog"
fi
dialog_cleanup
drv click "${C[directoryDriveButton]}" --sync >/dev/null
check_eq "usb beside the working directory turns C: into %usb%" '%usb%\lark\tools' "$(field directoryEdit)"

# ---------------------------------------------------------------- OK saves the fields
crlf_lines '[Dat]' 'Key=0' 'Cnt=2' '[0]' 'Tit=Dice' 'Art=0' "Prg=$DICE_CMD" 'Par=-q' 'Dir=%usb%\lark\tools' \
  'Win=0' 'Ico=%usb%\windows\system32\shell32.dll' 'Idx=4' "${OTHER_ITEM[@]}" >"$E2E_TMP/paths-expected.ini"
ini_changed() { ! cmp -s "$E2E_TMP/paths-before.ini" "$INI"; }
drv click "${C[okButton]}" >/dev/null
check "OK hides the settings window" wait_for settings_hidden
wait_for ini_changed
check_files_eq "OK saves what the fields hold" "$E2E_TMP/paths-expected.ini" "$INI"

lark_end
