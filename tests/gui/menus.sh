# The menus and tool buttons: a filter button and a digit button change their
# pictures, and "Always Solve Singles" chosen with a real click on the
# Settings menu is stored in kelvo.dfs on Exit (display word, bit 0x4).
dfs_bit() { echo $(( 0x$(od -An -tx1 -j2 -N1 "$KHOME/kelvo.dfs" | tr -d ' ') & 4 )); }
before=$(dfs_bit)
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame from the engine"
sleep 1
shot before
xdotool windowfocus --sync "$wid"

# The Hatch filter button on the panel; the cycling button (slot 0) takes its picture.
xdotool mousemove --window "$wid" 58 75 click 1
sleep 0.7
shot filter
slot0() { convert "$1" -crop 24x22+3+28 +repage -format '%#' info:; }
[ "$(slot0 "$ART/before.png")" != "$(slot0 "$ART/filter.png")" ] || fail "filter picture unchanged"

# Digit 5 (slot 5): selected shows the blue picture, a second click deselects.
xdotool mousemove --window "$wid" 150 39 click 1
sleep 0.7
shot digit5
[ "$(pixel 141 31 "$ART/digit5.png")" = "3060C0" ] || fail "digit 5 not selected"
xdotool mousemove --window "$wid" 150 39 click 1
sleep 0.7
shot digit5_off
[ "$(pixel 141 31 "$ART/digit5_off.png")" != "3060C0" ] || fail "digit 5 still selected"

# Settings menu (9th top menu): Puzzle Maker, Grid Size, Preferences, Don't Assign, Always Solve.
xdotool mousemove --window "$wid" 798 12 click 1
sleep 0.7
shot settings_menu
xdotool key Down Down Down Down Down
sleep 0.3
shot settings_item
xdotool key Return
sleep 0.7
xdotool windowfocus --sync "$wid"
xdotool key alt+x
# Always Solve Singles placed digits: Exit asks before they are abandoned.
dlg=$(wait_window '^Exit Kelvo') || { shot no_question; fail "no Abandon Changes question"; }
xdotool windowfocus --sync "$dlg" key Return
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
after=$(dfs_bit)
[ "$before" != "$after" ] || fail "Always Solve Singles not stored (bit $before -> $after)"
grep -q "No callback" "$ART/stdout.txt" && fail "unhandled callback"
echo "ok"
