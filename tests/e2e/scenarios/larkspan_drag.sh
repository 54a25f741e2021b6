# Editing Larkspan's menu with the mouse: tree items dragged with a real mouse (press, move in
# steps, release) to each landing, Esc and a release outside the tree ending a drag without a
# move, OK writing the reshaped menu; then files, a folder, a shortcut and an internet shortcut
# dropped onto the settings window as WM_DROPFILES, the items they become, and each started
# from the launcher menu.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"
# The folder window a dropped folder opens is a passing one: closed when a wait ran out.
E2E_PASSING_CLASSES=ExplorerWClass

lark_setup drag1
sample_menu
STORED=("${SAMPLE_MENU[@]}")
settings_file "$LARK_DIR/Larkspan.ini" 24699 "${STORED[@]}"
lark_start


# item_point PATH top|middle|bottom: a point on the item's text in that third of its row.
item_point() {
  local r l t w h y
  r=$(ldrv tree-rect "${C[menuTree]}" "$1") || return 1
  read -r l t w h <<<"$r"
  case $2 in
    top) y=$((t + h / 6)) ;;
    middle) y=$((t + h / 2)) ;;
    *) y=$((t + h - 1 - h / 6)) ;;
  esac
  printf '%s %s\n' "$((l + w / 2))" "$y"
}

# drag_to X Y: the left button pressed at the pointer, moved to X Y in eight steps.
drag_steps() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  xdotool mousemove "$x0" "$y0" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
    sleep 0.05
  done
}

# drag FROM TO top|middle|bottom: FROM's row dragged onto that third of TO's row and released.
drag() {
  local from to
  from=$(item_point "$1" middle) && to=$(item_point "$2" "$3") || return 1
  # shellcheck disable=SC2086
  drag_steps $from $to
  xdotool mouseup 1
}

# After a drag: the tree's shape (once it is SHAPE, or after 5 s), the selected item, the
# panel's title field.
after_drag() {
  ldrv tree "${C[menuTree]}" --shape --expect "$1" \; tree-selected "${C[menuTree]}" \; text "${C[titleEdit]}" 2>/dev/null
}

# ---------------------------------------------------------------- dragging in the tree
settings_open
# Opening collapses the tree; showing Editor opens Tools.
ldrv tree-select "${C[menuTree]}" Tools/Editor >/dev/null
check_eq "the tree before dragging" 'Tools(Editor,Viewer),Games,Net(Mail)' "$(shape)"

drag Games Tools top
check_eq "Games dropped on the upper third of Tools lands in front of it, selected with its panel" \
  "$(lines 'Games,Tools(Editor,Viewer),Net(Mail)' Games Games)" "$(after_drag 'Games,Tools(Editor,Viewer),Net(Mail)')"

from=$(item_point Games middle) && to=$(item_point Net middle)
# shellcheck disable=SC2086
drag_steps $from $to
check_eq "held over the middle of the submenu Net, Net is marked as the drop target" Net \
  "$(ldrv tree-drophilite "${C[menuTree]}" --expect Net)"
xdotool mouseup 1
check_eq "released there, Games becomes Net's last child and Net opens" \
  "$(lines 'Tools(Editor,Viewer),Net(Mail,Games)' Net/Games Games)" "$(after_drag 'Tools(Editor,Viewer),Net(Mail,Games)')"
check_eq "the drop mark is gone" '(none)' "$(ldrv tree-drophilite "${C[menuTree]}")"

drag Tools Net/Games bottom
check_eq "Tools with its branch dropped on the lower third of Games lands after it, one level deeper" \
  "$(lines 'Net(Mail,Games,Tools(Editor,Viewer))' Net/Tools Tools)" "$(after_drag 'Net(Mail,Games,Tools(Editor,Viewer))')"

ldrv tree-select "${C[menuTree]}" Net/Tools/Viewer >/dev/null
drag Net/Tools/Viewer Net/Mail bottom
check_eq "Viewer dropped after Mail comes out of Tools, one level up" \
  "$(lines 'Net(Mail,Viewer,Games,Tools(Editor))' Net/Viewer Viewer)" "$(after_drag 'Net(Mail,Viewer,Games,Tools(Editor))')"

drag Net Net/Games bottom
check_eq "Net dropped onto its own branch stays where it is" \
  'Net(Mail,Viewer,Games,Tools(Editor))' "$(shape)"

from=$(item_point Net/Viewer middle) && to=$(item_point Net/Tools/Editor top)
# shellcheck disable=SC2086
drag_steps $from $to
ldrv key Escape >/dev/null
xdotool mouseup 1
check_eq "Esc during a drag ends it: nothing moves" 'Net(Mail,Viewer,Games,Tools(Editor))' \
  "$(shape --expect 'Net(Mail,Viewer,Games,Tools(Editor))' --timeout 1500)"
check "and the window stays open" settings_shown

from=$(item_point Net/Viewer middle)
# shellcheck disable=SC2046,SC2086
drag_steps $from $(ldrv rects "${C[parametersEdit]}" | awk '{ print $1 + 10, $2 + 5 }')
xdotool mouseup 1
check_eq "a drag released outside the tree moves nothing" 'Net(Mail,Viewer,Games,Tools(Editor))' \
  "$(shape --expect 'Net(Mail,Viewer,Games,Tools(Editor))' --timeout 1500)"

drag Net/Games Net/Mail top
after_drag 'Net(Games,Mail,Viewer,Tools(Editor))' >/dev/null
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden
check_ini "Cancel throws the dragged moves away" 24699 "${STORED[@]}"

settings_open
ldrv tree-select "${C[menuTree]}" Net/Mail >/dev/null
drag Tools Net/Mail bottom
after_drag 'Games,Net(Mail,Tools(Editor,Viewer))' >/dev/null
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_ini "OK saves the dragged moves with their depths and every item's fields" 24699 \
  '0:Games:0' '0:Net:2' '1:Mail:0' '1:Tools:2' '2:Editor:0' '2:Viewer:0'

# ---------------------------------------------------------------- files dropped
# A document on another drive than Larkspan's, opened through its type; an internet shortcut
# whose address the shell hands to its protocol's program; both are the recorder.
DOCS="$E2E_TMP/drop docs"
mkdir -p "$DOCS" "$LARK_DIR/Folder One" "$LARK_DIR/links"
DOCS_WIN=$(winpath "$DOCS")
printf 'text\r\n' >"$DOCS/Doc.e2edoc"
printf '%s\r\n' '[InternetShortcut]' 'URL=e2etest:hello' >"$LARK_DIR/links/Site.url"
OPEN_WITH_RECORDER="\"$LARK_WIN\\e2e_recorder.exe\" \"%1\""
{
  w64 reg add 'HKCR\.e2edoc' /ve /d e2edocfile /f &&
    w64 reg add 'HKCR\e2edocfile\shell\open\command' /ve /d "$OPEN_WITH_RECORDER" /f &&
    w64 reg add 'HKCR\e2etest' /ve /d 'URL:e2etest' /f &&
    w64 reg add 'HKCR\e2etest' /v 'URL Protocol' /d '' /f &&
    w64 reg add 'HKCR\e2etest\shell\open\command' /ve /d "$OPEN_WITH_RECORDER" /f
} >/dev/null 2>&1 || e2e_log "registering .e2edoc and e2etest: failed"
check "a shortcut is made in the prefix through the shell link interface" \
  lfix mklink "$LARK_WIN\\links\\Recorder max.lnk" "$LARK_WIN\\e2e_recorder.exe" --args 'from "a link"' \
  --dir "$LARK_WIN\\Folder One" --icon "$LARK_WIN\\Larkspan.exe" --index 2 --show 3

# The window mode follows the show command as the shell link interface reads it back
# (Wine 8 reads every shortcut as "normal" whatever it stores).
case $(lfix readlink "$LARK_WIN\\links\\Recorder max.lnk" | sed -n 's/^show=\([0-9]*\).*/\1/p') in
  3) LINK_MODE=1 LINK_MODE_NAME=Maximized LINK_SHOW=3 ;;
  7 | 2 | 6) LINK_MODE=2 LINK_MODE_NAME=Minimized LINK_SHOW=6 ;;
  *) LINK_MODE=0 LINK_MODE_NAME=Normal LINK_SHOW=1 ;;
esac
ITEM_FIELDS['e2e_recorder']='%usb%\drag1\e2e_recorder.exe;;%usb%\drag1;0;;0'
ITEM_FIELDS['Doc']="$DOCS_WIN\\Doc.e2edoc;;$DOCS_WIN;0;;0"
ITEM_FIELDS['Folder One']='%usb%\drag1\Folder One;;;0;;0'
ITEM_FIELDS['Recorder max']="%usb%\\drag1\\e2e_recorder.exe;from |a link|;%usb%\\drag1\\Folder One;$LINK_MODE;%usb%\\drag1\\Larkspan.exe;2"
ITEM_FIELDS['Site']='e2etest:hello;;;0;;0'

settings_open
ldrv tree-select "${C[menuTree]}" Games >/dev/null
check "five paths are delivered to the window as one WM_DROPFILES drop" \
  lfix dropfiles "$FORM" "$LARK_WIN\\e2e_recorder.exe" "$DOCS_WIN\\Doc.e2edoc" "$LARK_WIN\\Folder One" \
  "$LARK_WIN\\links\\Recorder max.lnk" "$LARK_WIN\\links\\Site.url"
DROPPED='Games,e2e_recorder,Doc,Folder One,Recorder max,Site,Net(Mail,Tools(Editor,Viewer))'
check_eq "they become items after the selected one, in the order dropped, the last selected" \
  "$(lines "$DROPPED" Site Site e2etest:hello)" \
  "$(ldrv tree "${C[menuTree]}" --shape --expect "$DROPPED" \; tree-selected "${C[menuTree]}" \
    \; text "${C[titleEdit]}" \; text "${C[commandEdit]}")"
ldrv tree-select "${C[menuTree]}" 'Recorder max' >/dev/null
check_eq "the shortcut's item shows its target, arguments, folder, icon and window mode" \
  "$(lines 'Program/Command' 'Recorder max' '%usb%\\drag1\\e2e_recorder.exe' 'from |a link|' \
    '%usb%\\drag1\\Folder One' '%usb%\\drag1\\Larkspan.exe' 2 "$LINK_MODE_NAME")" \
  "$(ldrv combosel "${C[kindCombo]}" \; text "${C[titleEdit]}" \; text "${C[commandEdit]}" \; text "${C[parametersEdit]}" \
    \; text "${C[directoryEdit]}" \; text "${C[iconFileEdit]}" \; text "${C[iconIndexEdit]}" \; combosel "${C[windowCombo]}")"
drv click "${C[okButton]}" >/dev/null
wait_for settings_hidden
check_ini "OK saves the dropped items" 24699 '0:Games:0' '0:e2e_recorder:0' '0:Doc:0' '0:Folder One:0' \
  '0:Recorder max:0' '0:Site:0' '0:Net:2' '1:Mail:0' '1:Tools:2' '2:Editor:0' '2:Viewer:0'

# launched KEY: the item chosen by KEY in the launcher menu; what the recorder it starts wrote.
launched() {
  rm -f "$LARK_DIR/record.txt"
  tray_menu left || { echo "no menu"; return 1; }
  drv key --menu "$1" >/dev/null
  if wait_for test -f "$LARK_DIR/record.txt"; then
    tr -d '\r' <"$LARK_DIR/record.txt" | grep -v '^foreground='
  else
    echo "nothing started"
  fi
  wait_for menu_closed
}
check_eq "the dropped program starts from the launcher menu in its own folder" \
  "$(lines "cmdline=\"$LARK_WIN\\e2e_recorder.exe\"" "cwd=$LARK_WIN" show=1)" "$(launched e)"
check_eq "the dropped document opens with its type's program" \
  "$(lines "cmdline=\"$LARK_WIN\\e2e_recorder.exe\" \"$DOCS_WIN\\Doc.e2edoc\"" "cwd=$DOCS_WIN" show=1)" "$(launched d)"
check_eq "the dropped shortcut's item starts its target with its arguments (quotes kept), folder and window state" \
  "$(lines "cmdline=\"$LARK_WIN\\e2e_recorder.exe\" from \"a link\"" "cwd=$LARK_WIN\\Folder One" "show=$LINK_SHOW")" "$(launched r)"
check_eq "the internet shortcut's address goes to its protocol's program" \
  "$(lines "cmdline=\"$LARK_WIN\\e2e_recorder.exe\" \"e2etest:hello\"" show=1)" "$(launched s | grep -v '^cwd=')"
tray_menu left && menu_choose f menu_closed
folder_shown() { drv find ExplorerWClass 'Folder One' --visible >/dev/null; }
check "the dropped folder opens in the shell's file browser" folder_shown
drv close "$(drv find ExplorerWClass 'Folder One' --visible)" >/dev/null

# ---------------------------------------------------------------- a path beyond MAX_PATH
# A file 300 characters deep arrives whole: the names are read at their own length.
LONG_DIR=$LARK_DIR/long
LONG_REL=long
for part in a b c d e; do
  LONG_DIR=$LONG_DIR/$(printf "${part}%.0s" $(seq 50))
  LONG_REL=$LONG_REL\\$(printf "${part}%.0s" $(seq 50))
done
mkdir -p "$LONG_DIR" && cp "$RECORDER" "$LONG_DIR/deep tool.exe"
settings_open
ldrv tree-select "${C[menuTree]}" Games >/dev/null
lfix dropfiles "$FORM" "$LARK_WIN\\$LONG_REL\\deep tool.exe" >/dev/null
# The driver prints a text's backslashes doubled.
check_eq "a dropped file whose path is longer than MAX_PATH keeps its whole path" \
  "$(lines 'deep tool' "%usb%\\drag1\\$LONG_REL\\deep tool.exe" | sed 's/\\/\\\\/g')" \
  "$(drv text "${C[titleEdit]}" \; text "${C[commandEdit]}")"
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden

# ---------------------------------------------------------------- scrolling while dragging
# Forty items, more than the tree shows; a Cancel loads them.
MANY=()
for i in $(seq -w 1 40); do MANY+=("0:Item$i:0"); done
settings_open
settings_file "$LARK_DIR/Larkspan.ini" 24699 "${MANY[@]}"
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden
settings_open
# last_shown: Item40's row lies inside the tree's client area.
last_shown() {
  local r t h
  r=$(ldrv tree-rect "${C[menuTree]}" Item40) || return 1
  read -r _ t _ h <<<"$r"
  [ $((t + h)) -le $((TREE_BOTTOM - 2)) ] && [ "$t" -ge "$TREE_TOP" ]
}
read -r TREE_LEFT TREE_TOP _ TREE_H <<<"$(ldrv rects "${C[menuTree]}")"
TREE_BOTTOM=$((TREE_TOP + TREE_H))
if last_shown; then
  e2e_fail "forty items are more than the tree shows" "Item40 is shown at the start"
else
  from=$(item_point Item01 middle)
  # shellcheck disable=SC2086
  drag_steps $from $((TREE_LEFT + 60)) $((TREE_BOTTOM - 8))
  check "held near the tree's bottom edge, a drag scrolls the tree down to its last item" wait_for last_shown
  to=$(item_point Item40 bottom)
  # shellcheck disable=SC2086
  xdotool mousemove $to
  ldrv cursor --expect "$to" >/dev/null
  xdotool mouseup 1
  check_eq "released on the last item's lower third, the first item becomes the last" \
    "Item02,Item03 Item39,Item40,Item01" \
    "$(shape --expect "$(seq -f 'Item%02g' 2 40 | paste -sd,),Item01" | awk -F, '{ print $1 "," $2, $(NF-2) "," $(NF-1) "," $NF }')"
fi
drv click "${C[cancelButton]}" >/dev/null
wait_for settings_hidden

lark_exit
