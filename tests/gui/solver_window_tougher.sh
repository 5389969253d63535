# The solver window with "Tougher Puzzles": a hard puzzle that the plain
# schedule leaves at "No Path" is solved step by step with the tough phases
# (their searches run on the search pool); while it runs the button reads
# "Stop ..", afterwards the list ends on the solution and the print lists
# steps of more than ten truths. The solve's own start step shows as "----".
# The list grows step by step while the solve runs, and the log says why
# the solve ended.
PUZ="3.......2.1..8..7...6...4.......7...8...1.3.....9.5.8...4.......53.7..1.2.......6"
start_with_puzzle "$PUZ"

xdotool mousemove --window "$WID" 339 40 click 1
SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
sleep 1
click_in() { xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1200 1000; }
solve_button() {
  sleep 0.3
  import -window "$SWID" "$ART/$1.png"
  convert "$ART/$1.png" -crop 120x26+320+250 +repage "$ART/$1_button.png"
}
differs() {
  local d
  d=$({ compare -metric AE "$ART/$1" "$ART/$2" null: 2>&1 || true; } | cut -d" " -f1)
  [ "${d:-0}" -gt 20 ]
}

click_in 350 15  # native mode: "Tougher Puzzles"
solve_button idle
click_in 380 238
solve_button running
differs idle_button.png running_button.png || fail "the solve button does not read Stop while solving"
# The list while solving: steps come in before the solve ends.
list_now() {
  import -window "$SWID" "$ART/$1_all.png"
  convert "$ART/$1_all.png" -crop 470x486+10+256 +repage "$ART/$1.png"
}
sleep 1
list_now list_early
grown=0
for _ in $(seq 1 20); do
  sleep 1
  solve_button check
  differs check_button.png running_button.png && break  # ended meanwhile
  list_now list_later
  if differs list_early.png list_later.png; then grown=1; break; fi
done
[ "$grown" = 1 ] || { shot list_not_growing; fail "the list did not grow while solving"; }
# Wait (up to 100 s on a loaded machine) for the button to come back.
done_=0
deadline=$((SECONDS + 100))
while [ $SECONDS -lt $deadline ]; do
  sleep 1
  solve_button now
  if ! differs now_button.png running_button.png; then continue; fi
  done_=1
  break
done
[ "$done_" = 1 ] || { shot still_running; fail "the tough solve did not end in 100 s"; }
sleep 0.5
import -window "$SWID" "$ART/solved.png"
wait_stdout "log| Solve ended: solved" || { shot no_end; fail "the end of the solve was not told"; }

rm -f "$KHOME/xdump.txt"
xdotool mousemove --window "$SWID" 95 12 click 1
sleep 0.5
xdotool key Down Return
for _ in $(seq 1 25); do
  [ -s "$KHOME/xdump.txt" ] && break
  sleep 0.2
done
cp "$KHOME/xdump.txt" "$ART/solved.txt" || fail "Print Solution wrote nothing"
big=$(grep -Ec '^ ?[0-9]+ pith\[1[0-9]\] ' "$ART/solved.txt")
[ "$big" -gt 3 ] || fail "no tough steps in the solution: $(cat "$ART/solved.txt")"
grep -q "SCORE: Truths: total=[1-9]" "$ART/solved.txt" || fail "score line: $(head -3 "$ART/solved.txt")"
grep -Eq "pith\[ ?[0-9]+\] *No Path" "$ART/solved.txt" && fail "the solve stopped at No Path"

click_in 460 783
exit_confirmed
echo "ok"
