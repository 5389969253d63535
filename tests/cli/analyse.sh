#!/bin/bash
# kelvo-cli analyse: an X-Wing over a real puzzle gives its known eliminations
# and two rank-0 links; illegal logic, the candidate limit and bad input.
source "$(dirname "$0")/cli_lib.sh"

# Digit 3 of rows 4 and 6 lies only in columns 5 and 9: 3 leaves the rest of both columns.
PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
"$CLI" analyse "$PUZZLE" "{3R46 3c59}" > "$TMP/out" || fail "x-wing: exit status"
cat > "$TMP/want" <<'WANT'
status: ok
permutations: 2
eliminations: 3r1c5 3r3c5 3r9c5
assignments:
rank0-links: 3c5 3c9
rank: 0
method: 110
class: X-Wing, Rows 3R46/3c59 
WANT
diff "$TMP/want" "$TMP/out" || fail "x-wing output"
"$CLI" analyse "$PUZZLE" "{3R46 3c59}" --strong-links | diff "$TMP/want" - || fail "strong links"

# The puzzle and the sets may come from files.
printf '%s\n' "$PUZZLE" > "$TMP/p.txt"
printf '{3R46 3c59}\n' > "$TMP/s.txt"
"$CLI" analyse "$TMP/p.txt" "$TMP/s.txt" | diff "$TMP/want" - || fail "from files"

# A truth without candidates (a given's digit) cannot be satisfied.
"$CLI" analyse "$PUZZLE" "{5R1}" | grep -qx "status: illegal" || fail "empty truth"
# Links only: nothing to analyse.
"$CLI" analyse "$PUZZLE" "{3c5}" | grep -qx "status: no-truths" || fail "no truths"

# A pencil-mark grid keeps every candidate written: 729 are too many.
python3 -c "print('\n'.join(' '.join(['123456789'] * 9) for _ in range(9)))" > "$TMP/full.txt"
# The engine's note goes to stderr with --verbose; stdout holds the documented lines only.
"$CLI" --verbose analyse "$TMP/full.txt" "{1R1 1c1}" > "$TMP/full.out" 2> "$TMP/full.err" ||
  fail "full grid: exit status"
grep -q "^Edit only for 729 cand.$" "$TMP/full.err" || fail "limit message"
grep -qx "status: limit" "$TMP/full.out" || fail "limit status"
grep -Evq '^(status|permutations|eliminations|assignments|rank0-links|rank|method|class):' "$TMP/full.out" &&
  fail "stray lines on stdout: $(cat "$TMP/full.out")"

# Bad input fails with a message and a non-zero status.
expect_error "unclosed group" analyse "$PUZZLE" "{3R46 3c59"
expect_error "bad token" analyse "$PUZZLE" "{3X4}"
expect_error "bad puzzle" analyse "12345" "{3R4}"
expect_error "missing sets" analyse "$PUZZLE"
expect_error "unknown option" analyse "$PUZZLE" "{3R4}" --fast
echo "analyse: ok"
