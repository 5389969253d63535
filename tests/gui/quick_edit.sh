# Quick Edit driven with the mouse: quick clicks toggle a candidate (left) and
# set a digit (right); the menu's three exit items are usable while editing
# and each does its own job; a digit key fills the digit's plane in the open
# cells only, leaving the givens alone; Escape leaves without a change.
# Puzzle 1 of the default file; its first row is 53..7.... and cell r1c3
# holds the candidates 1, 2 and 4.
start_on_board

# The Edit Puzzle menu (third top menu) and its items, 25 pixels apart.
edit_item() {
  xdotool mousemove --window "$WID" 256 12 click 1
  sleep 0.7
  [ -n "${2:-}" ] && shot "$2"
  xdotool mousemove --window "$WID" 300 $((12 + 25 * $1)) click 1
}
# The editor draws the board's outline in black (near black once sharpened).
editing() {
  local p
  p=$(pixel "$bx" "$((by + 80))" "$ART/$1.png")
  [ $((0x${p:0:2} + 0x${p:2:2} + 0x${p:4:2})) -lt 96 ]
}
wait_editing() {
  for _ in $(seq 1 25); do
    sleep 0.2
    shot "$1"
    if editing "$1"; then [ "$2" = on ] && return 0; else [ "$2" = off ] && return 0; fi
  done
  fail "editor not $2 ($1)"
}
copy_puzzle() {
  copy_clipboard "$1" | grep -Eo '^[0-9.]{81}' | head -1
}
click_at() {  # click_at BUTTON R C D: a quick click on candidate place d of cell (r, c)
  local x y
  read -r x y < <(place "$2" "$3" "$4")
  xdotool mousemove --window "$WID" "$x" "$y"
  sleep 0.3
  xdotool click "$1"
}
edits() { grep -c "$1" "$ART/stdout.txt" || true; }

start=$(copy_puzzle start)
case "$start" in 53*7*) ;; *) fail "unexpected first puzzle: $start" ;; esac

# 1. Save and Exit: candidate 4 off, then candidate 1 as the cell's digit.
edit_item 1
wait_editing edit1 on
click_at 1 1 3 4
wait_cell no4 edit1 1 3 || fail "a left click did not toggle the candidate"
click_at 3 1 3 1
wait_cell digit1 no4 1 3 || fail "a right click did not set the digit"
n=$(edits "^Edit Grid")
edit_item 3 menu_editing
wait_editing saved off
[ "$(edits "^Edit Grid")" -gt "$n" ] || fail "Save and Exit did not evaluate the puzzle"
saved=$(copy_puzzle saved)
[ "${saved:2:1}" = 1 ] || fail "r1c3 is not 1 after Save and Exit: $saved"

# 2. Add Candidates, Exit: a left click on candidate 2 clears the digit 1 and
# leaves only candidate 2; adding candidates gives the cell back its candidates.
edit_item 1
wait_editing edit2 on
click_at 1 1 3 2
wait_cell only2 edit2 1 3 || fail "a left click on a digit's cell did nothing"
edit_item 4
wait_editing added off
[ "$(diffcell before added 1 3)" = 0 ] || fail "Add Candidates did not restore r1c3's candidates"
added=$(copy_puzzle added)
[ "$added" = "$start" ] || fail "after Add Candidates the puzzle is $added, not $start"

# 3. Abort and Exit: the digit key 5 fills the open cells' plane but keeps the
# given 5 of r1c1; a right click sets a digit; Abort puts everything back.
edit_item 1
wait_editing edit3 on
xdotool key 5
wait_cell plane5 edit3 1 3 || fail "key 5 did not add candidate 5 to r1c3"
[ "$(diffcell edit3 plane5 1 1)" = 0 ] || fail "key 5 changed the given 5 of r1c1"
[ "$(diffcell edit3 plane5 1 2)" = 0 ] || fail "key 5 changed the given 3 of r1c2"
click_at 3 2 3 4
wait_cell digit4 plane5 2 3 || fail "a right click did not set the digit"
edit_item 5
wait_editing aborted off
for c in 1 2 3; do
  [ "$(diffcell added aborted 1 $c)" = 0 ] || fail "Abort left r1c$c changed"
done
[ "$(diffcell added aborted 2 3)" = 0 ] || fail "Abort left r2c3 changed"

# 4. The keys: Escape leaves, Enter saves.
edit_item 1
wait_editing edit4 on
click_at 1 1 3 4
wait_cell no4_again edit4 1 3 || fail "a left click did not toggle the candidate"
xdotool key Escape
wait_editing escaped off
[ "$(diffcell added escaped 1 3)" = 0 ] || fail "Escape kept the change"
edit_item 1
wait_editing edit5 on
n=$(edits "^Edit Grid")
xdotool key Return
wait_editing entered off
[ "$(edits "^Edit Grid")" -gt "$n" ] || fail "Enter did not save"

# The puzzle is as loaded again (Add Candidates restored it, the rest was
# aborted or unchanged): Exit asks nothing.
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "Exit asked although the puzzle is as loaded"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
