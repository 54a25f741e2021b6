# Larkspan with names outside the ANSI code page (1252 in this prefix): run from a folder with
# Cyrillic and CJK characters, launching a program from a CJK folder with Greek parameters and a
# Cyrillic working directory, a Japanese title typed in the settings window, a cp1252 file kept
# byte for byte, export and import of such a branch, and the icon picker on such a file.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"
# The icon picker is a passing window: closed with the dialogs when a wait ran out.
E2E_PASSING_CLASSES=TForm2

ICONS_EXE=$E2E_BUILD_DIR/tests/e2e/icons/e2e_icons.exe
MARK=$'\xEF\xBB\xBF'
JA='日本語 &Rec'

autostart_delete
e2e_at_exit autostart_delete

# The autostart value as regedit exports it (UTF-16), in UTF-8 with the .reg escapes undone.
autostart_value_wide() {
  local reg=$E2E_TMP/run.reg
  rm -f "$reg"
  w64 regedit /E "$(winpath "$reg")" "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run" \
    >/dev/null 2>&1
  [ -f "$reg" ] || return 1
  iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' | sed -n 's/^"Larkspan"="\(.*\)"$/\1/p' |
    sed 's/\\"/"/g; s/\\\\/\\/g'
}

# A start after an exit: the window and its controls are new.
lark_restart() {
  C=()
  LARK_TRAY_PT=
  lark_start
}
lark_hotkey_menu() { xdotool key ctrl+shift+F12; menu_open; }
record_field() { sed -n "s/^$1=//p" "$RECORD" | tr -d '\r'; }
first_bytes() { head -c "$2" "$1" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The settings window's title field once it shows TEXT (or after 5 s).
title_field() { ldrv text "${C[titleEdit]}" --expect "$1"; }

# ---------------------------------------------------------------- a folder with such a name
DIR_NAME='Лаврик 東京'
lark_setup "$DIR_NAME"
if ! check "Larkspan starts from $LARK_WIN and shows its tray hint" lark_start; then
  exit 0
fi
default_settings "$E2E_TMP/default.ini"
wait_for test -f "$LARK_DIR/Larkspan.ini"
check_files_eq "the first start writes the 89-byte default file into that folder" \
  "$E2E_TMP/default.ini" "$LARK_DIR/Larkspan.ini"
tray_click left
check "a click on the tray icon opens the launcher menu" menu_open
menu_close

settings_open
ldrv clickat "${C[autostartCheck]}" \; checked "${C[autostartCheck]}" --expect 1 >/dev/null
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
autostart_is() { [ "$(autostart_value_wide)" = "$1" ]; }
wait_for autostart_is "\"$LARK_WIN\\Larkspan.exe\""
check_eq "autostart stores the quoted path with its Cyrillic and CJK characters" \
  "\"$LARK_WIN\\Larkspan.exe\"" "$(autostart_value_wide)"
check_files_eq "the settings file stays the ASCII default" "$E2E_TMP/default.ini" "$LARK_DIR/Larkspan.ini"
autostart_delete
lark_exit

# ---------------------------------------------------------------- a cp1252 file
CAFE=('[Dat]' 'Key=24699' 'Cnt=1' '[0]' $'Tit=Caf\xe9' 'Art=0' $'Prg=C:\\Caf\xe9\\x.exe' 'Par=' 'Dir=' \
  'Win=0' 'Ico=' 'Idx=0')
printf '%s\r\n' "${CAFE[@]}" >"$LARK_DIR/Larkspan.ini"
cp "$LARK_DIR/Larkspan.ini" "$E2E_TMP/cafe.ini"
lark_restart
settings_open
check_eq "a cp1252 title shows as Café" 'Café|Café|C:\\Café\\x.exe' \
  "$(ldrv tree "${C[menuTree]}" \; text "${C[titleEdit]}" \; text "${C[commandEdit]}" | sed 's/ \[selected\]//' | paste -sd'|')"
# The save puts a new file in place: its inode tells that it was written.
inode=$(stat -c %i "$LARK_DIR/Larkspan.ini")
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
rewritten() { [ "$(stat -c %i "$LARK_DIR/Larkspan.ini")" != "$inode" ]; }
check "OK rewrites the file" wait_for rewritten
check_files_eq "OK without changes writes the cp1252 file back byte for byte" \
  "$E2E_TMP/cafe.ini" "$LARK_DIR/Larkspan.ini"
lark_exit

# ---------------------------------------------------------------- launching such names
mkdir -p "$LARK_DIR/程序" "$LARK_DIR/Папка"
cp "$RECORDER" "$LARK_DIR/程序/"
RECORD=$LARK_DIR/程序/record.txt
{
  printf '%s\r\n' "$MARK" '[Dat]' 'Key=24699' 'Cnt=2'
  printf '%s\r\n' '[0]' 'Tit=&Record' 'Art=0' "Prg=%usb%\\$DIR_NAME\\程序\\e2e_recorder.exe" \
    'Par=αβγ |δ ε|' "Dir=$LARK_WIN\\Папка" 'Win=0' 'Ico=' 'Idx=0'
  printf '%s\r\n' '[1]' 'Tit=&Other' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' 'Ico=' 'Idx=0'
} >"$LARK_DIR/Larkspan.ini"
lark_restart
rm -f "$RECORD"
lark_hotkey_menu && menu_choose r menu_closed
if wait_for test -f "$RECORD"; then
  check_eq "the program in a CJK folder gets its Greek parameters exactly" \
    "\"$LARK_WIN\\程序\\e2e_recorder.exe\" αβγ \"δ ε\"" "$(record_field cmdline)"
  check_eq "and starts in the Cyrillic working directory" "$LARK_WIN\\Папка" "$(record_field cwd)"
else
  e2e_fail "an item with such names starts its program" "no record.txt"
fi

# ---------------------------------------------------------------- a Japanese title
settings_open
type_into titleEdit "$JA"
check_eq "the tree shows the typed title" "$JA" \
  "$(ldrv tree "${C[menuTree]}" | sed -n '1s/ \[selected\]//p')"
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check "OK writes the title in UTF-8" wait_for grep -q "^Tit=$JA"$'\r'"\$" "$LARK_DIR/Larkspan.ini"
check_eq "with the mark on a line of its own before [Dat]" \
  "ef bb bf 0d 0a 5b 44 61 74 5d 0d 0a" "$(first_bytes "$LARK_DIR/Larkspan.ini" 12)"
rm -f "$RECORD"
lark_hotkey_menu && menu_choose r menu_closed
check "the launcher menu holds the retitled item: its key R starts it" wait_for test -f "$RECORD"
screenshot larkspan-unicode-menu >/dev/null
wait_for menu_closed
lark_exit
lark_restart
settings_open
check_eq "after a restart the settings window shows the title again" "$JA" "$(title_field "$JA")"

# ---------------------------------------------------------------- export and import
drv click "${C[exportButton]}" >/dev/null
if dlg=$(dialog_wait 'Save As'); then
  check_eq "the save dialog proposes the Japanese title" "name=$JA" "$(ldrv filedialog "$dlg" | sed -n 1p)"
  dialog_accept "$dlg" '日本語'
  {
    printf '%s\r\n' "$MARK" '[0]' "Tit=$JA" 'Art=0' "Prg=%usb%\\$DIR_NAME\\程序\\e2e_recorder.exe" \
      'Par=αβγ |δ ε|' "Dir=$LARK_WIN\\Папка" 'Win=0' 'Ico=' 'Idx=0' '[Dat]' 'Cnt=1'
  } >"$E2E_TMP/ja.set"
  wait_for test -f "$LARK_DIR/日本語.set"
  check_files_eq "the export writes 日本語.set as UTF-8 with the mark on its own line" \
    "$E2E_TMP/ja.set" "$LARK_DIR/日本語.set"
else
  e2e_fail "Export shows the save dialog" "no \"Save As\" dialog"
fi
settings_shown "$E2E_WAIT_MS"
drv click "${C[importButton]}" >/dev/null
if dlg=$(dialog_wait Open); then
  dialog_accept "$dlg" '日本語.set'
  check_eq "the import appends the branch with its title" \
    "$JA,&Other,-------------------- Import,$JA" \
    "$(ldrv tree "${C[menuTree]}" --shape --expect "$JA,&Other,-------------------- Import,$JA")"
  check "and the settings file stays UTF-8 with its mark" \
    test "$(first_bytes "$LARK_DIR/Larkspan.ini" 5)" = "ef bb bf 0d 0a"
else
  e2e_fail "Import shows the open dialog" "no \"Open\" dialog"
fi

# ---------------------------------------------------------------- the icon picker
ICON_FILE="$LARK_WIN\\значки 図.exe"
cp "$ICONS_EXE" "$LARK_DIR/значки 図.exe"
drv settext "${C[iconFileEdit]}" "$ICON_FILE" >/dev/null
if PICK=$(drv click "${C[iconPickButton]}" \; find TForm2 - --visible); then
  PLIST=$(drv child "$PICK" ListBox)
  check_eq "the icon picker lists the five icons of a file with such a name" 5 "$(drv send "$PLIST" 0x18B)"
  drv foreground "$PICK" \; key Down \; key Return >/dev/null
  drv wait-gone "$PICK" >/dev/null
  check_eq "and its choice goes to the index field" 1 "$(ldrv text "${C[iconIndexEdit]}" --expect 1)"
else
  e2e_fail "the icon picker opens on a file with such a name" "no picker"
fi

# ---------------------------------------------------------------- the error report
# A settings file that cannot be replaced: the message names the file by its whole path.
if unreplaceable "$LARK_DIR/Larkspan.ini"; then
  drv click "${C[okButton]}" >/dev/null
  check_eq "a failed save names the file with its Cyrillic and CJK characters" \
    "Unable to write to $LARK_WIN\\Larkspan.ini." "$(error_box)"
  close_error_box
  replaceable "$LARK_DIR/Larkspan.ini"
fi
# The window stays open after a failed save; Cancel closes it.
settings_shown && drv key Escape >/dev/null
wait_for settings_hidden
lark_exit

# ---------------------------------------------------------------- a UTF-16 big-endian file
# Notepad's "Unicode big endian": the menu reads from it, and OK writes it back in that form.
utf16be_settings() {
  printf '\xFE\xFF'
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t UTF-16BE
}
utf16be_settings '[Dat]' 'Key=24699' 'Cnt=2' \
  '[0]' 'Tit=&Record Ω' 'Art=0' "Prg=%usb%\\$DIR_NAME\\程序\\e2e_recorder.exe" 'Par=βήτα |δ ε|' \
  "Dir=$LARK_WIN\\Папка" 'Win=0' 'Ico=' 'Idx=0' \
  '[1]' 'Tit=&Other' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' 'Ico=' 'Idx=0' >"$LARK_DIR/Larkspan.ini"
lark_restart
rm -f "$RECORD"
lark_hotkey_menu && menu_choose r menu_closed
if wait_for test -f "$RECORD"; then
  check_eq "the menu of a UTF-16 big-endian file starts its item with the Greek parameters" \
    "\"$LARK_WIN\\程序\\e2e_recorder.exe\" βήτα \"δ ε\"" "$(record_field cmdline)"
else
  e2e_fail "the menu of a UTF-16 big-endian file starts its item" "no record.txt"
fi
settings_open
check_eq "the settings window shows its title" '&Record Ω' "$(title_field '&Record Ω')"
type_into titleEdit '&Record Ω 東'
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
be_has_title() { iconv -f UTF-16BE -t UTF-8 <(tail -c +3 "$LARK_DIR/Larkspan.ini") | grep -q "^Tit=&Record Ω 東"$'\r'"\$"; }
check "OK writes the edited title" wait_for be_has_title
check_eq "and the file stays UTF-16 big endian with its mark" "fe ff 00 5b 00 44" \
  "$(first_bytes "$LARK_DIR/Larkspan.ini" 6)"
rm -f "$RECORD"
lark_hotkey_menu && menu_choose r menu_closed
check "the menu read back from it still starts the item" wait_for test -f "$RECORD"
wait_for menu_closed
lark_exit
