# Keys reach the board without a click on it: when the window opens, after a
# tool button was clicked and after a dialog closed. "X" toggles the movie
# mode, which the log reports.
movie() { grep -c "log| Movie mode" "$ART/stdout.txt" || true; }
press_x() {
  local n
  n=$(movie)
  xdotool key X
  for _ in $(seq 1 25); do [ "$(movie)" -gt "$n" ] && return 0; sleep 0.2; done
  shot "no_key_$1"
  fail "$1: the key did not reach the board"
}
start_on_board
press_x "first window"
grep -q "log| Movie mode on" "$ART/stdout.txt" || fail "no 'Movie mode on'"
# The slider beside the board did not take the key either.
shot opened
# A tool button: the candidate view is hidden and shown again by clicks.
xdotool mousemove --window "$WID" 285 40 click 1
sleep 0.5
xdotool mousemove --window "$WID" 285 40 click 1
sleep 0.5
press_x "after a tool button"
# A dialog (About Kelvo), closed with its button.
xdotool mousemove --window "$WID" 940 12 click 1
sleep 0.5
xdotool key Up Return
dlg=$(wait_window '^About Kelvo') || { shot no_about; fail "no About dialog"; }
xdotool windowfocus --sync "$dlg" key Return
sleep 0.5
xdotool windowfocus --sync "$WID"
press_x "after a dialog"
shot after
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
