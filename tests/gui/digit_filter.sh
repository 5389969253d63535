# The digit selector and the Hatch filter tint cells lightly: with digit 5
# selected the cells holding a 5 (r4c2) take a light tint, and with the Hatch
# filter the cells a placed 5 sees (r1c2, beside the given 5 of r1c1) do;
# their candidates stay readable (dark ink on a light, unsaturated fill).
start_on_board
# corner_of NAME R C: the colour just inside the cell's top-left corner.
corner_of() { pixel $((bx + cell * ($3 - 1) + 5)) $((by + cell * ($2 - 1) + 5)) "$ART/$1.png"; }
# A light tint: bright, and its channels close together (not saturated).
light() {
  local r=$((0x${1:0:2})) g=$((0x${1:2:2})) b=$((0x${1:4:2}))
  local hi=$r lo=$r
  for v in $g $b; do
    [ "$v" -gt "$hi" ] && hi=$v
    [ "$v" -lt "$lo" ] && lo=$v
  done
  [ $((r + g + b)) -ge 560 ] && [ $((hi - lo)) -le 64 ]
}

xdotool mousemove --window "$WID" 150 39 click 1
wait_cell digit5 before 4 2 || fail "digit 5 did not mark r4c2"
p=$(corner_of digit5 4 2)
echo "r4c2 with digit 5: $p (was $(corner_of before 4 2))"
light "$p" || fail "the digit filter fills r4c2 dark ($p)"
[ "$(diffcell before digit5 4 1)" = 0 ] || fail "r4c1 (no 5) changed"

# The Hatch filter button on the panel.
xdotool mousemove --window "$WID" 58 75 click 1
wait_cell hatch before 1 2 || fail "the Hatch filter did not mark r1c2"
p=$(corner_of hatch 1 2)
echo "r1c2 with the Hatch filter: $p"
light "$p" || fail "the Hatch filter fills r1c2 dark ($p)"

xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
