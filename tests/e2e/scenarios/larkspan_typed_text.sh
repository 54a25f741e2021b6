# What a user types into the settings window keeps its meaning after OK and a restart:
# parameters typed with quotation marks start the program with those quotation marks, and a
# title typed with the depth marker "#|" keeps its item where it stands; a paste longer than
# the file gives back is cut at once in the field, and what OK stores comes back whole.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

TYPED_PAR='"C:\a b.txt" "C:\c d.txt"'
STORED_PAR='|C:\a b.txt| |C:\c d.txt|'

# Ctrl+Shift+F12 as hotkey: under Wine Alt closes an open menu before the hotkey arrives.
lark_setup typed1
lark_ini '[Dat]' 'Key=24699' 'Cnt=3' \
  '[0]' 'Tit=&Record' 'Art=0' "Prg=$LARK_WIN\\e2e_recorder.exe" 'Par=' 'Dir=' 'Win=0' 'Ico=' 'Idx=0' \
  '[1]' 'Tit=Second' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' 'Ico=' 'Idx=0' \
  '[2]' 'Tit=Third' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' 'Ico=' 'Idx=0'
lark_start

ini_line() { tr -d '\r' <"$LARK_DIR/Larkspan.ini" | grep -Fx -- "$1" >/dev/null; }
record_cmdline() { sed -n 's/^cmdline=//p' "$LARK_DIR/record.txt" 2>/dev/null | tr -d '\r'; }

# ---------------------------------------------------------------- typing, then OK
settings_open
select_item '&Record'
type_into parametersEdit "$TYPED_PAR"
check_eq "the parameters field holds the quotation marks as typed" "$TYPED_PAR" \
  "$(printf '%b' "$(ldrv text "${C[parametersEdit]}")")"
select_item Second
type_into titleEdit '#|Sub'
check_eq "the title field refuses the \"|\" of a leading \"#|\": it keeps \"#Sub\"" '#Sub' \
  "$(ldrv text "${C[titleEdit]}")"
check_eq "the tree shows the title kept, at the top level" "$(printf '%s\n' '&Record' '#Sub [selected]' Third)" \
  "$(ldrv tree "${C[menuTree]}")"

# A paste of 3,000 characters: the clipboard gets them from a field that is given them
# (WM_SETTEXT passes any limit, WM_COPY), then Ctrl+V into the directory and title fields.
select_item Third
LONG=$(printf 'd%.0s' $(seq 3000))
field_length() { drv send "${C[$1]}" 0x0E; }  # WM_GETTEXTLENGTH
drv settext "${C[iconFileEdit]}" "$LONG" \; send "${C[iconFileEdit]}" 0xB1 0 -1 \; \
  send "${C[iconFileEdit]}" 0x301 >/dev/null  # EM_SETSEL all, WM_COPY
type_into iconFileEdit 'i.ico'
for f in directoryEdit titleEdit; do
  ldrv clickat "${C[$f]}" \; focused "${C[$f]}" --expect "${C[$f]}" \; key End shift+Home \; \
    key ctrl+v >/dev/null
  check_eq "a paste of 3,000 characters into $f is cut at once at 2,047" 2047 "$(field_length $f)"
done
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check "OK stores each quotation mark of the parameters as |" wait_for ini_line "Par=$STORED_PAR"
check "OK stores the directory as the field held it" ini_line "Dir=${LONG:0:2047}"
check "OK stores the title without a depth marker" ini_line 'Tit=#Sub'

# ---------------------------------------------------------------- after a restart
lark_exit
lark_start
C=()  # the new process has new controls
rm -f "$LARK_DIR/record.txt"
xdotool key ctrl+shift+F12
if menu_open; then
  drv key --menu r >/dev/null
  if wait_for test -f "$LARK_DIR/record.txt"; then
    check_eq "after a restart the item starts with the quotation marks as typed" \
      "\"$LARK_WIN\\e2e_recorder.exe\" $TYPED_PAR" "$(record_cmdline)"
  else
    e2e_fail "after a restart choosing the item starts its command" "no record.txt"
  fi
else
  e2e_fail "after a restart the hotkey opens the launcher menu" "no menu"
fi
wait_for menu_closed || drv key --menu Escape >/dev/null

settings_open
# The driver reads the first 1,023 characters of a tree item.
check_eq "after a restart the tree has the items at the top level" \
  "$(printf '%s\n' '&Record [selected]' '#Sub' "${LONG:0:1023}")" "$(ldrv tree "${C[menuTree]}")"
check_eq "and the parameters field shows | for each quotation mark" "$STORED_PAR" \
  "$(printf '%b' "$(ldrv text "${C[parametersEdit]}")")"
select_item "${LONG:0:1023}"
check_eq "after a restart the pasted title and directory come back whole" "2047 2047" \
  "$(field_length titleEdit) $(field_length directoryEdit)"
drv key Escape >/dev/null
wait_for settings_hidden
lark_exit
