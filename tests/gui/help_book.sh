# Help > Getting Started opens the help book in the toolkit's help viewer.
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame"
xdotool mousemove --window "$wid" 943 12 click 1
sleep 0.7
shot help_menu
xdotool key Down Down Return
hw=$(wait_window 'Help') || { shot no_help; fail "no help window"; }
sleep 1.5
shot help_window
grep -q "Can't open the help book" "$ART/stdout.txt" "$ART/stderr.txt" && fail "help book missing"
xdotool windowfocus --sync "$wid"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
