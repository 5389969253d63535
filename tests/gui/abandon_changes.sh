# A pasted puzzle lives only in the buffer: Exit asks "Abandon Changes?";
# Cancel keeps Kelvo running, OK ends it.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame"
printf %s "$PUZ" | xclip -selection clipboard -i
xdotool windowfocus --sync "$wid"
xdotool key ctrl+v
wait_stdout "log| Input 1 puzzle" || { shot no_paste; fail "paste not seen"; }
sleep 0.5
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

xdotool windowfocus --sync "$wid"
xdotool key alt+x
dlg=$(wait_window '^Exit Kelvo') || fail "no question the second time"
xdotool windowfocus --sync "$dlg" key Return
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
