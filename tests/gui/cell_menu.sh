# Right click on a candidate opens the "  KELVO" cell menu; its first item
# ("Set Candidate") makes the candidate the cell's value.
start_on_board
wid=$WID
read -r x y < <(place 1 3 2)
xdotool mousemove --window "$wid" "$x" "$y" click 3
sleep 1
shot menu
# The menu opens at the pointer: the cell below-right of r1c3 is covered.
[ "$(diffcell before menu 2 4)" != 0 ] || fail "no cell menu drawn"
xdotool key Down Down Return  # past the menu's title line
wait_cell set before 1 3 || fail "r1c3 unchanged after Set Candidate"
grep -q "Assign r1c3=2" "$ART/stdout.txt" || fail "no assignment logged"
WID=$wid
exit_confirmed
echo "ok"
