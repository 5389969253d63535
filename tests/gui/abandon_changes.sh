# A pasted puzzle lives only in the buffer: Exit asks "Abandon Changes?";
# Cancel keeps Kelvo running, OK ends it.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_with_puzzle "$PUZ"
wid=$WID
title=$(xdotool getwindowname "$wid")
case "$title" in *"<in buffer>") ;; *) fail "title '$title' does not say <in buffer>" ;; esac
shot pasted

xdotool windowfocus --sync "$wid"
xdotool key alt+x
dlg=$(wait_window '^Exit Kelvo') || { shot no_dialog; fail "no Abandon Changes question"; }
shot question
xdotool windowfocus --sync "$dlg" key Escape
sleep 1
kill -0 "$APP" 2>/dev/null || fail "Kelvo ended although the question was cancelled"

exit_confirmed
echo "ok"
