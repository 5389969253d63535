# Reviewing a solution: a click on a step's row of the solver window's list
# shows that step (its logic on the grid as it was before the step) and the
# step counter names that row's number; the next-step arrow moves on by one.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_with_puzzle "$PUZ"
xdotool mousemove --window "$WID" 339 40 click 1
SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
sleep 1
xdotool windowmove "$SWID" 760 0
sleep 0.5
click_in() { xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1200 1000; }
counter() { xdotool mousemove 1200 1000; sleep 0.3; import -window "$SWID" "$ART/$1.png"; convert "$ART/$1.png" -crop 60x20+145+777 +repage "$ART/$1_counter.png"; }
same() { [ "$({ compare -metric AE "$ART/$1_counter.png" "$ART/$2_counter.png" null: 2>&1 || true; } | cut -d" " -f1)" = 0 ]; }
row_y() { echo $((256 + 4 + 15 * $1 + 7)); }  # the list's row n (0 first)
click_in 380 238   # Solve Puzzle ...
sleep 6
counter solved
shot solved_main
# Row 2 is step "2" (row 0 is the opening grid, "----").
click_in 100 "$(row_y 2)"
wait_stdout "D_POP::RUZKey: isud=" || { shot no_select; fail "a click on a row selected no step"; }
sleep 1
counter row2
shot row2_main
same solved row2 && fail "the counter did not follow the clicked row"
b=$({ compare -metric AE "$ART/solved_main.png" "$ART/row2_main.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${b:-0}" -gt 200 ] || fail "the main grid does not show the clicked step"
# Clicking row 3, then row 2 again: the counter reads as it did for row 2.
click_in 100 "$(row_y 3)"
sleep 1
counter row3
same row2 row3 && fail "rows 2 and 3 show the same counter"
click_in 100 "$(row_y 2)"
sleep 1
counter row2_again
same row2 row2_again || fail "row 2 again shows another counter"
click_in 460 783
sleep 1
exit_confirmed
echo "ok"
