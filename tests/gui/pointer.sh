# Pointer on the grid: a click on digit 2 of r1c3 selects it (its box is drawn),
# a click on digit 2 of r1c8 places the row truth "R12", which colours every 2
# of row 1 (r1c4 as well, which was never clicked). Exit then asks whether to
# abandon the change; Return confirms.
#
start_on_board
wid=$WID

read -r x y < <(place 1 3 2)
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_cell first before 1 3 || fail "first click drew no selection at r1c3"

read -r x y < <(place 1 8 2)
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_cell second first 1 4 || fail "second click placed no row truth (r1c4 unchanged)"
[ "$(diffcell before second 1 4)" != 0 ] || fail "r1c4 looks as before"

xdotool windowfocus --sync "$wid"
xdotool key alt+x
if dlg=$(wait_window 'Exit Kelvo'); then
  shot abandon
  xdotool windowfocus --sync "$dlg" || true
  xdotool key Return
fi
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
