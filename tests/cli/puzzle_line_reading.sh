#!/bin/bash
# A line of 81 digits and dots (or zeros) is a puzzle whatever its givens:
# count, export-text, morph and solve read it as one, and stderr says which
# reading was taken; a candidate layer in rows still reads as a layer.
source "$(dirname "$0")/cli_lib.sh"

DOTS="1.......2$(printf '.%.0s' $(seq 63))3.......4"   # four givens
ZEROS=${DOTS//./0}

for line in "$DOTS" "$ZEROS"; do
  "$CLI" count "$line" > "$TMP/out" 2> "$TMP/err" || fail "count: exit status"
  grep -qx "solutions: 3+" "$TMP/out" || fail "count: $(cat "$TMP/out")"
  grep -q "read as a puzzle" "$TMP/err" || fail "count: no note"
  "$CLI" export-text "$line" --form 1 > "$TMP/out" 2> /dev/null || fail "export-text: exit status"
  [ "$(tr -d '\r' < "$TMP/out")" = "$ZEROS" ] || fail "export-text: $(cat "$TMP/out")"
  "$CLI" morph "$line" --transpose > "$TMP/out" 2> /dev/null || fail "morph: exit status"
  head -1 "$TMP/out" | grep -Eq "^1[.0]{7}3" || fail "morph: $(head -1 "$TMP/out")"
done

# A puzzle with its usual givens gets no note.
FULL="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
"$CLI" count "$FULL" > /dev/null 2> "$TMP/err" || fail "full: exit status"
[ -s "$TMP/err" ] && fail "full: note $(cat "$TMP/err")"

# In a list, the note names the line.
printf '%s\n%s\n' "$FULL" "$DOTS" > "$TMP/list.txt"
"$CLI" count "$TMP/list.txt" > /dev/null 2> "$TMP/err" || fail "list: exit status"
grep -q "^kelvo-cli: line 2: " "$TMP/err" || fail "list: $(cat "$TMP/err")"
echo "puzzle_line_reading: ok"
