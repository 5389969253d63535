#!/bin/bash
# kelvo-cli fill: an X-Wing's two truths get the links their eliminations need,
# and analysing the truths with those links gives the same eliminations;
# logic that proves nothing, illegal logic, the candidate limit and bad input.
source "$(dirname "$0")/cli_lib.sh"

# Digit 3 of rows 4 and 6 lies only in columns 5 and 9.
PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
"$CLI" fill "$PUZZLE" "{3R46}" > "$TMP/out" || fail "x-wing: exit status"
grep -qx "status: ok" "$TMP/out" || fail "x-wing status"
grep -qx "eliminations: 3r1c5 3r3c5 3r9c5" "$TMP/out" || fail "x-wing eliminations"
grep -qx "assignments:" "$TMP/out" || fail "x-wing assignments"
grep -qx "rank: 0" "$TMP/out" || fail "x-wing rank"
LINKS=$(sed -n 's/^links: //p' "$TMP/out")
[ "$(echo $LINKS | wc -w)" = 2 ] || fail "x-wing: two links, got '$LINKS'"
"$CLI" analyse "$PUZZLE" "{3R46 $LINKS}" | grep -qx "eliminations: 3r1c5 3r3c5 3r9c5" ||
  fail "the kept links do not prove the eliminations"

# The puzzle and the truths may come from files.
printf '%s\n' "$PUZZLE" > "$TMP/p.txt"
printf '{3R46}\n' > "$TMP/s.txt"
"$CLI" fill "$TMP/p.txt" "$TMP/s.txt" | diff "$TMP/out" - || fail "from files"

# One row proves nothing: no link is kept.
"$CLI" fill "$PUZZLE" "{3R4}" > "$TMP/none" || fail "none: exit status"
grep -qx "status: none" "$TMP/none" || fail "none status"
grep -qx "links:" "$TMP/none" || fail "none keeps links"
# A truth without candidates (a given's digit) cannot be satisfied.
"$CLI" fill "$PUZZLE" "{5R1}" | grep -qx "status: illegal" || fail "illegal"

# 729 candidates are too many for set logic.
python3 -c "print('\n'.join(' '.join(['123456789'] * 9) for _ in range(9)))" > "$TMP/full.txt"
"$CLI" fill "$TMP/full.txt" "{1R1}" > "$TMP/full.out" || fail "full grid: exit status"
grep -qx "status: limit" "$TMP/full.out" || fail "limit status"

# Bad input fails with a message and a non-zero status.
expect_error "links given" fill "$PUZZLE" "{3R46 3c5}"
expect_error "unclosed group" fill "$PUZZLE" "{3R46"
expect_error "bad puzzle" fill "12345" "{3R4}"
expect_error "missing truths" fill "$PUZZLE"
expect_error "unknown option" fill "$PUZZLE" "{3R4}" --fast
echo "fill: ok"
