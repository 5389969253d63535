# The method pane of the solver window: the pane toggle widens the window to
# show the User 1 tree; a right click on "Singles" makes the category and its
# methods favoured (a new icon); the arrangement reaches xlogic.set when the
# window closes, and after a restart the pane and the favoured state are back.
start_on_board
open_solver() {
  xdotool mousemove --window "$WID" 339 40 click 1
  SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
  sleep 1
}
window_shot() {
  xdotool mousemove 1200 1000
  sleep 0.4
  import -window "$SWID" "$ART/$1.png"
}
# int16 at a byte offset of xlogic.set
entry() { od -An -td2 -j "$1" -N2 "$KHOME/xlogic.set" | tr -d ' '; }
icon_diff() {
  convert "$ART/$1.png" -crop 20x18+540+89 +repage "$ART/$1_icon.png"
  convert "$ART/$2.png" -crop 20x18+540+89 +repage "$ART/$2_icon.png"
  { compare -metric AE "$ART/$1_icon.png" "$ART/$2_icon.png" null: 2>&1 || true; } | cut -d" " -f1
}

open_solver
window_shot narrow
[ "$(identify -format %w "$ART/narrow.png")" = 505 ] || fail "the window opens 505 wide without the pane"
xdotool mousemove --window "$SWID" 483 141 click 1  # the pane toggle
sleep 1
window_shot pane
[ "$(identify -format %w "$ART/pane.png")" = 740 ] || fail "the pane does not widen the window to 740"

# Right click on "Singles": checked -> favoured.
xdotool mousemove --window "$SWID" 586 98 click 3
sleep 1
window_shot favoured
[ "$(icon_diff pane favoured)" -gt 10 ] || fail "the Singles icon did not change"

# EXIT writes the settings files.
xdotool mousemove --window "$SWID" 460 808 click 1
sleep 1
xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 && fail "EXIT did not close"
[ "$(entry 1034)" = 66 ] || fail "User 1 entry 1 is $(entry 1034), not Singles favoured (66)"
[ "$(entry 522)" = 66 ] || fail "the active arrangement entry 1 is $(entry 522), not 66"
# Its members follow: position 2 is "Naked Singles" (catalogue index 2), favoured.
[ "$(entry 1036)" = 130 ] || fail "User 1 entry 2 is $(entry 1036), not 130"
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }

# After a restart the pane is open and Singles is still favoured.
start_on_board
open_solver
window_shot restarted
[ "$(identify -format %w "$ART/restarted.png")" = 740 ] || fail "the pane is not back after a restart"
[ "$(icon_diff favoured restarted)" -lt 10 ] || fail "the favoured state did not survive the restart"
xdotool mousemove --window "$SWID" 460 808 click 1
sleep 1
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"

# At user level 0 ("Simple Mode", bit 0x1 of the display word) the window opens
# 505 wide without its pane, and the Default arrangement is the active one.
b=$(od -An -tu1 -j2 -N1 "$KHOME/kelvo.dfs" | tr -d ' ')
printf "$(printf '\\%03o' $((b | 1)))" | dd of="$KHOME/kelvo.dfs" bs=1 seek=2 conv=notrunc 2>/dev/null
start_on_board
open_solver
window_shot simple
[ "$(identify -format %w "$ART/simple.png")" = 505 ] || fail "at user level 0 the window is not 505 wide"
xdotool mousemove --window "$SWID" 460 808 click 1
sleep 1
[ "$(entry 522)" = 65 ] || fail "at user level 0 the active arrangement entry 1 is $(entry 522), not the default 65"
[ "$(entry 1034)" = 66 ] || fail "User 1 lost its favoured Singles"
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
