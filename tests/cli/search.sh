#!/bin/bash
# kelvo-cli search: the finds of one loop, each proven again by analyse as
# truths; the length limit; a solved grid; bad input.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE=".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."
"$CLI" --verbose search "$PUZZLE" > "$TMP/out" 2> "$TMP/err" || fail "exit status"
head -1 "$TMP/out" | grep -Eq '^finds: [1-9][0-9]*$' || fail "finds line: $(head -1 "$TMP/out")"
n=$(head -1 "$TMP/out" | cut -d' ' -f2)
[ "$(wc -l < "$TMP/out")" -eq $((n + 1)) ] || fail "one line per find"
# Progress lines (with --verbose) go to stderr only.
grep -Evq '^(finds: [0-9]+|[0-9]+ \| \{[^}]*\} \| [^|]+ \| [^|]+)$' "$TMP/out" &&
  fail "stray lines on stdout: $(grep -Ev '^(finds|[0-9]+ \|)' "$TMP/out" | head -3)"
grep -q '^Chaos ' "$TMP/err" || fail "progress line"

# Every find, pasted back as truths, proves exactly what the search listed.
tail -n +2 "$TMP/out" | while IFS='|' read -r num sets elims assigns; do
  sets=$(echo $sets) elims=$(echo $elims) assigns=$(echo $assigns)
  "$CLI" analyse "$PUZZLE" "$sets" > "$TMP/a" 2> /dev/null || fail "analyse $sets"
  want_e=$([ "$elims" = "-" ] && echo "" || echo " $elims")
  want_a=$([ "$assigns" = "-" ] && echo "" || echo " $assigns")
  grep -qxF "eliminations:$want_e" "$TMP/a" || fail "find $num $sets: $(grep elim "$TMP/a") vs '$elims'"
  grep -qxF "assignments:$want_a" "$TMP/a" || fail "find $num $sets: $(grep assign "$TMP/a") vs '$assigns'"
done || exit 1

# With a length of 2 sets no find uses more than 2 houses.
"$CLI" search "$PUZZLE" --length 2 --range N11 N99 2> /dev/null | tail -n +2 |
  awk -F'|' '{ n = split($2, a, " "); if (n > 2) bad = 1 } END { exit bad }' ||
  fail "length limit"
# Candidates as start points.
"$CLI" search "$PUZZLE" --nodes --scan 2> /dev/null | grep -qx "finds: 0" || fail "scan stores nothing"
"$CLI" search "$PUZZLE" --nodes 2> /dev/null | head -1 | grep -Eq '^finds: [1-9]' || fail "nodes"

# A solved grid: nothing to search, said on stderr, status 0.
SOLVED="534678912672195348198342567859761423426853791713924856961537284287419635345286179"
"$CLI" --verbose search "$SOLVED" > "$TMP/out" 2> "$TMP/err" || fail "solved: exit status"
grep -qx "finds: 0" "$TMP/out" || fail "solved: finds"
grep -q "puzzle solved" "$TMP/err" || fail "solved: message"

expect_error "missing puzzle" search
expect_error "bad puzzle" search "12345"
expect_error "unknown option" search "$PUZZLE" --fast
expect_error "bad length" search "$PUZZLE" --length 0
expect_error "bad range" search "$PUZZLE" --range N11 X99
echo "search: ok"
