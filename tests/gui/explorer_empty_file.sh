# The explorer puts puzzles into an empty puzzle file: with nothing copied,
# "Paste Before Here" is refused inside the explorer window ("Nothing to
# Paste"); a case copied from kelvon.sud and pasted into the empty file's
# list becomes its first case.
cases() { "$KHOME/kelvo-cli" cases "$1" | tr '\n' '|'; }
{ printf '\000\000\000\000\000\000\000\000\001\000\000\000'; head -c 116 /dev/zero; } >"$KHOME/puzzle/empty.sud"
[ "$(cases "$KHOME/puzzle/empty.sud")" = "<new case 1>|" ] || fail "the empty file: $(cases "$KHOME/puzzle/empty.sud")"
start_on_board
xdotool mousemove --window "$WID" 745 41 click 1  # tool slot 18: the explorer
DLG=$(wait_window '^Puzzle File Explore') || { shot no_explorer; fail "no explorer window"; }
wait_stdout "explorer: side 0 lists kelvon.sud (4 cases)" || { shot no_list; fail "no puzzle list"; }
sleep 0.5
shot opened
# The right side's tree: the empty file (first of the puzzle directory).
xdotool mousemove --window "$DLG" 420 76 click 1
wait_stdout "explorer: side 1 lists empty.sud (0 cases)" || { shot no_empty; fail "the empty file is not listed"; }
sleep 0.5
paste_here() {
  xdotool mousemove --window "$DLG" 451 261 click 3
  sleep 0.7
  shot "paste_menu_$1"
  xdotool mousemove --window "$DLG" 521 453 click 1
}
# Nothing copied yet: the refusal shows in the explorer.
paste_here nothing
wait_stdout 'explorer: shows "Nothing to Paste"' || { shot no_refusal; fail "the refusal is not shown in the explorer"; }
sleep 0.5
shot refused
# Copy case 2 of kelvon.sud ...
xdotool mousemove --window "$DLG" 89 284 click 1
sleep 0.3
xdotool mousemove --window "$DLG" 89 284 click 3
sleep 0.7
xdotool mousemove --window "$DLG" 159 401 click 1
sleep 0.5
# ... and paste it into the empty file.
paste_here copied
for _ in $(seq 1 25); do
  [ "$(cases "$KHOME/puzzle/empty.sud")" = "1   Hard, 22 clues|<new case 2>|" ] && break
  sleep 0.2
done
[ "$(cases "$KHOME/puzzle/empty.sud")" = "1   Hard, 22 clues|<new case 2>|" ] ||
  { shot no_paste; fail "empty.sud after the paste: $(cases "$KHOME/puzzle/empty.sud")"; }
sleep 0.5
shot pasted
xdotool mousemove --window "$DLG" 60 620 click 1  # Keep and Exit
sleep 1
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
echo "ok"
