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

# With a thumbnail both pictures are checked before either is written: a pipe
# or a directory under NAMEt.png is refused up front and nothing is written.
T="$TMP/thumbs"
mkdir -p "$T"
mkfifo "$T/pipet.png"
mkdir "$T/dirt.png"
for name in pipe dir; do
  "$CLI" image "$PUZZLE" --dir "$T" --name "$name" --thumb 2> "$TMP/err" && fail "$name: exit 0"
  [ -e "$T/$name.png" ] && fail "$name: wrote $name.png"
  grep -q "Not a regular file" "$TMP/err" || fail "$name: message $(cat "$TMP/err")"
done
[ -p "$T/pipet.png" ] && [ -d "$T/dirt.png" ] || fail "a thumbnail target was replaced"
[ "$(ls -A "$T" | sort | tr '\n' ' ')" = "dirt.png pipet.png " ] || fail "left: $(ls -A "$T")"

# Control characters in a name or directory are refused.
expect_error "newline in the name" image "$PUZZLE" --dir "$D" --name "$(printf 'a\nb')"
expect_error "newline in the directory" image "$PUZZLE" --dir "$(printf '%s/x\ny' "$TMP")"
[ -e "$(printf '%s/x\ny' "$TMP")" ] && fail "made a directory with a newline"

# The window's dump file in the home directory is not touched.
HOME_DIR=$(dirname "$CLI")
if [ -e "$HOME_DIR/xdump.txt" ]; then
  before=$(md5sum < "$HOME_DIR/xdump.txt")
  "$CLI" image "$PUZZLE" --dir "$TMP/dumpcheck" --bbcode > /dev/null || fail "bbcode save"
  [ "$(md5sum < "$HOME_DIR/xdump.txt")" = "$before" ] || fail "xdump.txt changed"
else
  "$CLI" image "$PUZZLE" --dir "$TMP/dumpcheck" --bbcode > /dev/null || fail "bbcode save"
  [ -e "$HOME_DIR/xdump.txt" ] && fail "xdump.txt was made"
fi
echo "image: ok"
