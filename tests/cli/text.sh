#!/bin/bash
# kelvo-cli export-text: the three copy forms of a puzzle, their exact shape,
# pasting each back gives the same text, and bad input.
# Usage: text.sh HOME_DIR SOURCE_DIR
source "$(dirname "$0")/cli_lib.sh"
DATA="$2/tests/data/hard-500.txt"

[ -r "$DATA" ] || fail "missing $DATA"

for n in 1 2 3; do
  puzzle=$(sed -n "${n}p" "$DATA" | cut -c1-81)
  "$CLI" export-text "$puzzle" --form 1 > "$TMP/line" || fail "form 1 exit status"
  want=$(echo "$puzzle" | tr . 0)
  [ "$(tr -d '\r\n' < "$TMP/line")" = "$want" ] || fail "puzzle line of $n"
  [ "$(wc -c < "$TMP/line")" -eq 83 ] || fail "puzzle line ends in CR LF"

  "$CLI" export-text "$puzzle" --form 2 > "$TMP/grid" || fail "form 2 exit status"
  [ "$(wc -l < "$TMP/grid")" -eq 14 ] || fail "grid of $n has $(wc -l < "$TMP/grid") lines"
  # Every row and border line is as wide as the first border.
  width=$(head -1 "$TMP/grid" | wc -c)
  head -13 "$TMP/grid" | while IFS= read -r l; do
    [ "$(printf '%s\n' "$l" | wc -c)" -eq "$width" ] || { echo "ragged: $l" >&2; exit 1; }
  done || fail "grid lines of $n differ in width"
  [ "$(grep -c '^+-*+-*+-*+.$' "$TMP/grid")" -eq 4 ] || fail "four border lines in grid $n"

  "$CLI" export-text "$puzzle" > "$TMP/both" || fail "form 3 exit status"
  cat "$TMP/line" <(printf '\r\n') "$TMP/grid" | cmp -s - "$TMP/both" || fail "form 3 of $n"

  # What was copied pastes back to the same text.
  for f in grid both; do
    "$CLI" export-text "$TMP/$f" --form "$([ $f = grid ] && echo 2 || echo 3)" | cmp -s - "$TMP/$f" ||
      fail "$f of $n does not read back"
  done
  "$CLI" export-text - --form 1 < "$TMP/line" | cmp -s - "$TMP/line" || fail "line of $n from stdin"
done

for bad in "no such file" "$TMP"; do
  "$CLI" export-text "$bad" > "$TMP/out" 2> "$TMP/err" && fail "'$bad' accepted"
  [ -s "$TMP/out" ] && fail "'$bad' printed output"
done
printf 'hello world, this is not a puzzle at all but it is long enough to be looked at.....\n' > "$TMP/junk"
"$CLI" export-text "$TMP/junk" 2> "$TMP/err" && fail "junk accepted"
grep -q "not a puzzle or grid" "$TMP/err" || fail "junk message: $(cat "$TMP/err")"
"$CLI" export-text "$(sed -n 1p "$DATA" | cut -c1-81)" --form 9 2> "$TMP/err" && fail "--form 9 accepted"
grep -q -- "--form must be 1, 2 or 3" "$TMP/err" || fail "form message"
"$CLI" export-text 2> /dev/null && fail "no argument accepted"
echo "text: ok"
