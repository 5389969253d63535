# The search navigator: "Kelvo Chaotic Search" opens it (a second time
# raises the same window); "Trace + Retrace" on a loaded puzzle stores paths;
# a start button pressed while a search runs stops it at once, and the
# program goes on.
PUZ17=".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."
HARD="1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"
count() { grep -cF -- "$1" "$ART/stdout.txt" || true; }
wait_count() {  # wait_count TEXT N: until TEXT was printed N times (bounded)
  for _ in $(seq 1 150); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.2
  done
  return 1
}
open_navigator() {  # KELVO menu (7th), second item
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 605 12 click 1
  sleep 0.7
  xdotool key Down Down Return
}
click_nav() {
  xdotool windowfocus --sync "$NAV"
  xdotool mousemove --window "$NAV" "$1" "$2" click 1
}
TRACE_X=105 TRACE_Y=202  # "Trace + Retrace"
NODES_X=354 NODES_Y=112  # "Nodes"
SIZE_X=34 SIZE_Y=95      # "Logic Size, P"

start_with_puzzle "$PUZ17"
open_navigator
NAV=$(wait_window '^KELVO Chaotic Search Navigator') || { shot no_navigator; fail "no navigator"; }
sleep 0.5
shot navigator
open_navigator
sleep 1
[ "$(xdotool search --onlyvisible --name '^KELVO Chaotic Search Navigator' | wc -l)" = 1 ] ||
  fail "a second navigator"

# Trace + Retrace: the scan's finds are traced and stored as paths.
click_nav $TRACE_X $TRACE_Y
wait_stdout "Best: path" || { shot no_finds; fail "no find stored"; }
grep -E "^Scan: [1-9][0-9]* finds" "$ART/stdout.txt" > /dev/null || fail "scan found nothing"
sleep 1
shot paths

# "Solve" runs the grid solver; pressed again once it waits, it shows the heat map.
click_nav 230 202
wait_stdout "GS solved=" || { shot no_solver; fail "grid solver did not run"; }
sleep 1
shot solver_done
click_nav 230 202
sleep 1.5
shot heat_map
[ "$(compare -metric AE "$ART/solver_done.png" "$ART/heat_map.png" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
  fail "the heat map did not show"

# A long search (candidates as start points over a hard puzzle, no size
# limit), stopped by pressing the start button again.
printf %s "$HARD" | xclip -selection clipboard -i
xdotool windowfocus --sync "$WID"
xdotool key ctrl+v
wait_count "Input 1 puzzle" 2 || { shot no_paste; fail "second puzzle not pasted"; }
sleep 0.5
click_nav $NODES_X $NODES_Y
click_nav $SIZE_X $SIZE_Y
sleep 0.3
shot settings
chaos=$(count "Chaos ")
click_nav $TRACE_X $TRACE_Y
wait_count "Chaos " $((chaos + 1)) || fail "second search did not start"
sleep 1.5
shot running
scans=$(count "Scan: ")
t0=$(date +%s%N)
click_nav $TRACE_X $TRACE_Y
wait_count "Scan: " $((scans + 1)) || { shot not_stopped; fail "the stop did not end the scan"; }
t1=$(date +%s%N)
echo "stop took $(( (t1 - t0) / 1000000 )) ms"
[ $(( (t1 - t0) / 1000000 )) -lt 3000 ] || fail "stop took $(( (t1 - t0) / 1000000 )) ms"
sleep 1
shot stopped

# Exit from the navigator, then from the program.
click_nav 330 521
sleep 0.7
[ -z "$(xdotool search --onlyvisible --name '^KELVO Chaotic Search Navigator' 2>/dev/null)" ] ||
  fail "navigator still open"
exit_confirmed
echo "ok"
