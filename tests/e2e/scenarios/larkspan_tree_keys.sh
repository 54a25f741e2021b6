# The settings window's tree as a keyboard user meets it: Insert, Ctrl+D and Delete run New,
# Duplicate and Delete while the tree has the focus (Delete in the title field deletes a
# character), F2 puts the focus in the title field with its text selected, and Shift+F10, the
# menu key or a right-click on an item shows the menu of the tree commands. OK is drawn as the
# default button.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

lark_setup keys1
settings_file "$LARK_DIR/Larkspan.ini" 24699 '0:Tools:2' '1:Editor:0' '1:Viewer:0' '0:Games:0' '0:Net:0'
lark_start

# The tree's shape once it is SHAPE (or after the wait), then the focused control.
after_key() {
  ldrv tree "${C[menuTree]}" --shape --expect "$1" \; focused "$FORM" --expect "${C[menuTree]}" 2>/dev/null |
    sed "s/^${C[menuTree]}\$/tree focused/"
}
tree_key() { ldrv focus "${C[menuTree]}" \; key "$@" >/dev/null; }

settings_open
select_item Games
tree_key Insert
check_eq "Insert in the tree is New: a new item in front of the selected one" \
  "$(lines 'Tools(Editor,Viewer),New Item,Games,Net' 'tree focused')" \
  "$(after_key 'Tools(Editor,Viewer),New Item,Games,Net')"
check_eq "and the panel shows the new item" "New Item" "$(ldrv text "${C[titleEdit]}")"
select_item Games
tree_key ctrl+d
check_eq "Ctrl+D in the tree is Duplicate" \
  "$(lines 'Tools(Editor,Viewer),New Item,Games,Games,Net' 'tree focused')" \
  "$(after_key 'Tools(Editor,Viewer),New Item,Games,Games,Net')"
tree_key Delete
check_eq "Delete in the tree is Delete" \
  "$(lines 'Tools(Editor,Viewer),New Item,Games,Net' 'tree focused')" \
  "$(after_key 'Tools(Editor,Viewer),New Item,Games,Net')"

ldrv clickat "${C[titleEdit]}" \; focused "$FORM" --expect "${C[titleEdit]}" \; key Home Delete >/dev/null
check_eq "Delete in the title field deletes a character and no item" \
  "ames|Tools(Editor,Viewer),New Item,ames,Net" \
  "$(ldrv text "${C[titleEdit]}" --expect ames \; tree "${C[menuTree]}" --shape | paste -sd'|')"

select_item 'New Item'
tree_key F2
check_eq "F2 in the tree puts the focus in the title field" "${C[titleEdit]}" \
  "$(ldrv focused "$FORM" --expect "${C[titleEdit]}")"
ldrv type Renamed >/dev/null
check_eq "with its text selected: what is typed replaces the title" \
  "Renamed|Tools(Editor,Viewer),Renamed,ames,Net" \
  "$(ldrv text "${C[titleEdit]}" --expect Renamed \; tree "${C[menuTree]}" --shape | paste -sd'|')"

# The menu's items are chosen by their keys: p Duplicate, d Delete, n New.
shape_is() { [ "$(ldrv tree "${C[menuTree]}" --shape)" = "$1" ]; }
select_item Renamed
tree_key shift+F10
if check "Shift+F10 in the tree opens the menu of the tree commands" menu_open; then
  menu_choose d shape_is 'Tools(Editor,Viewer),ames,Net'
  check_eq "choosing Delete there deletes the selected item" \
    "$(lines 'Tools(Editor,Viewer),ames,Net' 'tree focused')" "$(after_key 'Tools(Editor,Viewer),ames,Net')"
fi

read -r x y w h <<<"$(ldrv tree-rect "${C[menuTree]}" Net)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
if check "a right-click on an item opens the menu" menu_open; then
  menu_choose p shape_is 'Tools(Editor,Viewer),ames,Net,Net'
  check_eq "and its Duplicate copies the item clicked, not the one selected before" \
    "$(lines 'Tools(Editor,Viewer),ames,Net,Net' 'tree focused')" \
    "$(after_key 'Tools(Editor,Viewer),ames,Net,Net')"
fi

select_item Tools
ldrv focus "${C[menuTree]}" >/dev/null
xdotool key Menu
if check "the menu key in the tree opens the menu" menu_open; then
  # On the first item Up, Right and Left would change nothing: greyed (see the picture).
  screenshot larkspan-tree-menu >/dev/null
  menu_choose n shape_is 'New Item,Tools(Editor,Viewer),ames,Net,Net'
  check_eq "and its New adds an item in front of the selected one" \
    'New Item,Tools(Editor,Viewer),ames,Net,Net' "$(ldrv tree "${C[menuTree]}" --shape)"
fi

# BS_DEFPUSHBUTTON is 1 in the low bits of a button's style, BS_PUSHBUTTON 0.
button_kind() {
  drv children "$FORM" | awk -F'\t' -v h="$1" '$1 == h { sub(/^style=/, "", $6); print $6 }' |
    { read -r s && printf '%d\n' $((s & 15)); }
}
check_eq "OK is the default button, Cancel an ordinary one" "1 0" \
  "$(button_kind "${C[okButton]}") $(button_kind "${C[cancelButton]}")"

ldrv focus "${C[menuTree]}" \; key Escape >/dev/null
wait_for settings_hidden
lark_exit
