# Edit mode A: the tool button switches to truths with automatic links; two
# row truths of an X-Wing drawn with the mouse (two clicks each) get exactly
# the links their eliminations need. The eliminations show as orange spots,
# and "Copy Other Puzzle Information > Truth/Link Solution" copies the two
# truths with two links.
start_with_puzzle "$XWING_PUZ"
wid=$WID
shot puzzle

# Tool slot 14: "Draw Logic as Truths (strong constraints), Autofill links".
xdotool mousemove --window "$wid" $((27 * 14 + 15)) 40 click 1
sleep 0.7
shot mode_a

# Row 4: digit 3 of r4c5, then of r4c9; row 6 likewise.
for r in 4 6; do
  read -r x y < <(place "$r" 5 3)
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.5
  read -r x y < <(place "$r" 9 3)
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.8
done
sleep 1
shot xwing
before=$(orange "$ART/puzzle.png")
after=$(orange "$ART/xwing.png")
echo "orange pixels: before $before, after $after"
[ "$after" -gt $((before + 30)) ] || fail "no eliminations drawn (orange $before -> $after)"
# Column 5 below and above the X-Wing: r1c5 shows an elimination now.
[ "$(diffcell puzzle xwing 1 5)" != 0 ] || fail "r1c5 unchanged"

# The logic as set lists: the two row truths and two links.
printf 'none' | xclip -selection clipboard -i
xdotool mousemove --window "$wid" 160 12 click 1
sleep 0.7
xdotool key Down Down Down Down Down Down Right
sleep 0.5
shot copy_menu
xdotool key Return
sets=""
for _ in $(seq 1 25); do
  sets=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$sets" != none ] && break
  sleep 0.2
done
echo "copied: $sets"
echo "$sets" | grep -q "3R46" || fail "the truths are not 3R46: $sets"
links=$(echo "$sets" | tr -d '{}' | tr ' ' '\n' | grep -c '^[0-9][rcnb]' || true)
[ "$links" = 2 ] || fail "expected two links, got $links in: $sets"
exit_confirmed
echo "ok"
