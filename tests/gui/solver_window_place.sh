# Under a window manager (openbox) the solver window reopens where it was
# closed: moved, closed with EXIT and opened twice more, it comes back to the
# same place each time.
openbox >/dev/null 2>&1 &
OB=$!
trap 'kill $OB 2>/dev/null || true' EXIT
sleep 1
start_on_board
pos() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
open_solver() {
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 339 40 click 1
  SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
  sleep 1.5
}
close_solver() {
  xdotool mousemove --window "$SWID" 460 808 click 1
  for _ in $(seq 1 25); do
    xdotool search --onlyvisible --name '^Darezoda' >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "EXIT did not close the solver window"
}
open_solver
xdotool windowmove "$SWID" 600 80
sleep 1
moved=$(pos "$SWID")
close_solver
for round in 2 3; do
  open_solver
  shot "reopened_$round"
  [ "$(pos "$SWID")" = "$moved" ] || fail "round $round: opened at $(pos "$SWID"), closed at $moved"
  close_solver
done
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
echo "ok"
