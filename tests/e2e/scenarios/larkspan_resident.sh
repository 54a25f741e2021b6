# Larkspan as a user meets it: first start, single instance, tray icon and hint, the launcher
# menu from a click and from the hotkey, launching items, the tray menu, exit, and the
# error box for a damaged settings file.

# lark_setup, lark_ini, lark_start (from $E2E_TMP, so an item without a working directory
# inherits that), the tray point, menu_open/menu_closed and lark_exit.
# shellcheck source=../larkspan/settings_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../larkspan/settings_helpers.sh"

lark_tray_count() { drv tray 2>/dev/null | awk -F'\t' -v h="$LARK_HINT" '$1 == h { n++ } END { print n + 0 }'; }

# ---------------------------------------------------------------- first start
lark_setup lark1
lark_start
default_settings "$E2E_TMP/default.ini"
wait_for test -f "$LARK_DIR/Larkspan.ini"
check_files_eq "first start writes the default settings file" "$E2E_TMP/default.ini" "$LARK_DIR/Larkspan.ini"
tray_shown() { drv tray "$LARK_HINT" >/dev/null; }
check "the tray icon shows with the hint $LARK_HINT" tray_shown
check "the main window stays hidden" test "$(drv windows TForm1 - --visible | wc -l)" -eq 0

# A second start ends at once and leaves one instance and one icon.
check_eq "a second start ends at once with status 0" "0" "$(w64 "$LARK_WIN\\Larkspan.exe"; echo $?)"
check_eq "one main window after a second start" "1" "$(drv windows TForm1 - | wc -l)"
check_eq "one tray icon after a second start" "1" "$(lark_tray_count)"

# The first start says how to open the menu, in a balloon with the hotkey's words (Wine names
# Ctrl "Control"); a click on it (which Wine's balloon does not report: the shell's
# NIN_BALLOONUSERCLICK is posted as Windows sends it, version 4) opens the menu.
WELCOME="Click here or press Control + Shift + Alt + Up to open your menu. Right-click for Settings, where you add your programs."
check_eq "the first start shows the welcome balloon" "$WELCOME" "$(ldrv balloon)"
xdotool mousemove 900 500
drv post "$(drv find LarkspanTrayWindow -)" $((0x8001)) 0 $(((1 << 16) | 0x405)) >/dev/null
check "a click on the welcome balloon opens the launcher menu" menu_open
menu_close

# A left click on the icon opens the menu at the pointer; Esc closes it.
tray_click left
check "a left click on the tray icon opens the launcher menu" menu_open
screenshot larkspan-default-menu >/dev/null
drv key --menu Escape >/dev/null
check "Esc closes the launcher menu" wait_for menu_closed

# The default hotkey, Ctrl+Shift+Alt+Up, opens it too.
xdotool mousemove 900 500
xdotool key ctrl+shift+alt+Up
check "the default hotkey opens the launcher menu" menu_open
drv key --menu Escape >/dev/null
wait_for menu_closed
check "the hotkey is taken while Larkspan runs" test "$(w64 "$HOTKEYPROBE" 57382; echo $?)" = 1

# The right-click menu's Exit ends the program; the icon and the hotkey go with it.
read -r -a TRAY_RECT <<<"$(drv tray "$LARK_HINT" | cut -f2)"
check "the tray icon is drawn" test "$(import -display "$DISPLAY" -window root -crop "${TRAY_RECT[2]}x${TRAY_RECT[3]}+${TRAY_RECT[0]}+${TRAY_RECT[1]}" -format %k info:)" -gt 1
lark_exit
check "Exit ends the process" test "$(drv windows TForm1 - | wc -l)" -eq 0
# Wine's taskbar keeps the tooltip of a deleted icon, so look at the pixels where it was.
tray_gone() {
  local colours
  colours=$(import -display "$DISPLAY" -window root -crop "${TRAY_RECT[2]}x${TRAY_RECT[3]}+${TRAY_RECT[0]}+${TRAY_RECT[1]}" \
    -format %k info: 2>/dev/null)
  [ "$colours" = 1 ]
}
check "Exit removes the tray icon" wait_for tray_gone
check "after Exit another program can take the hotkey" w64 "$HOTKEYPROBE" 57382
lark_start
no_balloon() { ! ldrv balloon --timeout 4000 >/dev/null 2>&1; }
check "a start with the settings file there shows no welcome" no_balloon
lark_exit

# ---------------------------------------------------------------- a menu of items
# Ctrl+Shift+F12 as hotkey: under Wine Alt closes an open menu before the hotkey arrives.
lark_setup lark2
lark_ini '[Dat]' 'Key=24699' 'Cnt=8' \
  '[0]' 'Tit=&Record plain' 'Art=0' "Prg=%USB%\\lark2\\e2e_recorder.exe" 'Par=-f |%usb%\notes.txt| x' \
    "Dir=%usb%\\lark2" 'Win=0' \
  '[1]' 'Tit=-' 'Art=1' \
  '[2]' 'Tit=&Sub' 'Art=2' \
  '[3]' 'Tit=#|&Maximized' 'Art=0' "Prg=|$LARK_WIN\\e2e_recorder.exe|" 'Par=max' 'Dir=' 'Win=1' \
  '[4]' 'Tit=#|M&inimized' 'Art=0' "Prg=$LARK_WIN\\e2e_recorder.exe" 'Par=' 'Dir=' 'Win=2' \
  '[5]' 'Tit=-' 'Art=1' \
  '[6]' 'Tit=&Empty command' 'Art=0' 'Prg=' \
  '[7]' 'Tit=-' 'Art=1'
lark_start
drv tray "$LARK_HINT" >/dev/null

# launch KEYS...: opens the menu with the hotkey over the test window and types KEYS.
# A chosen item closes the menu; a key that Wine dropped under load leaves it open, and then the
# menu is closed and the keys are typed again (three tries at most).
launch() {
  local try
  for try in 1 2 3; do
    rm -f "$LARK_DIR/record.txt"
    drv foreground "$TARGET" >/dev/null
    xdotool key ctrl+shift+F12
    menu_open || return 1
    drv key --menu "$@" >/dev/null
    wait_for menu_closed && return 0
    e2e_log "the launcher menu is still open after keys $* (try $try)"
    drv key --menu Escape Escape Escape >/dev/null
    wait_for menu_closed
  done
  return 1
}

start_bg TARGET_PID "$E2E_BUILD_DIR/tests/e2e/e2e_testwin.exe" 300 300 400 300
TARGET=$(drv find E2ETargetWnd - --visible)

launch r
if wait_for test -f "$LARK_DIR/record.txt"; then
  # The shell puts the program's path in quotes when it builds the command line.
  check_eq "the command runs with %usb% expanded and | turned into quotes" \
    "\"C:\\lark2\\e2e_recorder.exe\" -f \"%usb%\\notes.txt\" x" "$(record_field cmdline)"
  check_eq "the working directory has %usb% expanded" "C:\\lark2" "$(record_field cwd)"
  check_eq "window mode 0 starts normally (SW_SHOWNORMAL)" "1" "$(record_field show)"
  check_eq "the window in the foreground before the menu has it back at the launch" \
    "E2ETargetWnd|E2E Target" "$(record_field foreground)"
else
  e2e_fail "choosing an item starts its command" "no record.txt"
fi
screenshot larkspan-fixture-after-launch >/dev/null

launch s m
if wait_for test -f "$LARK_DIR/record.txt"; then
  check_eq "a quoted command in a submenu starts maximized (SW_SHOWMAXIMIZED)" "3" "$(record_field show)"
  check_eq "an empty working directory leaves Larkspan's current folder" "$(winpath "$E2E_TMP")" \
    "$(record_field cwd)"
else
  e2e_fail "a submenu item starts its command" "no record.txt"
fi

launch s i
if wait_for test -f "$LARK_DIR/record.txt"; then
  check_eq "window mode 2 starts minimized (SW_MINIMIZE)" "6" "$(record_field show)"
else
  e2e_fail "a minimized item starts its command" "no record.txt"
fi

launch e
wait_for menu_closed
check "an item with an empty command starts nothing" wait_until 2 test ! -f "$LARK_DIR/record.txt"
sleep 0.5
check "still nothing started after a while" test ! -f "$LARK_DIR/record.txt"

# The hotkey while the menu is open closes it; once more opens it again.
xdotool key ctrl+shift+F12
menu_open
xdotool key ctrl+shift+F12
check "the hotkey closes the open launcher menu" wait_for menu_closed
xdotool key ctrl+shift+F12
check "the hotkey opens it again after that" menu_open
screenshot larkspan-fixture-menu >/dev/null
drv key --menu Escape >/dev/null
wait_for menu_closed

# A menu at the screen's top-left corner: the hotkey closes it too, and starts nothing (a
# click made up at the screen origin would land on the menu itself).
rm -f "$LARK_DIR/record.txt"
xdotool mousemove 0 0
xdotool key ctrl+shift+F12
menu_open
top_left_menu() { drv windows '#32768' - --visible | grep -q $'\t0 0 '; }
check "the hotkey opens the launcher menu at the top-left corner" top_left_menu
xdotool key ctrl+shift+F12
check "the hotkey closes the launcher menu at the top-left corner" wait_for menu_closed
check "closing the menu at the corner starts no item" test ! -f "$LARK_DIR/record.txt"
menu_closed || { drv key --menu Escape >/dev/null; wait_for menu_closed; }
xdotool mousemove 900 500

# A right click shows the tray menu also right after the launcher menu. Esc there leaves none of
# Larkspan's hidden windows in the foreground: the keys go back to the notification area.
LARK_TRAY=$(drv find LarkspanTrayWindow -)
LARK_MAIN=$(drv find TForm1 -)
not_hidden_in_front() {
  local front
  front=$(drv foreground)
  [ -n "$front" ] && [ "$front" != "$LARK_TRAY" ] && [ "$front" != "$LARK_MAIN" ]
}
tray_click right
check "a right click opens the tray menu" menu_open
screenshot larkspan-tray-menu >/dev/null
menu_close
check "Esc on the tray menu leaves no hidden window of Larkspan in the foreground" not_hidden_in_front

# Esc on the launcher menu opened by a click: the window that was in front has the foreground
# again (on Windows the click has made the taskbar the foreground first).
drv foreground "$TARGET" >/dev/null
drv foreground "$(drv find Shell_TrayWnd -)" >/dev/null
tray_menu left
menu_close
check_eq "Esc on the menu opened by a click gives the window that was in front the foreground" \
  "$TARGET" "$(drv foreground)"

# The icon chosen from the keyboard (Win+B, the arrows, Enter): the shell tells the icon with
# NIN_KEYSELECT and its anchor point (version 4), as posted here. Esc leaves the focus with the
# notification area, not with a hidden window.
drv foreground "$TARGET" >/dev/null
pt=$(lark_tray_point)
drv post "$LARK_TRAY" $((0x8001)) $(((${pt#* } << 16) | ${pt% *})) $(((1 << 16) | 0x401)) >/dev/null
check "the icon chosen from the keyboard opens the launcher menu" menu_open
menu_close
check "Esc on the menu opened from the keyboard leaves no hidden window of Larkspan in front" \
  not_hidden_in_front
lark_exit
drv kill "$TARGET" >/dev/null 2>&1

# ---------------------------------------------------------------- no hotkey
lark_setup lark3
lark_ini '[Dat]' 'Key=0' 'Cnt=1' '[0]' 'Tit=Only' 'Art=0'
lark_start
drv tray "$LARK_HINT" >/dev/null
xdotool key ctrl+shift+alt+Up
check "Key 0: the default hotkey opens nothing" wait_until 1.5 menu_closed
sleep 0.5
check "Key 0: still no menu" menu_closed
check "Key 0: the default combination is free" w64 "$HOTKEYPROBE" 57382
tray_click left
check "Key 0: a click still opens the menu" menu_open
menu_close
lark_exit

# ---------------------------------------------------------------- a damaged count
lark_setup lark4
lark_ini '[Dat]' 'Key=57382' 'Cnt=-3' '[0]' 'Tit=Lost' 'Art=0'
cp "$LARK_DIR/Larkspan.ini" "$E2E_TMP/damaged.ini"
start_bg LARK_PID "$LARK_WIN\\Larkspan.exe"
check_eq "a negative count shows the error box" "Range check error." \
  "$(drv msgbox Larkspan 2>&1)"
box=$(drv find '#32770' Larkspan)
drv foreground "$box" \; key Return >/dev/null
drv wait-gone "$box" >/dev/null
check "after the error Larkspan stays in the tray" tray_shown
check_files_eq "the damaged file is not overwritten" "$E2E_TMP/damaged.ini" "$LARK_DIR/Larkspan.ini"
lark_exit
