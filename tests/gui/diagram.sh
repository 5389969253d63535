# The logic diagram: on an X-Wing puzzle paste two truths and two links,
# double-click the diagram's
# scale button (the diagram appears beside the grid), drag its first row to
# the bottom (the rows change places), then "Load+Save > Store Logic
# Diagram" (the stored-state mark turns red).
py=54  # the panel starts 54 pixels below the window's top
# The diagram's area right of and below the scale button, as a crop of a screenshot.
area() { convert "$ART/$1.png" -crop 200x120+160+$((py + 36)) +repage "$ART/$1_area.png"; }
differ() {
  area "$1"
  area "$2"
  { compare -metric AE "$ART/$1_area.png" "$ART/$2_area.png" null: 2>&1 || true; } | cut -d" " -f1
}
# Pixels of the diagram's paper colour in the area.
paper() {
  convert "$ART/$1_area.png" -depth 8 txt:- | grep -ci '#F4F2E6' || true
}
# Reddish pixels of the stored-state mark left of the cells, below the rows.
red_mark() {
  convert "$ART/$1.png" -crop 40x14+180+$((py + 88)) +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 170 && $4 < 110 && $5 < 110 { n++ } END { print n + 0 }'
}

start_with_puzzle "$XWING_PUZ"
wid=$WID
paste_sets "{3R46 3c59}"
sleep 1.5
shot logic

# Scale 0 -> 1 by a double click on the button (panel 163..214, 37..65).
xdotool mousemove --window "$wid" 188 $((py + 50)) click --repeat 2 --delay 60 1
sleep 1.5
shot diagram
area logic
area diagram
before=$(paper logic)
after=$(paper diagram)
echo "diagram paper pixels: before $before, after $after"
[ "$after" -gt $((before + 500)) ] || fail "no diagram drawn beside the grid"

# Drag row 0 (panel y 66..73) down to row 2 (y 82..89) in column 0 (x 215..222).
xdotool mousemove --window "$wid" 219 $((py + 70))
xdotool mousedown 1
sleep 0.3
xdotool mousemove --window "$wid" 219 $((py + 78))
sleep 0.3
xdotool mousemove --window "$wid" 219 $((py + 86))
sleep 0.5
xdotool mouseup 1
sleep 1.0
shot dragged
moved=$(differ diagram dragged)
echo "pixels changed by the drag: $moved"
[ "$moved" -gt 20 ] || fail "the drag did not reorder the diagram"

# Load+Save > Store Logic Diagram (the third item at the expert level).
red_before=$(red_mark dragged)
xdotool mousemove --window "$wid" 40 12 click 1
sleep 0.7
xdotool key Down Down Down
sleep 0.3
shot store_menu
xdotool key Return
sleep 1.5
shot stored
red_after=$(red_mark stored)
echo "red mark pixels: before $red_before, after $red_after"
[ "$red_after" -gt $((red_before + 5)) ] || fail "Store Logic Diagram left no stored mark"
exit_confirmed
echo "ok"
