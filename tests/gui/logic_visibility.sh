# The "Logic Visibility" slider has the toolkit's height and works: Home on
# it fades the elimination spots of an X-Wing away, End brings them back, and
# a drag with Shift held sets the cell highlight intensity instead (130..230,
# from 205), which kelvo.dfs keeps (int32 at offset 716).
start_with_puzzle "$XWING_PUZ"
grep -q 'Negative content height' "$ART/stderr.txt" && fail "a control has no room: $(cat "$ART/stderr.txt")"
paste_sets "{3R46 3c59}"
sleep 1.5
shot logic
full=$(orange "$ART/logic.png")
[ "$full" -gt 30 ] || fail "no eliminations drawn ($full orange pixels)"

# The slider: panel (4, 246), 150 wide; the panel sits 54 below the window's top.
slider_y=$((54 + 246 + 17))
# At the slider's place the screenshot shows the slider, not the panel background.
convert "$ART/logic.png" -crop 150x34+4+$((54 + 246)) +repage -format '%k' info: >"$ART/slider_colours.txt"
[ "$(cat "$ART/slider_colours.txt")" -gt 3 ] || fail "no slider drawn"

# A click on the thumb (at the right end) gives the slider the keyboard.
xdotool mousemove --window "$WID" 142 "$slider_y" click 1 key Home
for _ in $(seq 1 25); do
  sleep 0.2
  shot faded
  [ "$(orange "$ART/faded.png")" -lt $((full / 4)) ] && break
done
faded=$(orange "$ART/faded.png")
echo "orange pixels: full $full, faded $faded"
[ "$faded" -lt $((full / 4)) ] || fail "the slider did not fade the logic ($full -> $faded)"

xdotool key End
for _ in $(seq 1 25); do
  sleep 0.2
  shot back
  [ "$(orange "$ART/back.png")" -ge $((full * 9 / 10)) ] && break
done
[ "$(orange "$ART/back.png")" -ge $((full * 9 / 10)) ] || fail "End did not bring the logic back"

# Shift: the highlight intensity (130 + the slider's 0..100).
xdotool keydown shift
sleep 0.3
xdotool mousemove --window "$WID" 142 "$slider_y" mousedown 1
sleep 0.2
xdotool mousemove --window "$WID" 80 "$slider_y"
sleep 0.2
xdotool mousemove --window "$WID" 0 "$slider_y"
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool keyup shift
sleep 0.5
exit_confirmed
semi=$(od -An -td4 -j716 -N4 "$KHOME/kelvo.dfs" | tr -d ' ')
echo "highlight intensity kept: $semi"
[ "$semi" -ge 130 ] && [ "$semi" -le 230 ] && [ "$semi" != 205 ] || fail "Shift on the slider did not set the intensity ($semi)"
echo "ok"
