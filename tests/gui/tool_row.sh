# The puzzle list sits between the digit and mode buttons and the right-hand
# group, overlapping none of them, at the 504 and the 432 grid: the strip just
# left of the list shows the frame's background, and the load button (first of
# the right-hand group, just right of the list) loads the selected puzzle.
# grid_bits BITS: the grid size bits 0x2000/0x0200 of the display word (byte 3 of kelvo.dfs).
grid_bits() {
  local b
  b=$(od -An -tu1 -j3 -N1 "$KHOME/kelvo.dfs" | tr -d ' ')
  printf "$(printf '\\%03o' $(((b & ~0x22) | $1)))" |
    dd of="$KHOME/kelvo.dfs" bs=1 seek=3 conv=notrunc 2>/dev/null
}
# The list's x and width at 504 and 432 (the layout table's list column + 50).
for size in "504 0x00 472 265" "432 0x20 463 237"; do
  read -r grid bits list_x list_w <<<"$size"
  grid_bits "$bits"
  start_on_board
  cp "$ART/before.png" "$ART/row_$grid.png"
  bg=ECEAD8  # the frame's background, the cube background colour
  for x in $((list_x - 3)) $((list_x - 2)); do
    for y in 30 36 42 48; do
      p=$(pixel "$x" "$y" "$ART/row_$grid.png")
      [ "$p" = "$bg" ] || fail "at $grid a button reaches under the list: pixel $x,$y is $p, not $bg"
    done
  done
  loads=$(grep -c "^Load Grid" "$ART/stdout.txt")
  xdotool mousemove --window "$WID" $((list_x + list_w + 6 + 12)) 40 click 1
  for _ in $(seq 1 25); do
    [ "$(grep -c "^Load Grid" "$ART/stdout.txt")" -gt "$loads" ] && break
    sleep 0.2
  done
  [ "$(grep -c "^Load Grid" "$ART/stdout.txt")" -gt "$loads" ] ||
    { shot "no_load_$grid"; fail "at $grid the button right of the list is not the load button"; }
  sleep 1
  xdotool windowfocus --sync "$WID"
  xdotool key alt+x
  wait_exit || { shot stuck; fail "did not exit"; }
  [ "$RC" = 0 ] || fail "exit status $RC"
done
echo "ok"
