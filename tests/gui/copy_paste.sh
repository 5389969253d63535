# Paste a puzzle through the clipboard (Ctrl+V), copy it back with the pencil
# marks (Ctrl+C): the clipboard then holds the same puzzle and its grid.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame"
printf %s "$PUZ" | xclip -selection clipboard -i
xdotool windowfocus --sync "$wid"
xdotool key ctrl+v
wait_stdout "log| Input 1 puzzle" || { shot no_paste; fail "paste not seen"; }
sleep 0.5
shot pasted
printf %s "nothing" | xclip -selection clipboard -i
xdotool windowfocus --sync "$wid"
xdotool key ctrl+c
for _ in $(seq 1 50); do
  clip=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$clip" != "nothing" ] && break
  sleep 0.2
done
printf '%s\n' "$clip" > "$ART/clipboard.txt"
want=$(printf %s "$PUZ" | tr . 0)
grep -qF "$want" "$ART/clipboard.txt" || fail "clipboard lacks the puzzle line: $clip"
grep -q "^[ *+-]*[-+]" "$ART/clipboard.txt" || fail "clipboard lacks the grid border"
xdotool windowfocus --sync "$wid"
xdotool key alt+x
dlg=$(wait_window '^Exit Kelvo') || fail "no question"
xdotool windowfocus --sync "$dlg" key Return
wait_exit || fail "did not exit"
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
