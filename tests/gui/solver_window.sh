# The solver window: the tool button opens "Darezoda Zovav Izided"; "Find in
# Grid" finds logic that the main grid then shows and "Apply Path" becomes
# usable; "Apply Path" records a step; "Solve Puzzle ..." fills the list and
# the score; " Print" writes the score line and the steps to xdump.txt; EXIT
# closes the window.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_with_puzzle "$PUZ"
shot before_open

# Tool button 68 (slot 12 of the tool row).
xdotool mousemove --window "$WID" 339 40 click 1
SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
sleep 1
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/open.png"
# Apply Path starts disabled: no logic yet.
convert "$ART/open.png" -crop 70x26+230+250 +repage "$ART/apply_off.png"

# The window's coordinates: the menu bar takes the top 25 pixels.
# The pointer leaves at once: a tool tip would cover the next control.
click_in() { xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1200 1000; }
print_solution() {
  rm -f "$KHOME/xdump.txt"
  xdotool mousemove --window "$SWID" 95 12 click 1
  sleep 0.5
  xdotool key Down Return
  for _ in $(seq 1 25); do
    [ -s "$KHOME/xdump.txt" ] && return 0
    sleep 0.2
  done
  shot no_print
  fail "Print Solution wrote nothing"
}

# Find in Grid.
click_in 170 238
sleep 3
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/found.png"
shot found_main
convert "$ART/found.png" -crop 70x26+230+250 +repage "$ART/apply_on.png"
d=$({ compare -metric AE "$ART/apply_off.png" "$ART/apply_on.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${d:-0}" -gt 20 ] || fail "Apply Path did not become usable after Find in Grid ($d pixels)"
# The main grid shows the found path: the board changed.
b=$({ compare -metric AE "$ART/before_open.png" "$ART/found_main.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${b:-0}" -gt 200 ] || fail "the main grid does not show a found path"

# Apply Path records the step: the print lists it.
click_in 265 238
sleep 1
print_solution
cp "$KHOME/xdump.txt" "$ART/applied.txt"
grep -q "^RUZ solver solution:" "$ART/applied.txt" || fail "print title: $(cat "$ART/applied.txt")"
grep -Eq "^SCORE: Truths: total=[1-9][0-9]*, longest=[1-9][0-9]*, top 3 avg\.=[0-9]+\.[0-9]{2} Perms: total=[0-9]+ avg\.=[0-9]+\.[0-9]{2}$" \
  "$ART/applied.txt" || fail "score line: $(cat "$ART/applied.txt")"
[ "$(grep -Ec '^ ?[0-9]+ pith\[ ?[0-9]+\] ' "$ART/applied.txt")" = 1 ] || fail "one applied step: $(cat "$ART/applied.txt")"

# Solve Puzzle ... from there: more steps and a score.
click_in 380 238
sleep 5
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/solved.png"
shot solved_main
print_solution
cp "$KHOME/xdump.txt" "$ART/solved.txt"
n=$(grep -Ec '^ ?[0-9]+ pith\[ ?[0-9]+\] ' "$ART/solved.txt")
[ "$n" -gt 1 ] || fail "the solve recorded no further steps: $(cat "$ART/solved.txt")"
# The score field is no longer 0.00: its pixels changed.
convert "$ART/open.png" -crop 150x20+20+49 +repage "$ART/score0.png"
convert "$ART/solved.png" -crop 150x20+20+49 +repage "$ART/score1.png"
s=$({ compare -metric AE "$ART/score0.png" "$ART/score1.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${s:-0}" -gt 5 ] || fail "the score did not change"

# EXIT closes the window.
click_in 460 783
for _ in $(seq 1 25); do
  xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 && fail "EXIT did not close"
exit_confirmed
echo "ok"
