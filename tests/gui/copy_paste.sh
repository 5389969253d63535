# Paste a puzzle through the clipboard (Ctrl+V), copy it back with the pencil
# marks (Ctrl+C): the clipboard then holds the same puzzle and its grid.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_with_puzzle "$PUZ"
wid=$WID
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
exit_confirmed
echo "ok"
