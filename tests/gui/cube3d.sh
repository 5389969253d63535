# The 3D cube and the bars: an X-Wing pasted over its puzzle shows two blue
# row bars and two orange column bars on the flat grid; a right double click
# beside the board shows the cube whole in its default view (the picture
# changes and holds the digit colours), a right click freezes it, a second
# right double click returns to the flat grid; "Save Grid Image" writes the
# grid as a PNG into the image directory and its BBCode line into xdump.txt.
start_with_puzzle "$XWING_PUZ"
shot puzzle
paste_sets "{3R46 3c59}"
sleep 1.5
shot bars2d

# near COLOUR FILE: pixels of the board area within 12% of the colour.
near() {
  convert "$2" -crop 600x560+200+60 +repage -fuzz 12% -fill black +opaque "#$1" \
    -fill white -opaque "#$1" -format '%[fx:round(mean*w*h)]' info:
}
blue_before=$(near 0381FF "$ART/puzzle.png")
blue=$(near 0381FF "$ART/bars2d.png")
orange_bars=$(near FF5703 "$ART/bars2d.png")
echo "bar pixels: blue $blue_before -> $blue, orange $orange_bars"
[ "$blue" -gt $((blue_before + 300)) ] || fail "no truth bars on the grid"
[ "$orange_bars" -gt 300 ] || fail "no link bars on the grid"

# Right double click beside the board (on it the first click opens the cell
# menu): the cube.
xdotool mousemove --window "$WID" 880 520
xdotool click --repeat 2 --delay 60 3
sleep 1.5
xdotool click 3  # freeze it where it is
sleep 1
shot cube
changed=$({ compare -metric AE "$ART/bars2d.png" "$ART/cube.png" null: 2>&1 || true; } | cut -d" " -f1)
echo "pixels changed by the cube: $changed"
[ "$changed" -gt 50000 ] || fail "the cube did not appear"
# Entered beside the board, the cube still shows its default view, whole: the
# panel's top rows just below the tool row hold only the background.
import -window "$WID" "$ART/cube_window.png"
cut=$(convert "$ART/cube_window.png" -crop 700x3+170+56 +repage -fuzz 6% -fill white -opaque "#ECEAD8" \
  -fill black +opaque white -format '%[fx:round((1-mean)*w*h)]' info:)
echo "cube pixels in the panel's top rows: $cut"
[ "$cut" -lt 20 ] || fail "the cube's top is cut off under the tool row ($cut pixels)"
# Candidates in their digit colours (lit and seen through the glass): many
# hues of saturated pixels where the flat grid has only the bars' two.
hues() {
  convert "$1" -crop 600x560+150+50 +repage -depth 8 txt:- | awk -F'[(),]' '
    NR > 1 {
      r = $3; g = $4; b = $5; hi = r; lo = r
      if (g > hi) hi = g; if (b > hi) hi = b; if (g < lo) lo = g; if (b < lo) lo = b
      if (hi - lo < 60) next
      if (hi == r) h = (g - b) / (hi - lo); else if (hi == g) h = 2 + (b - r) / (hi - lo); else h = 4 + (r - g) / (hi - lo)
      if (h < 0) h += 6
      n[int(h * 2)]++
    }
    END { k = 0; for (s in n) if (n[s] > 30) k++; print k }'
}
flat_hues=$(hues "$ART/bars2d.png")
cube_hues=$(hues "$ART/cube.png")
echo "hue sectors: flat $flat_hues, cube $cube_hues"
[ "$cube_hues" -ge 6 ] && [ "$cube_hues" -gt "$flat_hues" ] || fail "no digit colours in the cube"

# Back to the flat grid.
xdotool click --repeat 2 --delay 60 3
sleep 1.5
shot back2d
back=$({ compare -metric AE "$ART/bars2d.png" "$ART/back2d.png" null: 2>&1 || true; } | cut -d" " -f1)
echo "pixels differing from the first flat view: $back"
[ "$back" -lt 2000 ] || fail "the flat grid did not come back"

# Load+Save > Save Images > Save Grid Image.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 20 12 click 1
sleep 0.7
xdotool key Down Right
sleep 0.5
xdotool key Return
for _ in $(seq 1 50); do [ -s "$KHOME/images/kelvo000.png" ] && break; sleep 0.2; done
file "$KHOME/images/kelvo000.png" | grep -q "PNG image data, 745 x 457" ||
  fail "no grid image: $(ls -la "$KHOME/images" 2>&1)"
ls -A "$KHOME/images" | grep -q '\.bmp$' && fail "a BMP scratch file was left"
grep -qF "[img]http://ROOT/kelvo000.png[/img]" "$KHOME/xdump.txt" || fail "no BBCode line"
cp "$KHOME/images/kelvo000.png" "$ART/saved.png"
exit_confirmed
echo "ok"
