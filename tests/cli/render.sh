#!/bin/bash
# kelvo-cli render: a PNG 839 pixels wide at every grid size; bad arguments
# fail without writing anything.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE=".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."
printf '%s\n' "$PUZZLE" > "$TMP/p.txt"

for size in 360 396 432 504; do
  out="$TMP/g$size.png"
  "$CLI" render "$PUZZLE" --out "$out" --size "$size" || fail "render at $size"
  file "$out" | grep -q "PNG image data, 839 x 67[0-9], 8-bit/color RGB" || fail "$(file "$out")"
  if command -v identify >/dev/null; then
    [ "$(identify -format '%w' "$out")" = 839 ] || fail "width at $size"
  fi
done
"$CLI" render "$TMP/p.txt" --out "$TMP/file.png" || fail "puzzle from a file"
[ -s "$TMP/file.png" ] || fail "no image from the file"
# The sizes draw different pictures.
cmp -s "$TMP/g360.png" "$TMP/g504.png" && fail "360 and 504 give the same image"

expect_no_image() {
  local what=$1; shift
  rm -f "$TMP/bad.png"
  "$CLI" render "$@" --out "$TMP/bad.png" 2>"$TMP/err" && fail "$what: exit 0"
  [ -e "$TMP/bad.png" ] && fail "$what: wrote an image"
  [ -s "$TMP/err" ] || fail "$what: no message"
}
expect_no_image "bad size" "$PUZZLE" --size 400
expect_no_image "size not a number" "$PUZZLE" --size big
expect_no_image "short puzzle" "123"
expect_no_image "bad character" "${PUZZLE:0:80}x"
expect_no_image "missing file" "$TMP/nope.txt"
"$CLI" render "$PUZZLE" --out "$TMP/nodir/x.png" 2>/dev/null && fail "unwritable path: exit 0"
"$CLI" render "$PUZZLE" 2>/dev/null && fail "no --out: exit 0"

# A target that is not a regular file is refused and left as it was; a failed
# write never removes anything the command did not make.
mkfifo "$TMP/pipe.png"
mkdir "$TMP/dir.png"
for target in "$TMP/pipe.png" "$TMP/dir.png"; do
  "$CLI" render "$PUZZLE" --out "$target" 2> "$TMP/err" && fail "$target: exit 0"
  grep -q "not a regular file" "$TMP/err" || fail "$target: message $(cat "$TMP/err")"
done
[ -p "$TMP/pipe.png" ] || fail "the pipe was replaced"
[ -d "$TMP/dir.png" ] || fail "the directory was replaced"
ls -A "$TMP" | grep -q '^___temp' && fail "a scratch file was left"

# The cube, with angles, and a set list drawn as the current path.
XWING="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
"$CLI" render "$XWING" --out "$TMP/flat.png" || fail "flat"
"$CLI" render "$XWING" --out "$TMP/bars.png" --sets "{3R46 3c59}" || fail "bars"
"$CLI" render "$XWING" --out "$TMP/cube.png" --3d || fail "cube"
"$CLI" render "$XWING" --out "$TMP/turned.png" --3d --angles -0.8 0.4 0.1 || fail "angles"
for f in bars cube turned; do
  file "$TMP/$f.png" | grep -q "PNG image data, 839 x 670" || fail "$f: $(file "$TMP/$f.png")"
done
cmp -s "$TMP/flat.png" "$TMP/bars.png" && fail "the sets drew nothing"
cmp -s "$TMP/flat.png" "$TMP/cube.png" && fail "the cube looks like the grid"
cmp -s "$TMP/cube.png" "$TMP/turned.png" && fail "the angles changed nothing"
if command -v convert >/dev/null; then
  # The bars of the truths are blue: count pixels near that colour.
  blue=$(convert "$TMP/bars.png" -fuzz 12% -fill black +opaque "#0381FF" -fill white -opaque "#0381FF" \
         -format '%[fx:round(mean*w*h)]' info:)
  [ "$blue" -gt 100 ] || fail "truth bars: $blue pixels"
fi
# The pencil-mark grid the count command reads draws as well.
python3 -c "print('\n'.join(' '.join(['123456789'] * 9) for _ in range(9)))" > "$TMP/pm.txt"
"$CLI" render "$TMP/pm.txt" --out "$TMP/pm.png" --3d || fail "pencil-mark grid"
expect_no_image "angles missing" "$XWING" --3d --angles 1 2
expect_no_image "angle not a number" "$XWING" --3d --angles 1 x 2
expect_no_image "bad sets" "$XWING" --sets "{3X4}"
echo "render: ok"
