# Paste a puzzle (Ctrl+V), then an X-Wing as a set list through
# "Copy/Paste > Paste Logic Input > Truth/Link Solution": the analysis runs
# and the three eliminations are drawn as orange spots on the board; the log
# names the sets in one closed line.
start_with_puzzle "$XWING_PUZ"
wid=$WID
sleep 0.3
shot puzzle
paste_sets "{3R46 3c59}"
sleep 1.5
shot logic
before=$(orange "$ART/puzzle.png")
after=$(orange "$ART/logic.png")
echo "orange pixels: before $before, after $after"
[ "$after" -gt $((before + 30)) ] || fail "no eliminations drawn (orange $before -> $after)"
grep -qF "log| add { 3R4 3R6 3c5 3c9 }" "$ART/stdout.txt" || fail "the log line of the sets is not closed"
exit_confirmed
echo "ok"
