# The solver window follows the grid: after Find in Grid, Apply Path (step 1)
# and "Solve From step 2" the print lists every step that made the grid,
# step 1 first; a newly pasted puzzle then clears the list, the score and the
# step counter, and a print has no step of the old puzzle.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
PUZ2="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
start_with_puzzle "$PUZ"
xdotool mousemove --window "$WID" 339 40 click 1
SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
sleep 1
click_in() { xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1200 1000; }
print_solution() {
  rm -f "$KHOME/xdump.txt"
  xdotool mousemove --window "$SWID" 95 12 click 1
  sleep 0.5
  xdotool key Down Return
  for _ in $(seq 1 25); do
    [ -s "$KHOME/xdump.txt" ] && { cp "$KHOME/xdump.txt" "$ART/$1.txt"; return 0; }
    sleep 0.2
  done
  shot "no_print_$1"
  fail "Print Solution wrote nothing"
}
window_shot() { xdotool mousemove 1200 1000; sleep 0.3; import -window "$SWID" "$ART/$1.png"; }
steps() { grep -Ec '^ ?[0-9]+ pith\[ ?[0-9]+\] ' "$ART/$1.txt" || true; }

click_in 170 238   # Find in Grid
sleep 3
click_in 265 238   # Apply Path: step 1
sleep 1
print_solution applied
[ "$(steps applied)" = 1 ] || fail "one applied step: $(cat "$ART/applied.txt")"
first=$(grep -E '^ ?[0-9]+ pith' "$ART/applied.txt" | head -1 | sed 's/^ *1 //')
click_in 380 238   # Solve From step 2
sleep 6
window_shot solved
print_solution solved
[ "$(steps solved)" -gt 1 ] || fail "the solve recorded no steps: $(cat "$ART/solved.txt")"
grep -E '^ ?1 pith' "$ART/solved.txt" | grep -qF -- "$first" ||
  fail "step 1 ($first) missing from the print: $(cat "$ART/solved.txt")"

# Another puzzle: nothing of the old run stays.
printf %s "$PUZ2" | xclip -selection clipboard -i
xdotool windowfocus --sync "$WID"
xdotool key ctrl+v
wait_stdout "log| Input 1 puzzle" || fail "paste not seen"
sleep 1.5
window_shot new_grid
print_solution new_grid
[ "$(steps new_grid)" = 0 ] || fail "steps of the old puzzle printed: $(cat "$ART/new_grid.txt")"
grep -q "total=0, longest=0" "$ART/new_grid.txt" || fail "score of the old puzzle: $(cat "$ART/new_grid.txt")"
# The score field reads 0.00 again, as when the window opened on a fresh grid.
convert "$ART/solved.png" -crop 150x20+20+49 +repage "$ART/score_solved.png"
convert "$ART/new_grid.png" -crop 150x20+20+49 +repage "$ART/score_new.png"
s=$({ compare -metric AE "$ART/score_solved.png" "$ART/score_new.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${s:-0}" -gt 5 ] || fail "the score did not change with the new grid"
click_in 460 783   # EXIT
sleep 1
exit_confirmed
echo "ok"
