# The navigator's grid solver: "Solve", then "Save" paints its map on the
# grid; "Remove All Assumptions", Undo and a new grid each clear it.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
PUZ2="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
open_navigator() {
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 605 12 click 1
  sleep 0.7
  xdotool key Down Down Return
}
click_nav() { xdotool windowfocus --sync "$NAV"; xdotool mousemove --window "$NAV" "$1" "$2" click 1; }
SOLVE_X=230 SOLVE_Y=202  # "Solve", then "Save"
board() { shot "$1"; convert "$ART/$1.png" -crop 440x440+258+114 +repage "$ART/$1_board.png"; }
differs() { { compare -metric AE "$ART/$1_board.png" "$ART/$2_board.png" null: 2>&1 || true; } | cut -d" " -f1; }
solved() { grep -c "GS solved=" "$ART/stdout.txt" || true; }
paint() {
  local n
  n=$(solved)
  click_nav $SOLVE_X $SOLVE_Y
  for _ in $(seq 1 150); do [ "$(solved)" -gt "$n" ] && break; sleep 0.2; done
  [ "$(solved)" -gt "$n" ] || { shot no_solve; fail "the grid solver did not end"; }
  sleep 0.5
  click_nav $SOLVE_X $SOLVE_Y
  sleep 1.5
  xdotool windowmove "$NAV" 820 0
  sleep 0.5
  board "$1"
  [ "$(differs plain "$1")" -gt 500 ] || fail "$1: no map on the grid"
}
start_with_puzzle "$PUZ"
open_navigator
NAV=$(wait_window '^KELVO Chaotic Search Navigator') || { shot no_navigator; fail "no navigator"; }
xdotool windowmove "$NAV" 820 0
sleep 1
board plain
paint painted
# Assumptions (4th menu), "Remove All Assumptions" is the last item.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 366 12 click 1
sleep 0.5
xdotool key Up Up Up Up Return
sleep 1.5
board removed
[ "$(differs plain removed)" -lt 200 ] || fail "the map stays after Remove All Assumptions"
# Undo clears it too (the navigator's search left an undo step).
paint painted2
xdotool windowfocus --sync "$WID"
xdotool key ctrl+z
sleep 1.5
board undone
[ "$(differs painted2 undone)" -gt 500 ] || fail "the map stays after Undo"
# A new grid starts without it.
paint painted3
printf %s "$PUZ2" | xclip -selection clipboard -i
xdotool windowfocus --sync "$WID"
xdotool key ctrl+v
sleep 2
board new_grid
[ "$(differs painted3 new_grid)" -gt 500 ] || fail "the map stays on a new grid"
# The new grid's board has no yellow map cells: compare with the painted one's colour count.
yellow() { convert "$ART/$1_board.png" -fill black +opaque "#DFDF03" -fill white -opaque "#DFDF03" -format "%[fx:mean*w*h]" info:; }
[ "$(yellow new_grid | cut -d. -f1)" -lt 50 ] || fail "yellow map cells on the new grid"
exit_confirmed
echo "ok"
