# Larkspan's tree commands and branch files as a user meets them in the settings window: the
# moves from Ctrl+arrow keys (in the tree and typed into a text field) and from the arrow
# buttons, New, Duplicate and Delete, OK writing the reshaped menu, Export of a branch through
# the save dialog, Import through the open dialog, and the failures of both.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

SEPARATOR=--------------------
IMPORT_SEP="$SEPARATOR Import"
lark_setup tree1
sample_menu
ITEM_FIELDS[A]='a.exe;;;0;;0'
ITEM_FIELDS[B]='b.exe;;;0;;0'
ITEM_FIELDS['Copy of Net']=${ITEM_FIELDS[Net]}
settings_file "$LARK_DIR/Larkspan.ini" 24699 "${SAMPLE_MENU[@]}"
lark_start

# The tree's shape once it is SHAPE (or after 5 s), the selected item and the focused control.
after_command() {
  ldrv tree "${C[menuTree]}" --shape --expect "$1" \; tree-selected "${C[menuTree]}" \
    \; focused "$FORM" --expect "${C[menuTree]}" 2>/dev/null | sed "s/^${C[menuTree]}\$/tree focused/"
}
no_dialog() { ! drv find '#32770' - --visible --timeout 1500 >/dev/null 2>&1; }
# Export and Import save the window first, and that save reloads the file; the hotkey stays away
# all the same while the window is open, and pressing it opens no menu over the window.
hotkey_free() { [ "$(w64 "$HOTKEYPROBE" "$1"; echo $?)" = 0 ]; }
no_menu() { ! menu_open 1500; }
hotkey_stays_away() {
  check "$1: the hotkey stays free while the window stays open" hotkey_free 24699
  xdotool key ctrl+shift+F12
  check "$1: the hotkey opens no menu and the window stays" eval 'no_menu && settings_shown'
}

# ---------------------------------------------------------------- moves
settings_open
ldrv key Down \; text "${C[titleEdit]}" --expect Games >/dev/null
ldrv key ctrl+Up >/dev/null
check_eq "Down in the tree, then Ctrl+Up moves Games into Tools in front of its last item" \
  "$(lines 'Tools(Editor,Games,Viewer),Net(Mail)' Tools/Games 'tree focused')" \
  "$(after_command 'Tools(Editor,Games,Viewer),Net(Mail)')"
check_eq "after a move the title field still shows the moved item" Games "$(ldrv text "${C[titleEdit]}")"
ldrv clickat "${C[titleEdit]}" \; focused "$FORM" --expect "${C[titleEdit]}" \; key ctrl+Right >/dev/null
check_eq "Ctrl+Right typed into the title field indents Games under Editor" \
  "$(lines 'Tools(Editor(Games),Viewer),Net(Mail)' Tools/Editor/Games 'tree focused')" \
  "$(after_command 'Tools(Editor(Games),Viewer),Net(Mail)')"
check_eq "the moved item is shown with its new parent opened" \
  "$(lines 'Tools [open]' '  Editor [open]' '    Games [selected]' '  Viewer' Net '  Mail')" \
  "$(ldrv tree "${C[menuTree]}")"
# The moved node keeps its table entry: an edit now lands on Games.
type_into parametersEdit '-g'
ITEM_FIELDS[Games]='%usb%\games\run.exe;-g;%usb%\games;2;%usb%\games\run.exe;3'
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_ini "OK writes the moved items; Editor, never shown since, keeps kind 0" 24699 \
  '0:Tools:2' '1:Editor:0' '2:Games:0' '1:Viewer:0' '0:Net:2' '1:Mail:0'

settings_open
select_item Net/Mail
ldrv key ctrl+Down >/dev/null
check_eq "Ctrl+Down on the last item of the listing moves nothing" \
  "$(lines 'Tools(Editor(Games),Viewer),Net(Mail)' Net/Mail 'tree focused')" \
  "$(after_command 'Tools(Editor(Games),Viewer),Net(Mail)')"
ldrv clickat "${C[commandEdit]}" \; focused "$FORM" --expect "${C[commandEdit]}" \; key ctrl+Left >/dev/null
check_eq "Ctrl+Left typed into the command field puts Mail in front of Net, which has no next sibling" \
  "$(lines 'Tools(Editor(Games),Viewer),Mail,Net' Mail 'tree focused')" \
  "$(after_command 'Tools(Editor(Games),Viewer),Mail,Net')"
select_item Tools
ldrv clickat "${C[iconFileEdit]}" \; focused "$FORM" --expect "${C[iconFileEdit]}" \; key ctrl+Down >/dev/null
check_eq "Ctrl+Down typed into the icon field swaps Tools, which has children, with Mail" \
  "$(lines 'Mail,Tools(Editor(Games),Viewer),Net' Tools 'tree focused')" \
  "$(after_command 'Mail,Tools(Editor(Games),Viewer),Net')"
select_item Net
drv click "${C[moveUpButton]}" --sync >/dev/null
check_eq "the up-arrow button puts Net into Tools in front of its last item" \
  "$(lines 'Mail,Tools(Editor(Games),Net,Viewer)' Tools/Net 'tree focused')" \
  "$(after_command 'Mail,Tools(Editor(Games),Net,Viewer)')"
select_item Tools/Editor/Games
drv click "${C[moveLeftButton]}" --sync >/dev/null
check_eq "the left-arrow button puts Games after its parent Editor" \
  "$(lines 'Mail,Tools(Editor,Games,Net,Viewer)' Tools/Games 'tree focused')" \
  "$(after_command 'Mail,Tools(Editor,Games,Net,Viewer)')"
select_item Tools/Viewer
drv click "${C[moveRightButton]}" --sync >/dev/null
check_eq "the right-arrow button makes Viewer the last child of Net" \
  "$(lines 'Mail,Tools(Editor,Games,Net(Viewer))' Tools/Net/Viewer 'tree focused')" \
  "$(after_command 'Mail,Tools(Editor,Games,Net(Viewer))')"
select_item Tools/Net
drv click "${C[moveDownButton]}" --sync >/dev/null
check_eq "the down-arrow button on a last child with children puts it in front of its parent" \
  "$(lines 'Mail,Net(Viewer),Tools(Editor,Games)' Net 'tree focused')" \
  "$(after_command 'Mail,Net(Viewer),Tools(Editor,Games)')"
select_item Tools/Editor
ldrv clickat "${C[directoryEdit]}" \; focused "$FORM" --expect "${C[directoryEdit]}" \; key ctrl+Up >/dev/null
check_eq "Ctrl+Up typed into the directory field takes a first child out in front of its parent" \
  "$(lines 'Mail,Net(Viewer),Editor,Tools(Games)' Editor 'tree focused')" \
  "$(after_command 'Mail,Net(Viewer),Editor,Tools(Games)')"
ldrv clickat "${C[hotKeyField]}" \; focused "$FORM" --expect "${C[hotKeyField]}" \; key ctrl+Down >/dev/null
check_eq "Ctrl+Down in the hotkey field moves Editor into Tools" \
  "$(lines 'Mail,Net(Viewer),Tools(Editor,Games)' Tools/Editor 'tree focused')" \
  "$(after_command 'Mail,Net(Viewer),Tools(Editor,Games)')"
ldrv key Escape >/dev/null
wait_for settings_hidden
check_ini "Esc after the moves leaves the settings file as it was" 24699 \
  '0:Tools:2' '1:Editor:0' '2:Games:0' '1:Viewer:0' '0:Net:2' '1:Mail:0'

# ---------------------------------------------------------------- New, Duplicate, Delete
settings_open
check_eq "the next opening shows the stored tree again" 'Tools(Editor(Games),Viewer),Net(Mail)' "$(shape)"
select_item Tools/Viewer
drv click "${C[newButton]}" --sync >/dev/null
check_eq "New puts \"New Item\" in front of the selected item and selects it" \
  "$(lines 'Tools(Editor(Games),New Item,Viewer),Net(Mail)' 'Tools/New Item' 'tree focused')" \
  "$(after_command 'Tools(Editor(Games),New Item,Viewer),Net(Mail)')"
check_eq "the panel shows the new item" "$(lines 'Program/Command' 'New Item' '' '' '' '' 0 Normal)" \
  "$(ldrv combosel "${C[kindCombo]}" \; text "${C[titleEdit]}" \; text "${C[commandEdit]}" \; text "${C[parametersEdit]}" \
    \; text "${C[directoryEdit]}" \; text "${C[iconFileEdit]}" \; text "${C[iconIndexEdit]}" \; combosel "${C[windowCombo]}")"
select_item Net
drv click "${C[duplicateButton]}" --sync >/dev/null
check_eq "Duplicate puts a copy without children in front of Net and selects it" \
  "$(lines 'Tools(Editor(Games),New Item,Viewer),Net,Net(Mail)' Net 'tree focused')" \
  "$(after_command 'Tools(Editor(Games),New Item,Viewer),Net,Net(Mail)')"
check_eq "the copy of a submenu shows as Program/Command with the copied icon" \
  "$(lines 'Program/Command' Net '%usb%\\net.ico' 1)" \
  "$(ldrv combosel "${C[kindCombo]}" \; text "${C[titleEdit]}" \; text "${C[iconFileEdit]}" \; text "${C[iconIndexEdit]}")"
type_into titleEdit 'Copy of Net'
select_item Tools/Editor/Games
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete of an only child selects its parent" \
  "$(lines 'Tools(Editor,New Item,Viewer),Copy of Net,Net(Mail)' Tools/Editor 'tree focused')" \
  "$(after_command 'Tools(Editor,New Item,Viewer),Copy of Net,Net(Mail)')"
check_eq "the panel shows the newly selected item" Editor "$(ldrv text "${C[titleEdit]}")"
select_item 'Tools/New Item'
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete selects the next sibling" \
  "$(lines 'Tools(Editor,Viewer),Copy of Net,Net(Mail)' Tools/Viewer 'tree focused')" \
  "$(after_command 'Tools(Editor,Viewer),Copy of Net,Net(Mail)')"
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete of a last child selects the previous sibling" \
  "$(lines 'Tools(Editor),Copy of Net,Net(Mail)' Tools/Editor 'tree focused')" \
  "$(after_command 'Tools(Editor),Copy of Net,Net(Mail)')"
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_ini "OK writes the copy as kind 0 with the source's fields and drops the deleted items" 24699 \
  '0:Tools:2' '1:Editor:0' '0:Copy of Net:0' '0:Net:2' '1:Mail:0'

# ---------------------------------------------------------------- Export
settings_open
select_item Tools/Editor
type_into titleEdit 'Editor 2'
ITEM_FIELDS['Editor 2']=${ITEM_FIELDS[Editor]}
select_item Net/Mail
type_into parametersEdit 'exported'
ITEM_FIELDS[Mail]='%usb%\tree1\e2e_recorder.exe;exported;;0;;0'
select_item Net
drv click "${C[exportButton]}" >/dev/null
if dlg=$(dialog_wait 'Save As'); then
  check_eq "the save dialog proposes the title, the filter and the exe's folder" \
    "$(lines name=Net 'filter=Larkspan (*.set)' 'folder=C:\\tree1')" "$(ldrv filedialog "$dlg")"
  check "behind the dialog the window is shown again" settings_shown
  check_eq "with the same item selected" Net "$(ldrv tree-selected "${C[menuTree]}")"
  check_ini "the export has saved the pending edits first" 24699 \
    '0:Tools:2' '1:Editor 2:0' '0:Copy of Net:0' '0:Net:2' '1:Mail:0'
  dialog_accept "$dlg" net
  branch_file "$E2E_TMP/net.set" '0:Net:2' '1:Mail:0'
  wait_for test -f "$LARK_DIR/net.set"
  check_files_eq "a name typed without extension gets .set, with the branch's exact bytes" \
    "$E2E_TMP/net.set" "$LARK_DIR/net.set"
else
  e2e_fail "Export shows the save dialog" "no \"Save As\" dialog"
fi
check "after the export the window stays shown" settings_shown

select_item Tools/Editor\ 2
type_into parametersEdit '-n'
ITEM_FIELDS['Editor 2']='notepad.exe;-n;;0;;0'
drv click "${C[exportButton]}" >/dev/null
if dlg=$(dialog_wait 'Save As'); then
  drv foreground "$dlg" \; key Escape >/dev/null
  drv wait-gone "$dlg" >/dev/null
  check "Cancel in the save dialog leaves the window shown" settings_shown
  hotkey_stays_away "after an export cancelled in its dialog"
  check_eq "with the same item selected" 'Tools/Editor 2' "$(ldrv tree-selected "${C[menuTree]}")"
  check_ini "and the edits saved" 24699 '0:Tools:2' '1:Editor 2:0' '0:Copy of Net:0' '0:Net:2' '1:Mail:0'
else
  e2e_fail "Export shows the save dialog again" "no \"Save As\" dialog"
fi

printf 'old' >"$LARK_DIR/fail.set"
if unreplaceable "$LARK_DIR/fail.set"; then
  select_item Tools
  drv click "${C[exportButton]}" >/dev/null
  if dlg=$(dialog_wait 'Save As'); then
    dialog_accept "$dlg" fail
    check_eq "an export that cannot be written says so, naming the file" \
      "Unable to write to $LARK_WIN\\fail.set." "$(error_box)"
    close_error_box
    check_eq "and leaves the file there as it was, with no temporary file beside it" "old|" \
      "$(cat "$LARK_DIR/fail.set")|$(cd "$LARK_DIR" && ls -d fail.set.*.tmp 2>/dev/null)"
  else
    e2e_fail "Export shows the save dialog a third time" "no \"Save As\" dialog"
  fi
  replaceable "$LARK_DIR/fail.set"
fi
rm -f "$LARK_DIR/fail.set"

# Net goes, so that the launcher menu holds only the imported one below.
select_item Net
drv click "${C[deleteButton]}" --sync >/dev/null
ldrv tree "${C[menuTree]}" --shape --expect 'Tools(Editor 2),Copy of Net' >/dev/null
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
ini_is 24699 '0:Tools:2' '1:Editor 2:0' '0:Copy of Net:0'

# ---------------------------------------------------------------- Import
BASE=('0:Tools:2' '1:Editor 2:0' '0:Copy of Net:0')
settings_open
drv click "${C[importButton]}" >/dev/null
if dlg=$(dialog_wait Open); then
  check_eq "the open dialog has the filter and the exe's folder" \
    "$(lines name= 'filter=Larkspan (*.set)' 'folder=C:\\tree1')" "$(ldrv filedialog "$dlg")"
  dialog_accept "$dlg" net.set
  check_ini "Import appends the separator and the branch's items" 24699 \
    "${BASE[@]}" "0:$IMPORT_SEP:1" '0:Net:2' '1:Mail:0'
  check "after the import the window stays shown" settings_shown
  check_eq "the tree shows the imported items, none selected" \
    "$(lines "Tools(Editor 2),Copy of Net,$IMPORT_SEP,Net(Mail)" '(none)')" \
    "$(ldrv tree "${C[menuTree]}" --shape \; tree-selected "${C[menuTree]}")"
else
  e2e_fail "Import shows the open dialog" "no \"Open\" dialog"
fi

hotkey_stays_away "after an import"

# Without a selected item New does nothing and Export opens no dialog.
drv click "${C[newButton]}" --sync >/dev/null
drv click "${C[exportButton]}" >/dev/null
check "with no item selected Export shows no dialog" no_dialog
check_eq "and New adds nothing" "Tools(Editor 2),Copy of Net,$IMPORT_SEP,Net(Mail)" "$(shape)"

# The launcher menu from the tray, with the window open, starts the imported Mail, with the
# parameters just typed into the panel.
select_item Net/Mail
type_into parametersEdit 'typed now'
rm -f "$LARK_DIR/record.txt"
if tray_menu left; then
  drv key --menu n m >/dev/null
  wait_for test -f "$LARK_DIR/record.txt"
  check_eq "the launcher menu holds the imported Net, Mail; it starts with the fields as edited" \
    "\"$LARK_WIN\\e2e_recorder.exe\" typed now" "$(sed -n 's/^cmdline=//p' "$LARK_DIR/record.txt" 2>/dev/null | tr -d '\r')"
else
  e2e_fail "a click on the tray icon opens the launcher menu with the window open" "no menu"
fi
wait_for menu_closed || drv key --menu Escape >/dev/null

drv click "${C[importButton]}" >/dev/null
if dlg=$(dialog_wait Open); then
  drv foreground "$dlg" \; key Escape >/dev/null
  drv wait-gone "$dlg" >/dev/null
  hotkey_stays_away "after an import cancelled in its dialog"
else
  e2e_fail "Import shows the open dialog for a cancel" "no \"Open\" dialog"
fi

# The import saves the window first: the parameters just typed go into the file with it.
INI_EDIT='0,/^Par=exported\r$/s//Par=typed now\r/'
drv click "${C[importButton]}" >/dev/null
if dlg=$(dialog_wait Open); then
  check "the open dialog keeps the last file name" test "$(ldrv filedialog "$dlg" | sed -n 's/^name=//p')" != ""
  dialog_accept "$dlg" net.set
  check_ini "importing twice gives two separators and two copies, the edited one as edited" 24699 \
    "${BASE[@]}" "0:$IMPORT_SEP:1" '0:Net:2' '1:Mail:0' "0:$IMPORT_SEP:1" '0:Net:2' '1:Mail:0'
else
  e2e_fail "Import shows the open dialog again" "no \"Open\" dialog"
fi
cp "$LARK_DIR/Larkspan.ini" "$E2E_TMP/before-fail.ini"

select_item Tools
type_into titleEdit 'Pending'
if unreplaceable "$LARK_DIR/Larkspan.ini"; then
  drv click "${C[importButton]}" >/dev/null
  check_eq "an import whose save of the window fails says so, naming the settings file" \
    "Unable to write to $LARK_WIN\\Larkspan.ini." "$(error_box)"
  close_error_box
  check "and stops there: no open dialog" no_dialog
  check_files_eq "and leaves the settings file as it was" "$E2E_TMP/before-fail.ini" "$LARK_DIR/Larkspan.ini"
  check_eq "and keeps the pending edits" "$(lines Pending Pending)" \
    "$(ldrv text "${C[titleEdit]}" \; tree-selected "${C[menuTree]}")"
  replaceable "$LARK_DIR/Larkspan.ini"
fi

printf '%s\r\n' '[0]' 'Tit=#|#|A' 'Art=0' 'Prg=a.exe' '[1]' 'Tit=#|#|#|#|B' 'Art=0' 'Prg=b.exe' '[Dat]' 'Cnt=2' \
  >"$LARK_DIR/bad.set"
drv click "${C[importButton]}" >/dev/null
if dlg=$(dialog_wait Open); then
  dialog_accept "$dlg" bad.set
  check_ini "an import keeps the pending edit: the file holds the edited title and the imported items" \
    24699 '0:Pending:2' "${BASE[@]:1}" "0:$IMPORT_SEP:1" '0:Net:2' '1:Mail:0' "0:$IMPORT_SEP:1" '0:Net:2' \
    '1:Mail:0' "0:$IMPORT_SEP:1" '0:A:0' '1:B:0'
  check_eq "and the window shows them, a branch file with bad depths imported as A(B) at the top level" \
    "Pending(Editor 2),Copy of Net,$IMPORT_SEP,Net(Mail),$IMPORT_SEP,Net(Mail),$IMPORT_SEP,A(B)" "$(shape)"
else
  e2e_fail "Import shows the open dialog a fourth time" "no \"Open\" dialog"
fi
INI_EDIT=

# A tree of one submenu with one child, loaded by the Cancel.
# The default hotkey, Ctrl+Shift+Alt+Up, comes with it.
lark_ini '[Dat]' 'Key=57382' 'Cnt=2' '[0]' 'Tit=Only' 'Art=2' '[1]' 'Tit=#|Child' 'Art=0'
ldrv focus "${C[menuTree]}" \; key Escape >/dev/null
wait_for settings_hidden

settings_open
check_eq "the hotkey field holds Up as the navigation key (extended flag), not a keypad key" \
  "0x0F26|57382" "$(ldrv hotkey "${C[hotKeyField]}" --raw \; hotkey "${C[hotKeyField]}" | paste -sd'|')"
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete of the only top-level item, with a child, does nothing" \
  "$(lines 'Only(Child)' Only 'tree focused')" "$(after_command 'Only(Child)')"
select_item Only/Child
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete of the child leaves the parent selected" "$(lines Only Only 'tree focused')" \
  "$(after_command Only)"
drv click "${C[deleteButton]}" --sync >/dev/null
check_eq "Delete in a one-item tree does nothing" "$(lines Only Only 'tree focused')" "$(after_command Only)"
ldrv key Escape >/dev/null
wait_for settings_hidden

lark_exit
