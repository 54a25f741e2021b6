# Fenstra started from a Larkspan menu item moves the window that was in front before the menu
# opened (from the hotkey or from the tray icon): the launcher hands the foreground back
# before it launches the item. A second item, the one the README shows, starts a program
# through cmd and places its window with /exe: /wait:. A third, also from the README, restores
# a layout kept on the Larkspan drive, named from the item's folder.

# lark_setup, lark_ini, lark_start, menu_open/menu_closed and lark_exit.
# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

FENSTRA=$E2E_BUILD_DIR/placer/win/Fenstra.exe
if [ ! -f "$FENSTRA" ] || [ ! -f "$LARK_EXE" ]; then
  e2e_fail "Fenstra.exe and Larkspan.exe built" "missing $FENSTRA or $LARK_EXE"
  return
fi

# Ctrl+Shift+F12 as hotkey: under Wine Alt closes an open menu before the hotkey arrives.
lark_setup fenstra1
cp "$FENSTRA" "$LARK_DIR/"
mkdir -p "$LARK_DIR/Layouts"
printf '%s\r\n' '[monitor]' 'rectangle = 0 0 1920 1080' 'working area = 0 0 1920 1060' '[window]' \
  'program = e2e_testwin.exe' 'class = E2ETargetWnd' 'title = E2E Target' 'frame = 700 100 500 400' \
  'monitor = 1' >"$LARK_DIR/Layouts/desk.layout"
lark_ini '[Dat]' 'Key=24699' 'Cnt=3' \
  '[0]' 'Tit=&Left half' 'Art=0' "Prg=%usb%\\fenstra1\\Fenstra.exe" 'Par=l t s2' 'Dir=' 'Win=0' \
    'Ico=' 'Idx=0' \
  '[1]' 'Tit=&Notepad on the left' 'Art=0' 'Prg=C:\windows\system32\cmd.exe' \
    'Par=/c start notepad.exe & Fenstra.exe /exe:notepad.exe /wait:10 l t s2' \
    "Dir=%usb%\\fenstra1" 'Win=2' 'Ico=' 'Idx=0' \
  '[2]' 'Tit=&Restore the desk' 'Art=0' "Prg=%usb%\\fenstra1\\Fenstra.exe" 'Par=/restore:desk.layout' \
    "Dir=%usb%\\fenstra1\\Layouts" 'Win=0' 'Ico=' 'Idx=0'
if ! lark_start; then
  e2e_fail "Larkspan starts" "no main window or tray icon"
  return
fi

start_bg tpid "$TESTWIN" 300 300 400 300
target=$(drv find E2ETargetWnd - --visible)
if [ -z "$target" ]; then
  e2e_fail "test window starts" "no E2ETargetWnd window"
  lark_exit
  return
fi

drv foreground "$target" >/dev/null
xdotool key ctrl+shift+F12
check "the hotkey opens the launcher menu over the test window" menu_open
drv key --menu l >/dev/null
left_half() { [ "$(drv rect "$target")" = "0 0 960 1060" ]; }
check "choosing the item moves the window that was in front to the left half" wait_for left_half
check_rect "the window has the left half of the work area" "$target" "0 0 960 1060"
check "the launcher menu is closed" wait_for menu_closed

# From the tray icon: on Windows the click makes the taskbar the foreground window before
# the icon hears of it, so the scene is set so here. The window in front before still moves.
drv move "$target" 300 300 400 300 >/dev/null
drv foreground "$target" >/dev/null
taskbar=$(drv find Shell_TrayWnd -)
drv foreground "$taskbar" >/dev/null
check_eq "the taskbar is the foreground window before the click" "$taskbar" "$(drv foreground)"
tray_click left
check "a left click on the tray icon opens the launcher menu" menu_open
check "the item chosen from the tray's menu moves the window that was in front to the left half" \
  menu_choose l left_half
check_rect "that window has the left half of the work area" "$target" "0 0 960 1060"
check "the launcher menu is closed after the tray's item" wait_for menu_closed
xdotool mousemove 900 500

# Windows 11 shows a new icon in the hidden-icons flyout, so the click there makes the flyout the
# foreground window: a stand-in of its class is. The flyout is the shell's, and the window in
# front before it still moves.
drv move "$target" 300 300 400 300 >/dev/null
drv foreground "$target" >/dev/null
start_bg fpid "$TESTWIN" --class TopLevelWindowForOverflowXamlIsland 1500 880 200 150
flyout=$(drv find TopLevelWindowForOverflowXamlIsland - --visible)
drv foreground "$flyout" >/dev/null
check_eq "the flyout's stand-in is the foreground window before the click" "$flyout" "$(drv foreground)"
tray_click left
check "a click on the icon with the flyout in front opens the launcher menu" menu_open
check "the item chosen moves the window in front before the flyout, not the flyout" \
  menu_choose l left_half
check_rect "the flyout's stand-in stays where it was" "$flyout" "1500 880 200 150"
drv close "$flyout" >/dev/null
wait_pid "$fpid" >/dev/null
xdotool mousemove 900 500

xdotool key ctrl+shift+F12
check "the hotkey opens the launcher menu for the layout" menu_open
at_saved_place() { [ "$(drv rect "$target")" = "700 100 500 400" ]; }
check "the item restores the layout from the Larkspan drive: the window at its saved frame" \
  menu_choose r at_saved_place
check "the launcher menu is closed after the layout's item" wait_for menu_closed

drv close "$target" >/dev/null
wait_pid "$tpid" >/dev/null

xdotool key ctrl+shift+F12
check "the hotkey opens the launcher menu again" menu_open
check "the item for Notepad is chosen" menu_choose n menu_closed
notepad=
notepad_left() {
  [ -n "$notepad" ] || notepad=$(drv find Notepad - --visible --timeout 0 2>/dev/null)
  [ -n "$notepad" ] && [ "$(drv rect "$notepad")" = "0 0 960 1060" ]
}
check "the item started through cmd places the program it starts on the left half" wait_until 30 notepad_left
[ -n "$notepad" ] && drv close "$notepad" >/dev/null
lark_exit
