#!/bin/bash
# kelvo-cli image: the grid saved as the menu saves it, into a directory made
# when missing, with the thumbnail, the border, the four backgrounds and the
# BBCode lines; an existing image is kept and a bad directory or name fails.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
D="$TMP/images/forum"

"$CLI" image "$PUZZLE" --dir "$D" > "$TMP/out" || fail "plain save"
[ "$(cat "$TMP/out")" = "$D/kelvo000.png" ] || fail "printed: $(cat "$TMP/out")"
file "$D/kelvo000.png" | grep -q "PNG image data, 745 x 457, 8-bit/color RGB" ||
  fail "$(file "$D/kelvo000.png")"
ls -A "$D" | grep -q '\.bmp$' && fail "a BMP scratch file was left"

"$CLI" image "$PUZZLE" --dir "$D" --name grid --thumb --border --bbcode > "$TMP/out" ||
  fail "thumb, border, bbcode"
cat > "$TMP/want" <<WANT
$D/grid.png
$D/gridt.png
[url=http://ROOT/grid.png][img]http://ROOT/gridt.png[/img][/url]
WANT
diff "$TMP/want" "$TMP/out" || fail "paths and BBCode"
file "$D/gridt.png" | grep -q "PNG image data, 248 x 152" || fail "thumb: $(file "$D/gridt.png")"

if command -v convert >/dev/null; then
  want=(ECEAE0 FFFFFC EFEFEC DEE3E8)
  for bg in 0 1 2 3; do
    "$CLI" image "$PUZZLE" --dir "$D" --name "bg$bg" --background $bg > /dev/null || fail "bg $bg"
    got=$(convert "$D/bg$bg.png" -format '%[hex:p{0,0}]' info: | cut -c1-6)
    [ "$got" = "${want[$bg]}" ] || fail "background $bg: $got"
  done
  # The border's top-left is white, the plain picture's the background.
  [ "$(convert "$D/grid.png" -format '%[hex:p{0,0}]' info: | cut -c1-6)" = FFFFFF ] ||
    fail "no raised border"
fi

# An existing image is not overwritten.
before=$(md5sum < "$D/grid.png")
expect_error "existing image" image "$PUZZLE" --dir "$D" --name grid --border
[ "$(md5sum < "$D/grid.png")" = "$before" ] || fail "existing image changed"

# A directory that cannot be made, a name that leaves the directory, bad options.
: > "$TMP/plainfile"
"$CLI" image "$PUZZLE" --dir "$TMP/plainfile/sub" 2> "$TMP/err" && fail "unwritable: exit 0"
grep -q "Can't open output, check image directory setting" "$TMP/err" || fail "unwritable message"
expect_error "name with a slash" image "$PUZZLE" --dir "$D" --name ../up
[ -e "$TMP/images/up.png" ] && fail "wrote outside the directory"
expect_error "background 4" image "$PUZZLE" --dir "$D" --background 4
expect_error "no dir" image "$PUZZLE"
expect_error "bad puzzle" image "123" --dir "$D"
echo "image: ok"
