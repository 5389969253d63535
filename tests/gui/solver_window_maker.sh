# "Make a New Puzzle": at level 1 the maker ends by itself with a new unique
# puzzle on the board, and "Loop Puzzle Maker and Solver" logs its rounds until
# the button stops it; with "Make Harder and Harder" it runs until the button
# is pressed again, and the stop leaves the best puzzle, unique, in the grid.
# play_level L: the maker level in g_playmode (offset 712 of kelvo.dfs).
play_level() {
  printf "$(printf '\\%03o\\%03o\\000\\000' $(($1 & 255)) $(($1 >> 8)))" |
    dd of="$KHOME/kelvo.dfs" bs=1 seek=712 conv=notrunc 2>/dev/null
}
maker_button() { xdotool mousemove --window "$WID" 312 40 click 1; }
# The evaluation of the new puzzle: "New puzzle ..." and no solution count line after it.
check_new_puzzle() {
  wait_stdout "New puzzle" || { shot "no_puzzle_$1"; fail "$1: no new puzzle"; }
  sleep 1
  sed -n '/^New puzzle/,$p' "$ART/stdout.txt" | grep -q "Solutions" && fail "$1: the new puzzle is not unique"
  shot "made_$1"
  d=$({ compare -metric AE "$ART/before.png" "$ART/made_$1.png" null: 2>&1 || true; } | cut -d" " -f1)
  [ "${d:-0}" -gt 500 ] || fail "$1: the board did not change"
  cp "$ART/stdout.txt" "$ART/stdout_$1.txt"
}

play_level 1
start_on_board
maker_button
check_new_puzzle level1
grep -q "log| New puzzle 1.00" "$ART/stdout.txt" || fail "level 1 does not end at rating 1: $(grep 'log| New puzzle' "$ART/stdout.txt")"

# Execute, "Loop Puzzle Maker and Solver": rounds are logged until the maker button stops it.
xdotool mousemove --window "$WID" 713 12 click 1
sleep 0.5
xdotool key Down Return
wait_stdout "log| Loop 2: puzzle" || { shot no_loop; fail "the maker loop logs no rounds"; }
grep -q "log| Loop 1: puzzle 1.00, [0-9]* clues; solve solved" "$ART/stdout.txt" ||
  fail "round 1: $(grep 'log| Loop 1' "$ART/stdout.txt")"
shot loop
maker_button
for _ in $(seq 1 50); do
  [ "$(grep -c '^New puzzle' "$ART/stdout.txt")" -ge 2 ] && break
  sleep 0.2
done
[ "$(grep -c '^New puzzle' "$ART/stdout.txt")" -ge 2 ] || { shot loop_stuck; fail "the maker button did not stop the loop"; }
n=$(grep -c "log| Loop " "$ART/stdout.txt")
sleep 2
[ "$(grep -c "log| Loop " "$ART/stdout.txt")" = "$n" ] || fail "the loop goes on after the stop"
exit_confirmed

play_level 20
start_on_board
maker_button
sleep 4
shot running
grep -q "New puzzle" "$ART/stdout.txt" && fail "Make Harder and Harder ended by itself"
maker_button  # the same button stops it
check_new_puzzle harder
exit_confirmed
echo "ok"
