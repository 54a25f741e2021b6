# The shared vocabulary of the launcher's scenarios, sourced by them after lib.sh: Larkspan in
# a fresh folder on C:, its tray icon clicked and its menus waited for, the settings window
# opened from the tray, its controls by name (from the layout table of Larkspan's own code),
# the look of the panel's fields, message and file dialogs, and the files Larkspan should write.

LARK_EXE=$E2E_BUILD_DIR/launcher/win/Larkspan.exe
LDRIVER=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_lark_driver.exe
LFIXTURE=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_lark_fixture.exe
RECORDER=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_recorder.exe
HOTKEYPROBE=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_hotkeyprobe.exe
LAYOUT_EXE=$E2E_BUILD_DIR/tests/e2e/larkspan/e2e_lark_layout.exe
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
declare -A C=()        # the settings window's controls by name, see settings_map
LARK_TRAY_PT=

# ldrv ARGS...: the settings-window driver (lark_driver.cpp); output without CRs. Its former
# commands mklink, readlink and dropfiles go on to lfix.
ldrv() {
  case $1 in
    mklink | readlink | dropfiles) lfix "$@" ;;
    *) e2e_run_driver "$LDRIVER" "$@" ;;
  esac
}
# lfix ARGS...: the fixture tool (lark_fixture.cpp): shortcuts made and read, files dropped.
lfix() { e2e_run_driver "$LFIXTURE" "$@"; }

# lark_setup NAME: a fresh folder C:\NAME with Larkspan.exe and the recorder; LARK_DIR is its
# unix path, LARK_WIN the Windows one.
lark_setup() {
  LARK_DIR=$WINEPREFIX/drive_c/$1
  LARK_WIN="C:\\$1"
  rm -rf "$LARK_DIR"
  mkdir -p "$LARK_DIR"
  cp "$LARK_EXE" "$RECORDER" "$LARK_DIR/"
  LARK_TRAY_PT=
  C=()
}

# lark_ini LINE...: Larkspan.ini from lines, CR LF ended.
lark_ini() { printf '%s\r\n' "$@" >"$LARK_DIR/Larkspan.ini"; }

# Started from $E2E_TMP (on Z:); ready when its tray icon shows. A new process has new
# controls (C) and may have its icon elsewhere.
lark_start() {
  C=()
  LARK_TRAY_PT=
  pushd "$E2E_TMP" >/dev/null || return 1
  start_bg LARK_PID "$LARK_WIN\\Larkspan.exe"
  popd >/dev/null || return 1
  drv find TForm1 - >/dev/null && drv tray "$LARK_HINT" >/dev/null
}

# The tray icon's centre, from its tooltip rectangle; it stays put while Larkspan runs.
lark_tray_point() {
  [ -n "$LARK_TRAY_PT" ] || LARK_TRAY_PT=$(tray_centre "$LARK_HINT")
  printf '%s\n' "$LARK_TRAY_PT"
}

# menu_open [MS]: waits for a popup menu (E2E_WAIT unless MS is given).
menu_open() { drv find '#32768' - --visible --timeout "${1:-$E2E_WAIT_MS}" >/dev/null 2>&1; }
menu_closed() { ! drv find '#32768' - --visible --timeout 0 >/dev/null 2>&1; }

# menu_choose KEY DONE...: presses KEY in the open menu once the menu takes keys (its thread has
# the foreground: a key sent earlier goes to the window that was in front), then waits for DONE.
# A chosen item closes the menu; should the menu stay open all the same, the key is pressed
# again (three times at most).
menu_choose() {
  local key=$1 try
  shift
  for try in 1 2 3; do
    drv key --menu "$key" >/dev/null || return 1
    if wait_for menu_closed; then wait_for "$@"; return; fi
    e2e_log "the menu is still open after key $key (try $try)"
  done
  return 1
}

lark_gone() { ! kill -0 "$LARK_PID" 2>/dev/null; }

# hotkey_free WORD, hotkey_taken WORD: whether another program could register that hotkey now.
hotkey_free() { [ "$(w64 "$HOTKEYPROBE" "$1"; echo $?)" = 0 ]; }
hotkey_taken() { [ "$(w64 "$HOTKEYPROBE" "$1"; echo $?)" = 1 ]; }

# record_field NAME [DIR]: a field of the record the recorder left in DIR (Larkspan's folder
# unless given): cmdline, cwd, show, foreground.
record_field() { sed -n "s/^$1=//p" "${2:-$LARK_DIR}/record.txt" | tr -d '\r'; }

lines() { printf '%s\n' "$@"; }

# tray_click left|right: a click of that mouse button on Larkspan's tray icon.
tray_click() {
  local pt button
  case $1 in left) button=1 ;; right) button=3 ;; *) e2e_log "tray_click: left or right, not $1"; return 2 ;; esac
  pt=$(lark_tray_point)
  [ -n "$pt" ] || return 1
  xdotool mousemove ${pt% *} ${pt#* } click "$button"
}
# tray_menu left|right: the click, then waits for the menu it opens (the launcher menu from the
# left button, the tray menu from the right).
tray_menu() { tray_click "$1" && menu_open; }
# menu_close: Esc into the open menu, then waits until it has gone.
menu_close() {
  drv key --menu Escape >/dev/null
  wait_for menu_closed
}

lark_exit() {
  tray_menu right && menu_choose x lark_gone
  wait_pid "$LARK_PID" >/dev/null
}

# ---------------------------------------------------------------- the settings window

settings_shown() { drv find TForm1 - --visible --timeout "${1:-0}" >/dev/null 2>&1; }
settings_hidden() { ! settings_shown; }

# settings_open: "&Settings" from the tray icon's right-click menu; FORM is the window and C[]
# its controls by name.
settings_open() {
  tray_menu right || return 1
  menu_choose s settings_shown
  FORM=$(drv find TForm1 - --visible) || return 1
  [ -n "${C[menuTree]:-}" ] || settings_map
}

# The settings window's layout table, as e2e_lark_layout prints it from Larkspan's own table:
# one row per control, name;class;text;left;top;width;height;parent, in the window's client
# area (a panel's child at the panel's position plus its own). Text "*" is not compared (a
# field's content), "+" is any non-empty text; "-" sizes are a label's own; parent "-" for the
# window's own controls, else the panel's name. The window's own rows come first.
# SETTINGS_CLIENT: the window's client area at 96 DPI, "width height".

# settings_layout_read FILE [ARG]: what e2e_lark_layout prints (given ARG), read once a run into
# $E2E_TMP/FILE.
settings_layout_read() {
  local file=${E2E_TMP:-/tmp}/$1 try
  # Under load a Windows program has been seen to end having printed nothing: once more then.
  for try in 1 2; do
    [ -s "$file" ] && break
    w64 "$LAYOUT_EXE" ${2:+"$2"} >"$file.$$" && tr -d '\r' <"$file.$$" >"$file.$$.rows" && [ -s "$file.$$.rows" ] &&
      mv "$file.$$.rows" "$file"
    rm -f "$file.$$" "$file.$$.rows"
  done
  [ -s "$file" ] || { e2e_log "cannot read the settings layout from $LAYOUT_EXE"; return 1; }
  cat "$file"
}
mapfile -t SETTINGS_LAYOUT < <(settings_layout_read settings-layout.txt)
SETTINGS_CLIENT=$(settings_layout_read settings-client.txt client)

# C[name] = handle, each control found by its class and its left and top. With LARK_SCALE (per
# cent, for a display scale other than 100) at the table's left and top times the scale, within
# a pixel.
settings_map() {
  local children row name cls text x y w h
  children=$(drv children "$FORM")
  for row in "${SETTINGS_LAYOUT[@]}"; do
    IFS=';' read -r name cls text x y w h <<<"$row"
    C[$name]=$(awk -F'\t' -v c="$cls" -v x="$x" -v y="$y" -v s="${LARK_SCALE:-100}" '
      function off(got, want) { d = got - want * s / 100; return d < 0 ? -d : d }
      $2 == c { split($5, r, " "); if (off(r[1], x) <= (s == 100 ? 0 : 1) && off(r[2], y) <= (s == 100 ? 0 : 1)) { print $1; exit } }' <<<"$children")
  done
}

# layout_mismatches window|panel|all (or FIRST LAST, rows of the table by number): each such
# control of the table that is missing or differs, in one line.
layout_mismatches() {
  if [ ${#SETTINGS_LAYOUT[@]} -eq 0 ]; then
    printf 'no layout table (see %s)\n' "$LAYOUT_EXE"
    return
  fi
  case $1 in
    window) printf '%s\n' "${SETTINGS_LAYOUT[@]}" | awk -F';' '$8 == "-"' ;;
    panel) printf '%s\n' "${SETTINGS_LAYOUT[@]}" | awk -F';' '$8 != "-"' ;;
    all) printf '%s\n' "${SETTINGS_LAYOUT[@]}" ;;
    *) printf '%s\n' "${SETTINGS_LAYOUT[@]:$1:$(($2 - $1 + 1))}" ;;
  esac >"$E2E_TMP/layout.want"
  drv children "$FORM" | awk -F'\t' '
    NR == FNR { want[++n] = $0; next }
    { split($5, r, " "); seen[$2 " " r[1] " " r[2]] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        split(want[i], w, ";")
        key = w[2] " " w[4] " " w[5]
        if (!(key in seen)) { printf "%s: no %s at %s,%s; ", w[1], w[2], w[4], w[5]; continue }
        split(seen[key], g, "\t")
        if (w[3] == "+" && g[4] == "") printf "%s: empty text; ", w[1]
        if (w[3] != "*" && w[3] != "+" && g[4] != w[3]) printf "%s: text [%s], not [%s]; ", w[1], g[4], w[3]
        if (w[6] != "-" && g[5] != w[4] " " w[5] " " w[6] " " w[7]) printf "%s: rect %s, not %s %s %s %s; ", w[1], g[5], w[4], w[5], w[6], w[7]
        if (g[7] != "visible" || g[8] != "enabled") printf "%s: %s %s; ", w[1], g[7], g[8]
      }
    }' FS=';' "$E2E_TMP/layout.want" FS='\t' -
}

# field_looks NAME...: per control W (window colour), G (button face) or the pixel seen, from
# one screenshot: a text field just inside its right edge, a drop-down box left of its button.
field_looks() {
  local shot=$E2E_TMP/looks.ppm handles=() info white grey form name r x y i=4 fmt=''
  for name in "$@"; do handles+=("${C[$name]}"); done
  info=$(ldrv syscolor 5 15 \; rects "$FORM" "${handles[@]}") || return 1
  white=$(sed -n 1p <<<"$info")
  grey=$(sed -n 2p <<<"$info")
  read -r -a form <<<"$(sed -n 3p <<<"$info")"
  for name in "$@"; do
    read -r -a r <<<"$(sed -n "${i}p" <<<"$info")"
    i=$((i + 1))
    if [[ $name == *Combo ]]; then x=$((r[0] + r[2] - 30)); else x=$((r[0] + r[2] - 6)); fi
    x=$((x - form[0]))
    y=$((r[1] + r[3] / 2 - form[1]))
    fmt+="%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)] "
  done
  import -display "$DISPLAY" -window root -crop "${form[2]}x${form[3]}+${form[0]}+${form[1]}" +repage \
    "ppm:$shot" 2>/dev/null || return 1
  convert "$shot" -format "$fmt" info: 2>/dev/null | tr ' ' '\n' | sed '/^$/d' |
    awk -v w="$white" -v g="$grey" '{ printf "%s%s", (NR > 1 ? " " : ""), ($0 == w ? "W" : $0 == g ? "G" : "(" $0 ")") } END { print "" }'
}

# check_looks NAME EXPECTED FIELD...: waits for the fields to be painted as EXPECTED.
check_looks() {
  local name=$1 want=$2 got
  shift 2
  looks_are() { got=$(field_looks "$@"); [ "$got" = "$want" ]; }
  if wait_for looks_are "$@"; then e2e_pass "$name"; else e2e_fail "$name" "expected [$want], got [$got] for $*"; fi
}

PANEL_FIELDS=(kindCombo titleEdit commandEdit parametersEdit directoryEdit iconFileEdit iconIndexEdit windowCombo)
PANEL_EDITS=(titleEdit commandEdit parametersEdit directoryEdit iconFileEdit iconIndexEdit)

# The read-only state of the six text fields, in panel order: "0 1 1 1 0 0".
readonly_states() {
  local args=() n
  for n in "${PANEL_EDITS[@]}"; do args+=("${C[$n]}"); done
  ldrv readonly "${args[@]}" "$@"
}

# The tree: its shape, as Tools(Editor,Viewer),Games (the driver's options after it); the item
# at a path A/B selected.
shape() { ldrv tree "${C[menuTree]}" --shape "$@"; }
select_item() { ldrv tree-select "${C[menuTree]}" "$1" >/dev/null; }

# type_into FIELD TEXT: a click into the field, its text selected with the keys and replaced.
type_into() {
  local h=${C[$1]}
  ldrv clickat "$h" \; focused "$h" --expect "$h" \; key End shift+Home \; type "$2" >/dev/null
}

# unreplaceable FILE: FILE can no longer be replaced, not even by root, who writes anywhere (a
# save makes a new temporary file each time, so nothing put beside FILE stands in its way). It
# needs the immutable attribute of the file system; returns 1 and says so without it.
# replaceable FILE undoes it; it also runs when the scenario ends early.
unreplaceable() {
  if chattr +i "$1" 2>/dev/null; then
    e2e_at_exit "chattr -i '$1' 2>/dev/null"
  else
    printf 'SKIP %s: a file that cannot be replaced (no immutable attribute for %s here)\n' \
      "$E2E_SCENARIO" "$1"
    return 1
  fi
}
replaceable() { chattr -i "$1" 2>/dev/null || true; }

# The text of Larkspan's error box, raw; then a Return closes it.
error_box() {
  local out=$E2E_TMP/box.txt
  rm -f "$out"
  drv msgbox Larkspan --out "$(winpath "$out")" >/dev/null 2>&1 && cat "$out"
}
close_error_box() {
  local box
  box=$(drv find '#32770' Larkspan --visible) || return 1
  drv foreground "$box" \; key Return >/dev/null
  drv wait-gone "$box" >/dev/null
}

# dialog_wait TITLE: the open or save dialog (or any dialog box so titled), once it shows.
dialog_wait() { drv find '#32770' "$1" --visible; }
# dialog_accept DIALOG NAME: the name typed into its file name field, then Enter; the dialog
# must go.
dialog_accept() {
  local edit
  edit=$(drv child "$1" Edit) || return 1
  ldrv filename "$1" "$2" \; focus "$edit" \; key Return >/dev/null
  drv wait-gone "$1" >/dev/null
}

# ---------------------------------------------------------------- expected files

# ITEM_FIELDS[title] = "Prg;Par;Dir;Win;Ico;Idx" for the items the scenario uses.
declare -A ITEM_FIELDS=()

# sample_menu: the fields of a small menu of each kind of item into ITEM_FIELDS, and the menu
# in SAMPLE_MENU (DEPTH:TITLE:ART, for settings_file): Tools(Editor,Viewer),Games,Net(Mail),
# Mail the recorder in Larkspan's folder (after lark_setup).
sample_menu() {
  ITEM_FIELDS[Tools]=';;;0;;0'
  ITEM_FIELDS[Editor]='notepad.exe;;;0;;0'
  ITEM_FIELDS[Viewer]='winver.exe;;;1;;0'
  ITEM_FIELDS[Games]='%usb%\games\run.exe;-f;%usb%\games;2;%usb%\games\run.exe;3'
  ITEM_FIELDS[Net]=';;;0;%usb%\net.ico;1'
  ITEM_FIELDS[Mail]="%usb%\\${LARK_WIN#*:\\}\\e2e_recorder.exe;mail;;0;;0"
  SAMPLE_MENU=('0:Tools:2' '1:Editor:0' '1:Viewer:0' '0:Games:0' '0:Net:2' '1:Mail:0')
}

# default_settings FILE: the settings file a first start writes (one empty item, the hotkey
# Ctrl+Shift+Alt+Up).
default_settings() {
  printf '%s\r\n' '[Dat]' 'Key=57382' 'Cnt=1' '[0]' 'Tit=New Item' 'Art=0' 'Prg=' 'Par=' 'Dir=' 'Win=0' \
    'Ico=' 'Idx=0' >"$1"
}

# item_lines N DEPTH:TITLE:ART: one section as SaveSettings writes it; the keys per kind.
item_lines() {
  local n=$1 depth title art prg par dir win ico idx marks='' d
  IFS=: read -r depth title art <<<"$2"
  IFS=';' read -r prg par dir win ico idx <<<"${ITEM_FIELDS[$title]:-;;;0;;0}"
  for ((d = 0; d < depth; d++)); do marks+='#|'; done
  ITEM_OUT+=("[$n]" "Tit=$marks$title" "Art=$art")
  [ "$art" = 0 ] && ITEM_OUT+=("Prg=$prg" "Par=$par" "Dir=$dir" "Win=$win")
  [ "$art" = 1 ] || ITEM_OUT+=("Ico=$ico" "Idx=$idx")
}

# settings_file FILE KEY DEPTH:TITLE:ART...: the SettingsFile of these items.
settings_file() {
  local file=$1 key=$2 i=0 e
  shift 2
  ITEM_OUT=('[Dat]' "Key=$key" "Cnt=$#")
  for e in "$@"; do item_lines $i "$e"; i=$((i + 1)); done
  printf '%s\r\n' "${ITEM_OUT[@]}" >"$file"
}

# ini_is KEY DEPTH:TITLE:ART...: waits until Larkspan's settings file is the SettingsFile of
# these items; INI_EDIT, a sed script, changes the expected file first (for fields other than
# ITEM_FIELDS's). check_ini NAME KEY DEPTH:TITLE:ART...: that as one check.
INI_EDIT=
ini_is() {
  settings_file "$E2E_TMP/expected.ini" "$@"
  [ -z "$INI_EDIT" ] || sed -i "$INI_EDIT" "$E2E_TMP/expected.ini"
  wait_for cmp -s "$E2E_TMP/expected.ini" "$LARK_DIR/Larkspan.ini"
}
check_ini() {
  local name=$1
  shift
  ini_is "$@"
  check_files_eq "$name" "$E2E_TMP/expected.ini" "$LARK_DIR/Larkspan.ini"
}

# branch_file FILE DEPTH:TITLE:ART...: a BranchFile: the items, then Dat with the count.
branch_file() {
  local file=$1 i=0 e
  shift
  ITEM_OUT=()
  for e in "$@"; do item_lines $i "$e"; i=$((i + 1)); done
  ITEM_OUT+=('[Dat]' "Cnt=$#")
  printf '%s\r\n' "${ITEM_OUT[@]}" >"$file"
}

# The autostart value's data, or nothing when there is none.
autostart_value() {
  w64 reg query "$RUN_KEY" /v Larkspan 2>/dev/null | tr -d '\r' |
    awk '$1 == "Larkspan" && $2 == "REG_SZ" { sub(/^[ \t]*Larkspan[ \t]+REG_SZ[ \t]+/, ""); print }'
}
autostart_delete() { w64 reg delete "$RUN_KEY" /v Larkspan /f >/dev/null 2>&1; }
