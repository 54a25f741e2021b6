# Larkspan at other display scales. First in the run's 96-DPI desktop, the settings window told
# that it has come onto a monitor at 144 DPI and back (Wine gives every monitor the same scale,
# so the system's message is sent by the driver). Then at 150 % (144 DPI), in an X server and a
# prefix of its own with LogPixels 144: the settings window and its controls at 1.5 times their
# 96-DPI rectangles, its texts not clipped, a few of the settings window's checks again, the
# launcher menu's images at 24 pixels and the icon picker's at 48; screenshots of the window and
# the menu in the artifacts.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"
# The icon picker is a passing window: closed with the dialogs when a wait ran out.
E2E_PASSING_CLASSES=TForm2


# The calls of newer systems are looked up at run time: an import of one would keep the
# program from starting on Windows 7.
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
  newer=$(x86_64-w64-mingw32-objdump -p "$LARK_EXE" | grep -oE '\b(GetDpiFor[A-Za-z]*|GetSystemMetricsForDpi|AdjustWindowRectExForDpi|SystemParametersInfoForDpi|SetThreadDpiAwarenessContext|SetProcessDpiAwareness[A-Za-z]*|GetProcessDpiAwareness)\b' | sort -u | paste -sd' ')
  check_eq "Larkspan.exe imports no DPI call newer than Windows 7" "" "$newer"
else
  printf 'SKIP %s: imports not read (no x86_64-w64-mingw32-objdump)\n' "$E2E_SCENARIO"
fi

# shot: the settings window as it looks now, in SHOT; wr its rectangle.
shot() {
  read -r -a wr <<<"$(drv rect "$FORM")"
  import -display "$DISPLAY" -window root -crop "${wr[2]}x${wr[3]}+${wr[0]}+${wr[1]}" +repage -strip \
    "png:$SHOT" 2>/dev/null
}

# Each control of the table at 1.5 times its rectangle, within a pixel: left and top for all,
# width and height where the table gives them, except a drop-down box's height (its font's).
scaled_mismatches() {
  printf '%s\n' "${SETTINGS_LAYOUT[@]}" >"$E2E_TMP/layout.want"
  drv children "$FORM" | awk -F'\t' '
    function off(got, want) { d = got - want * 1.5; return d < 0 ? -d : d }
    NR == FNR { want[++n] = $0; next }
    { kids[++k] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        split(want[i], w, ";")
        found = ""
        for (j = 1; j <= k; j++) {
          split(kids[j], g, "\t"); split(g[5], r, " ")
          if (g[2] == w[2] && off(r[1], w[4]) <= 1 && off(r[2], w[5]) <= 1) { found = g[5]; break }
        }
        if (found == "") { printf "%s: no %s near %s,%s x 1.5; ", w[1], w[2], w[4], w[5]; continue }
        split(found, r, " ")
        if (w[6] != "-" && (off(r[3], w[6]) > 1 || (w[2] != "ComboBox" && off(r[4], w[7]) > 1)))
          printf "%s: %s, not %s %s %s %s x 1.5; ", w[1], found, w[4], w[5], w[6], w[7]
      }
    }' FS=';' "$E2E_TMP/layout.want" FS='\t' -
}
# unclipped INSET EDGES NAME...: for each control, its picture inside INSET pixels of its edges
# has ink (pixels other than its corner's colour) and none on the EDGES named (l t r b): a text
# that is cut off runs up to the edge where it is cut.
unclipped() {
  local inset=$1 edges=$2 name r bbox bad='' handles=() rects i=0
  shift 2
  for name in "$@"; do handles+=("${C[$name]:-none}"); done
  mapfile -t rects < <(ldrv rects "${handles[@]}")
  for name in "$@"; do
    read -r -a r <<<"${rects[$i]:-}"
    i=$((i + 1))
    if [ "${#r[@]}" != 4 ]; then bad+="$name (no rectangle) "; continue; fi
    bbox=$(convert "$SHOT" -crop "${r[2]}x${r[3]}+$((r[0] - wr[0]))+$((r[1] - wr[1]))" +repage \
      -shave "${inset}x${inset}" -format '%w %h %@' info: 2>/dev/null)
    awk -v e="$edges" '{
        split($3, a, /[x+]/); w = $1; h = $2
        if (a[1] == 0 || a[1] == w && a[2] == h) exit 1   # no ink, or ink everywhere
        if (e ~ /l/ && a[3] == 0) exit 1
        if (e ~ /t/ && a[4] == 0) exit 1
        if (e ~ /r/ && a[3] + a[1] >= w) exit 1
        if (e ~ /b/ && a[4] + a[2] >= h) exit 1
      }' <<<"$bbox" || bad+="$name ($bbox in ${r[*]}) "
  done
  printf '%s' "$bad"
}

# ink_height NAME: how many rows of a button's face its caption takes.
ink_height() {
  local r
  read -r -a r <<<"$(drv rect "${C[$1]}")"
  convert "$SHOT" -crop "${r[2]}x${r[3]}+$((r[0] - wr[0]))+$((r[1] - wr[1]))" +repage -shave 3x3 \
    -format '%@' info: 2>/dev/null | awk -F'[x+]' '{ print $2 }'
}

# folder_fill NAME: the size (WxH) of the folder glyph's yellow inside on a button; the folder
# icon's 24-pixel image has it 18x11, its 16-pixel one 12x7 (a button draws an icon at its size).
FOLDER_FILL='rgb(250,210,70)'
folder_fill() {
  local r
  read -r -a r <<<"$(drv rect "${C[$1]}")"
  convert "$SHOT" -crop "${r[2]}x${r[3]}+$((r[0] - wr[0]))+$((r[1] - wr[1]))" +repage \
    -fill black +opaque "$FOLDER_FILL" -fill white -opaque "$FOLDER_FILL" -format '%@' info: 2>/dev/null |
    sed 's/+.*//'
}

# ---------------------------------------------------------------- a change of scale
SHOT=$E2E_TMP/settings.png
ICONS_EXE=$E2E_BUILD_DIR/tests/e2e/icons/e2e_icons.exe
lark_setup dpi0
cp "$ICONS_EXE" "$LARK_DIR/"
ITEM_FIELDS['&Die']="notepad.exe;;;0;$LARK_WIN\\e2e_icons.exe;2"
settings_file "$LARK_DIR/Larkspan.ini" 24699 '0:&Die:0'
lark_start
if settings_open; then
  read -r -a at96 <<<"$(drv rect "$FORM")"
  shot
  h96=$(ink_height duplicateButton)
  check_eq "at 96 DPI the glyphs are the icons' 16-pixel images" "12x7 12x7 12x7" \
    "$(folder_fill commandBrowseButton) $(folder_fill directoryBrowseButton) $(folder_fill iconFileBrowseButton)"
  read -r cw ch <<<"$SETTINGS_CLIENT"
  bw=$((at96[2] - cw)) bh=$((at96[3] - ch))
  cw144=$(((cw * 3 + 1) / 2)) ch144=$(((ch * 3 + 1) / 2))
  ldrv dpichanged "$FORM" 144 "${at96[0]}" "${at96[1]}" $((cw144 + bw)) $((ch144 + bh)) >/dev/null
  check_eq "told of 144 DPI, the window takes the suggested size" "0 0 $cw144 $ch144" "$(drv rect "$FORM" --client)"
  check_eq "told of 144 DPI, every control moves to 1.5 times its rectangle" "" "$(scaled_mismatches)"
  shot
  h144=$(ink_height duplicateButton)
  if [ $((h144 * 10)) -ge $((h96 * 13)) ] 2>/dev/null; then e2e_pass "told of 144 DPI, the captions are drawn in a larger font"
  else e2e_fail "told of 144 DPI, the captions are drawn in a larger font" "a caption's rows: $h96 at 96 DPI, $h144 at 144"; fi
  check_eq "told of 144 DPI, the glyphs are the icons' 24-pixel images" "18x11 18x11 18x11" \
    "$(folder_fill commandBrowseButton) $(folder_fill directoryBrowseButton) $(folder_fill iconFileBrowseButton)"
  check_eq "told of 144 DPI, no button's caption is cut off" "" \
    "$(unclipped 3 ltrb okButton cancelButton exportButton importButton duplicateButton newButton deleteButton commandDriveButton directoryDriveButton iconFileDriveButton iconPickButton)"
  ldrv dpichanged "$FORM" 96 "${at96[@]}" >/dev/null
  check_eq "back at 96 DPI, the window has its old rectangle" "${at96[*]}" "$(drv rect "$FORM")"
  check_eq "back at 96 DPI, every control has its rectangle again" "" "$(layout_mismatches all)"

  # The icon picker, told the same: items of 48 + 12 pixels, the selection kept.
  PICK=$(drv click "${C[iconPickButton]}" \; find TForm2 - --visible) || PICK=
  if [ -n "$PICK" ]; then
    PLIST=$(drv child "$PICK" ListBox)
    read -r -a pr <<<"$(drv rect "$PICK")"
    check_eq "the icon picker at 96 DPI: items 40 pixels high, icon 2 selected" "40 2" \
      "$(drv send "$PLIST" 0x1A1 \; send "$PLIST" 0x188 | paste -sd' ')"
    ldrv dpichanged "$PICK" 144 "${pr[0]}" "${pr[1]}" $((pr[2] * 3 / 2)) $((pr[3] * 3 / 2)) >/dev/null
    check_eq "told of 144 DPI, the picker's items are 60 pixels high, icon 2 still selected" "60 2" \
      "$(drv send "$PLIST" 0x1A1 \; send "$PLIST" 0x188 | paste -sd' ')"
    drv close "$PICK" \; wait-gone "$PICK" >/dev/null
  else
    e2e_fail "the icon picker opens at 96 DPI" "no TForm2"
  fi
  drv click "${C[cancelButton]}" >/dev/null
  wait_for settings_hidden
else
  e2e_fail "\"&Settings\" opens the settings window at 96 DPI" "no window"
fi
lark_exit
C=()

# ---------------------------------------------------------------- at 144 DPI
if ! e2e_start_scaled 144; then
  e2e_fail "a desktop at 144 DPI starts" "see the log above"
  exit 0
fi
LARK_SCALE=150

DIE1='rgb(200,40,40)'  # die 1's body; tools/make_icons.py draws it 14 of 16 grid steps wide

# die_box [CROP]: the bounding box (WxH+X+Y) of die 1's body colour on the screen or in a part
# of it, in DIE_BOX.
die_box() {
  local shot=$E2E_TMP/die.png
  DIE_BOX=
  import -display "$DISPLAY" -window root ${1:+-crop "$1"} +repage "png:$shot" 2>/dev/null || return 1
  DIE_BOX=$(convert "$shot" -fill black +opaque "$DIE1" -fill white -opaque "$DIE1" -format '%@' info: 2>/dev/null)
}
lark_setup dpi1
cp "$ICONS_EXE" "$E2E_ROOT/tests/e2e/icons/size_probe.ico" "$LARK_DIR/"
ITEM_FIELDS['&Die']="notepad.exe;;;0;$LARK_WIN\\e2e_icons.exe;0"
ITEM_FIELDS['&Probe']="notepad.exe;;;0;$LARK_WIN\\size_probe.ico;0"
ITEM_FIELDS['&Notepad']='notepad.exe;;;0;;0'
settings_file "$LARK_DIR/Larkspan.ini" 24699 '0:&Die:0' '0:&Probe:0' '0:&Tools:2' '1:&Notepad:0' \
  '0:--------------------:1'
check "Larkspan starts at 144 DPI" lark_start

# ---------------------------------------------------------------- the settings window
check "\"&Settings\" opens the settings window" settings_open
read -r cw ch <<<"$SETTINGS_CLIENT"
check_eq "the client area is $cw x $ch times 1.5" "0 0 $(((cw * 3 + 1) / 2)) $(((ch * 3 + 1) / 2))" \
  "$(drv rect "$FORM" --client)"
read -r -a wr <<<"$(drv rect "$FORM")"
check_eq "the window is centred on the screen" "$(( (1920 - wr[2]) / 2 )) $(( (1080 - wr[3]) / 2 ))" "${wr[0]} ${wr[1]}"

check_eq "every control is at 1.5 times its rectangle, within a pixel" "" "$(scaled_mismatches)"

# The window as it looks; also in the artifacts.
SHOT=$E2E_ARTIFACTS/larkspan-144dpi-settings.png
shot

check_eq "the glyphs are the icons' 24-pixel images" "18x11 18x11 18x11" \
  "$(folder_fill commandBrowseButton) $(folder_fill directoryBrowseButton) $(folder_fill iconFileBrowseButton)"
check_eq "no button's caption is cut off" "" \
  "$(unclipped 3 ltrb okButton cancelButton exportButton importButton duplicateButton newButton deleteButton commandDriveButton directoryDriveButton iconFileDriveButton iconPickButton)"
check_eq "the fixed-size label and check box show their whole text" "" "$(unclipped 0 rb iconIndexCaption autostartCheck)"
# The link's underline sits on its last row, as at 96 DPI.
check_eq "the link shows its whole text" "" "$(unclipped 0 r homePageLink)"

# A few of the 96-DPI checks again.
check_eq "the tree opens collapsed with the first item selected" \
  "$(printf '%s\n' '&Die [selected]' '&Probe' '&Tools' '  &Notepad' '--------------------')" \
  "$(ldrv tree "${C[menuTree]}")"
check_looks "a program: every field is white" "W W W W W W W W" "${PANEL_FIELDS[@]}"
ldrv tree-select "${C[menuTree]}" '--------------------' >/dev/null
check_looks "a separator: all but the kind box are grey" "W G G G G G G G" "${PANEL_FIELDS[@]}"

# The icon picker: items of 48 + 12 pixels, die 1 drawn 42 pixels wide (its 32-pixel image, the
# largest there is, scaled to 48).
ldrv tree-select "${C[menuTree]}" '&Die' >/dev/null
PICK=$(drv click "${C[iconPickButton]}" \; find TForm2 - --visible) || PICK=
if [ -n "$PICK" ]; then
  PLIST=$(drv child "$PICK" ListBox)
  check_eq "the icon picker's items are 60 pixels high" 60 "$(drv send "$PLIST" 0x1A1)"
  read -r -a lr <<<"$(drv rect "$PLIST")"
  die_width() {
    die_box "${lr[2]}x${lr[3]}+${lr[0]}+${lr[1]}" &&
      [ "${DIE_BOX%%x*}" -ge 41 ] 2>/dev/null && [ "${DIE_BOX%%x*}" -le 43 ]
  }
  if wait_for die_width; then e2e_pass "the icon picker draws die 1 at 48 pixels"
  else e2e_fail "the icon picker draws die 1 at 48 pixels" "die 1's body: $DIE_BOX, not 42 wide"; fi
  drv foreground "$PICK" \; key Escape \; wait-gone "$PICK" >/dev/null
else
  e2e_fail "the icon picker opens" "no TForm2"
fi

# OK still saves what was typed.
type_into titleEdit '&Dice'
drv click "${C[okButton]}" >/dev/null
saved_title() { grep -q $'^Tit=&Dice\r$' "$LARK_DIR/Larkspan.ini"; }
check "typing a title and OK save it" wait_for saved_title

# ---------------------------------------------------------------- the launcher menu
# Its item images at the small-icon size of 144 DPI, taken from the icon file's own 24-pixel
# image: the size probe's is a square of its own colour, which shows 24 pixels wide.
PROBE24='rgb(10,10,210)'
xdotool mousemove 700 300
xdotool key ctrl+shift+F12
if menu_open; then
  probe_box() {
    local shot=$E2E_TMP/menu.png
    import -display "$DISPLAY" -window root "png:$shot" 2>/dev/null || return 1
    PROBE_BOX=$(convert "$shot" -fill black +opaque "$PROBE24" -fill white -opaque "$PROBE24" -format '%@' info: 2>/dev/null)
    [ "${PROBE_BOX%%+*}" = 24x24 ]
  }
  if wait_for probe_box; then e2e_pass "the launcher menu draws the icon file's 24-pixel images"
  else e2e_fail "the launcher menu draws the icon file's 24-pixel images" "the probe's 24-pixel colour: [$PROBE_BOX], not 24x24"; fi
  screenshot larkspan-144dpi-menu >/dev/null
  drv key --menu Escape >/dev/null
  wait_for menu_closed
else
  e2e_fail "the hotkey opens the launcher menu" "no menu"
fi
lark_exit

# The menu fits its captions: the last entry, without an image (its icon file holds none), has
# the longest caption; its width in black ink is the width of the same caption (the same key
# underlined) in a submenu whose entries all have images (not cut there). Wine sizes a menu by each entry's own image
# while it draws every caption beside the widest one, so an entry measured without room lost
# the end of its caption ("File manage").
lark_setup dpi2
cp "$E2E_ROOT/tests/e2e/icons/size_probe.ico" "$LARK_DIR/"
printf 'no icons here' >"$LARK_DIR/plain.txt"
lark_ini '[Dat]' 'Key=24699' 'Cnt=4' \
  '[0]' 'Tit=&Sub' 'Art=2' \
  '[1]' 'Tit=#|&One' 'Art=0' 'Prg=notepad.exe' "Ico=$LARK_WIN\\size_probe.ico" 'Idx=0' \
  '[2]' 'Tit=#|&File manager' 'Art=0' 'Prg=notepad.exe' "Ico=$LARK_WIN\\size_probe.ico" 'Idx=0' \
  '[3]' 'Tit=&File manager' 'Art=0' 'Prg=notepad.exe' "Ico=$LARK_WIN\\plain.txt" 'Idx=0'
# ink_width RECT: the width of the black pixels in the lower half of a menu's rectangle.
ink_width() {
  local r shot=$E2E_TMP/ink.png
  read -r -a r <<<"$1"
  import -display "$DISPLAY" -window root -crop "${r[2]}x$((r[3] / 2 - 3))+${r[0]}+$((r[1] + r[3] / 2))" \
    +repage "png:$shot" 2>/dev/null || return 1
  convert "$shot" -fill white +opaque black -format '%@' info: 2>/dev/null | sed 's/x.*//'
}
if lark_start; then
  xdotool mousemove 700 300
  xdotool key ctrl+shift+F12
  if menu_open; then
    drv key --menu s >/dev/null
    both_open() { [ "$(drv windows '#32768' - --visible | wc -l)" -eq 2 ]; }
    wait_for both_open
    sleep 0.5  # drawn
    top=$(drv windows '#32768' - --visible | awk -F'\t' '$4 ~ /^700 300 / { print $4 }')
    sub=$(drv windows '#32768' - --visible | awk -F'\t' '$4 !~ /^700 300 / { print $4 }')
    whole=$(ink_width "$sub")
    check_eq "at 144 DPI the last entry, without an image, shows its whole caption" \
      "$whole" "$(ink_width "$top")"
    screenshot larkspan-144dpi-captions >/dev/null
    drv key --menu Escape Escape >/dev/null
    wait_for menu_closed
  else
    e2e_fail "the hotkey opens the launcher menu of captions" "no menu"
  fi
  lark_exit
else
  e2e_fail "Larkspan starts with the menu of captions" "no tray icon"
fi
