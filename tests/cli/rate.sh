#!/bin/bash
# kelvo-cli rate: a rating per puzzle line in input order, the same for any
# number of threads; a puzzle without a unique solution gets no number but
# "-" and the reason.
source "$(dirname "$0")/cli_lib.sh"

head -60 "$2/tests/data/17clue-2000.txt" > "$TMP/list"
"$CLI" rate "$TMP/list" --threads 1 > "$TMP/one" 2> "$TMP/err1" || fail "exit status"
[ "$(wc -l < "$TMP/one")" = 60 ] || fail "line count"
cut -c1-81 "$TMP/list" | diff - <(cut -f1 "$TMP/one") > /dev/null || fail "input order"
awk -F'\t' 'NF != 2 || $2 !~ /^[0-9]+\.[0-9][0-9]$/ { exit 1 }' "$TMP/one" || fail "line format"
grep -q "^rated 60 puzzles in .* puzzles/s" "$TMP/err1" || fail "summary: $(cat "$TMP/err1")"
# Known ratings: singles only, a locked-candidates step, a three-truth step.
[ "$(sed -n 1p "$TMP/one" | cut -f2)" = "0.00" ] || fail "singles only"
[ "$(sed -n 7p "$TMP/one" | cut -f2)" = "1.00" ] || fail "line 7"
[ "$(sed -n 9p "$TMP/one" | cut -f2)" = "3.00" ] || fail "line 9"

for t in 2 3; do
  "$CLI" rate "$TMP/list" --threads $t 2> /dev/null | diff "$TMP/one" - > /dev/null || fail "$t threads differ"
done
"$CLI" rate - < "$TMP/list" 2> /dev/null | diff "$TMP/one" - > /dev/null || fail "standard input"

# Two solutions: "-" and the reason; a line that is no puzzle is reported and skipped.
printf '%s\n' ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3.." \
  "..........5.4............3.7..6..4....1..........8....92....8.....51.7.......3..." \
  ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3..." \
  ".......1........................................................................." > "$TMP/bad"
"$CLI" rate "$TMP/bad" > "$TMP/badout" 2> "$TMP/baderr" && fail "bad line: exit 0"
grep -q "line 1: not a puzzle line" "$TMP/baderr" || fail "bad line message"
[ "$(cut -f2- "$TMP/badout" | tr '\t\n' ', ')" = "-,no-unique-solution 1.00 -,no-unique-solution " ] ||
  fail "ratings: $(cat "$TMP/badout")"

expect_error "threads 0" rate "$TMP/list" --threads 0
expect_error "unknown option" rate "$TMP/list" --fast
expect_error "missing file" rate "$TMP/none.txt"
exit 0
