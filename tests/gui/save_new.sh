# A pasted puzzle saved with "Save as New Puzzle" (Ctrl+A) becomes the last
# case of kelvon.sud; Exit then has nothing to ask.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
before=$(stat -c %s "$KHOME/puzzle/kelvon.sud")
start_with_puzzle "$PUZ"
xdotool windowfocus --sync "$WID"
xdotool key ctrl+a
dlg=$(wait_window '^Save as New Puzzle') || { shot no_dialog; fail "no name dialog"; }
xdotool windowfocus --sync "$dlg"
xdotool key ctrl+a
xdotool type --delay 20 "my puzzle"
xdotool key Return
sleep 1
shot saved
title=$(xdotool getwindowname "$WID")
case "$title" in *"kelvon.sud - puzzle 5") ;; *) fail "title '$title'" ;; esac
after=$(stat -c %s "$KHOME/puzzle/kelvon.sud")
[ "$after" -gt "$before" ] || fail "kelvon.sud did not grow ($before -> $after)"
grep -q "log| Save " "$ART/stdout.txt" || fail "no save line in the log"
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit (a question after saving?)"; }
[ "$RC" = 0 ] || fail "exit status $RC"
out=$("$KHOME/kelvo-cli" cases "$KHOME/puzzle/kelvon.sud")
printf '%s\n' "$out" | grep -q "^5   my puzzle" || fail "case list: $out"
echo "ok"
