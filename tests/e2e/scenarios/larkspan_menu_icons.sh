# The launcher menu's item icons show what their files hold at each opening: an icon file
# replaced by one of another colour, an icon file deleted, and one created again.

# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

DIE_ICONS=$E2E_ROOT/tests/e2e/icons

# die_colour N: the body colour of die N's 16-pixel image, its most frequent colour (#RRGGBB).
die_colour() {
  local ico=$DIE_ICONS/die$1.ico frame
  frame=$(identify -format '%w\n' "$ico" | awk '$1 == 16 { print NR - 1; exit }')
  convert "${ico}[$frame]" -format %c histogram:info:- | sort -rn | awk 'NR == 1 { print substr($3, 1, 7) }'
}

# menu_colours: the colours of the open launcher menu's pixels, one #RRGGBB a line.
menu_colours() {
  local h x y w ht
  h=$(drv find '#32768' - --visible) || return 1
  read -r x y w ht <<<"$(drv rect "$h")"
  import -display "$DISPLAY" -window root png:- 2>/dev/null |
    convert png:- -crop "${w}x${ht}+${x}+${y}" +repage -format %c histogram:info:- |
    awk '{ print substr($3, 1, 7) }'
}
menu_shows() { menu_colours | grep -qix "$1"; }
# menu_shows_only SHOWN NOT...: the menu is drawn with SHOWN and holds none of the others.
menu_shows_only() {
  local colours c
  colours=$(menu_colours) || return 1
  grep -qix "$1" <<<"$colours" || return 1
  shift
  for c in "$@"; do grep -qix "$c" <<<"$colours" && return 1; done
  return 0
}

open_menu() {
  xdotool mousemove 900 400
  xdotool key ctrl+shift+F12
  menu_open
}
# A check that failed after a wait has had the menu closed already (e2e_recover).
close_menu() {
  menu_closed || drv key --menu Escape >/dev/null
  wait_for menu_closed
}

RED=$(die_colour 1) GREEN=$(die_colour 2) BLUE=$(die_colour 3) PURPLE=$(die_colour 5)

lark_setup larkicons
cp "$DIE_ICONS/die1.ico" "$LARK_DIR/item.ico"
cp "$DIE_ICONS/die2.ico" "$LARK_DIR/other.ico"
# Ctrl+Shift+F12: under Wine Alt closes an open menu before the hotkey arrives.
lark_ini '[Dat]' 'Key=24699' 'Cnt=3' \
  '[0]' 'Tit=&Changing' 'Art=0' 'Prg=%usb%\larkicons\e2e_recorder.exe' 'Ico=%usb%\larkicons\item.ico' 'Idx=0' \
  '[1]' 'Tit=&Going' 'Art=0' 'Prg=%usb%\larkicons\e2e_recorder.exe' 'Ico=%usb%\larkicons\other.ico' 'Idx=0' \
  '[2]' 'Tit=&Plain' 'Art=0' 'Prg='
lark_start

open_menu
check "the first opening shows both items' icons" wait_for eval 'menu_shows "$RED" && menu_shows "$GREEN"'
screenshot larkspan-icons-first >/dev/null
close_menu

# Same size, new last-write time: only the time tells the change.
cp "$DIE_ICONS/die3.ico" "$LARK_DIR/item.ico"
rm "$LARK_DIR/other.ico"
open_menu
check "an icon file replaced by another colour shows the new colour at the next opening" \
  wait_for menu_shows_only "$BLUE" "$RED"
check "a deleted icon file shows no image" menu_shows_only "$BLUE" "$GREEN"
screenshot larkspan-icons-changed >/dev/null
close_menu

open_menu
check "an unchanged opening keeps showing the new colour" wait_for menu_shows_only "$BLUE" "$RED" "$GREEN"
close_menu

cp "$DIE_ICONS/die5.ico" "$LARK_DIR/other.ico"
open_menu
check "an icon file created again shows at the next opening" \
  wait_for eval 'menu_shows "$PURPLE" && menu_shows "$BLUE"'
close_menu
lark_exit
