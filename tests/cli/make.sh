#!/bin/bash
# kelvo-cli make: one line per puzzle (puzzle, tab, rating), the same puzzles
# for a seed whatever the thread count, unique and symmetric results, the loop
# limit still giving a puzzle, and bad arguments.
source "$(dirname "$0")/cli_lib.sh"

LINE='^[1-9.]{81}	[0-9]+\.[0-9]{2}$'

"$CLI" make --seed 7 --level 0 --count 3 > "$TMP/one" || fail "make: exit status"
[ "$(wc -l < "$TMP/one")" = 3 ] || fail "three lines"
grep -Evq "$LINE" "$TMP/one" && fail "line format: $(cat "$TMP/one")"

# The same seed gives the same puzzles for any thread count; another seed others.
"$CLI" make --seed 7 --level 0 --count 3 --threads 2 | diff "$TMP/one" - || fail "threads change the puzzles"
"$CLI" make --seed 7 --level 0 --count 3 --threads 3 | diff "$TMP/one" - || fail "threads change the puzzles"
"$CLI" make --seed 8 --level 0 --count 3 | cmp -s "$TMP/one" - && fail "another seed, the same puzzles"
# Puzzle k does not depend on how many are made.
head -1 "$TMP/one" | diff - <("$CLI" make --seed 7 --level 0) || fail "the first puzzle depends on the count"

# Every puzzle has exactly one solution.
while IFS=$'\t' read -r p r; do
  "$CLI" count "$p" | grep -qx "solutions: 1" || fail "not unique: $p"
done < "$TMP/one"

# Symmetric puzzles keep the 180-degree symmetry.
"$CLI" make --seed 3 --level 0 --symmetric --count 2 > "$TMP/sym" || fail "symmetric: exit status"
while IFS=$'\t' read -r p r; do
  rev=$(echo "$p" | rev)
  [ "$(echo "$p" | tr '1-9' 'x')" = "$(echo "$rev" | tr '1-9' 'x')" ] || fail "not symmetric: $p"
  "$CLI" count "$p" | grep -qx "solutions: 1" || fail "symmetric not unique: $p"
done < "$TMP/sym"

# Minimal puzzles.
p=$("$CLI" make --seed 5 --level 0 --minimal | cut -f1)
"$CLI" count "$p" | grep -qx "minimal: yes" || fail "not minimal: $p"

# A level not reached within the loop limit still gives the best puzzle.
"$CLI" make --seed 1 --level 9 --loops 40 > "$TMP/limit" || fail "limit: exit status"
grep -Eq "$LINE" "$TMP/limit" || fail "limit: $(cat "$TMP/limit")"
"$CLI" count "$(cut -f1 "$TMP/limit")" | grep -qx "solutions: 1" || fail "limit: not unique"

expect_error "unknown option" make --bogus
expect_error "level out of range" make --level 21
expect_error "level not a number" make --level x
expect_error "count zero" make --count 0
expect_error "threads missing" make --threads
expect_error "negative seed" make --seed -3
exit 0
