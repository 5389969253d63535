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
echo "render: ok"
