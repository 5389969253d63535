#!/bin/bash
# kelvo-cli morph: the puzzle line and the set list after one morph; the moved
# logic proves the moved eliminations; transposing twice and swapping twice
# give the puzzle back; bad arguments are refused.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
LINE="000000005040080030002000180090708000300060000000904070001000300080070040500000002"

"$CLI" morph "$PUZZLE" "{3R46 3c59}" --transpose > "$TMP/t" || fail "transpose: exit status"
cat > "$TMP/want" <<'WANT'
000030005040900080002000100000709000080060070000804000001000300038007040500000002
{3C46 3r59}
WANT
diff "$TMP/want" "$TMP/t" || fail "transpose output"

# Rows 4 and 6 share a band: they swap, and the X-Wing names the same sets.
"$CLI" morph "$PUZZLE" "{3R46 3c59}" --rows 4 6 | tail -1 | grep -qx "{3R46 3c59}" || fail "rows of a band"
# Rows 1 and 5 lie in bands 1 and 2: the bands swap, rows 4 and 6 become 1 and 3.
"$CLI" morph "$PUZZLE" "{3R46 3c59}" --rows 1 5 > "$TMP/b" || fail "bands: exit status"
head -1 "$TMP/b" | grep -qx "${LINE:27:27}${LINE:0:27}${LINE:54:27}" || fail "bands: puzzle line"
tail -1 "$TMP/b" | grep -qx "{3R13 3c59}" || fail "bands: sets"
# Columns 1 and 9 lie in stacks 1 and 3: the stacks swap.
"$CLI" morph "$PUZZLE" "{3R46 3c59}" --cols 1 9 | tail -1 | grep -qx "{3R46 3c35}" || fail "stacks: sets"

# The moved logic proves the moved eliminations.
T=$(head -1 "$TMP/t")
"$CLI" analyse "$T" "$(tail -1 "$TMP/t")" | grep -qx "eliminations: 3r5c1 3r5c3 3r5c9" ||
  fail "transposed logic eliminations"
B=$(head -1 "$TMP/b")
"$CLI" analyse "$B" "$(tail -1 "$TMP/b")" | grep -qx "eliminations: 3r4c5 3r6c5 3r9c5" ||
  fail "band-swapped logic eliminations"

# Each morph undoes itself.
"$CLI" morph "$T" --transpose | grep -qx "$LINE" || fail "transpose twice"
C=$("$CLI" morph "$PUZZLE" --cols 2 3)
[ "$C" != "$LINE" ] || fail "columns 2 and 3 moved nothing"
"$CLI" morph "$C" --cols 3 2 | grep -qx "$LINE" || fail "columns twice"

# Bad arguments.
expect_error "no morph" morph "$PUZZLE"
expect_error "two morphs" morph "$PUZZLE" --transpose --rows 1 2
expect_error "one number" morph "$PUZZLE" --cols 5
expect_error "row 0" morph "$PUZZLE" --rows 0 3
expect_error "row 10" morph "$PUZZLE" --rows 1 10
expect_error "unknown option" morph "$PUZZLE" --diagonal
expect_error "not a puzzle" morph "12345" --transpose
[ -z "$("$CLI" morph "$PUZZLE" --rows 1 2x 2>/dev/null)" ] || fail "stdout on an error"
# A failed write of the output is an error, not a success.
"$CLI" morph "$PUZZLE" "{3R46 3c59}" --transpose > /dev/full 2> "$TMP/err" && fail "full disk: exit 0"
grep -q "cannot write the output" "$TMP/err" || fail "full disk: message '$(cat "$TMP/err")'"
exit 0
