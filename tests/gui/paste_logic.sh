# Paste a puzzle (Ctrl+V), then an X-Wing as a set list through
# "Copy/Paste > Paste Logic Input > Truth/Link Solution": the analysis runs
# and the three eliminations are drawn as orange spots on the board.
PUZ="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
# Orange-ish elimination spot pixels inside the board area of a screenshot.
orange() {
  convert "$1" -crop 480x480+250+100 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 215 && $4 > 50 && $4 < 140 && $5 < 70 { n++ } END { print n + 0 }'
}
start_with_puzzle "$PUZ"
wid=$WID
sleep 0.3
shot puzzle
printf %s "{3R46 3c59}" | xclip -selection clipboard -i
xdotool mousemove --window "$wid" 160 12 click 1
sleep 0.7
xdotool key Down Down Right
sleep 0.5
shot submenu
xdotool key Return
wait_stdout "log| add { " || { shot no_sets; fail "set paste not seen"; }
sleep 1.5
shot logic
before=$(orange "$ART/puzzle.png")
after=$(orange "$ART/logic.png")
echo "orange pixels: before $before, after $after"
[ "$after" -gt $((before + 30)) ] || fail "no eliminations drawn (orange $before -> $after)"
exit_confirmed
echo "ok"
