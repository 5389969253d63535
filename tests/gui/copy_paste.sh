# Paste a puzzle through the clipboard (Ctrl+V), copy it back with the pencil
# marks (Ctrl+C): the clipboard then holds the same puzzle and its grid.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_with_puzzle "$PUZ"
wid=$WID
shot pasted
clip=$(copy_clipboard clipboard)
want=$(printf %s "$PUZ" | tr . 0)
grep -qF "$want" "$ART/clipboard.txt" || fail "clipboard lacks the puzzle line: $clip"
grep -q "^[ *+-]*[-+]" "$ART/clipboard.txt" || fail "clipboard lacks the grid border"
exit_confirmed
echo "ok"
