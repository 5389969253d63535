#!/bin/bash
# kelvo-cli find: the ranked paths of a grid in every solver mode; each
# analysed path's logic, pasted back into analyse, proves what find printed.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE=".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3..."
"$CLI" find "$PUZZLE" > "$TMP/out" || fail "exit status"
[ "$(head -1 "$TMP/out")" = "paths: 6" ] || fail "path count: $(head -1 "$TMP/out")"
[ "$(sed -n 2p "$TMP/out")" = "1 | 1 | 3 | Single, Naked | 7r1c4 7r3c4 7r5c4 7r6c4 7r7c3 7r7c5 7r7c6 7r9c4 7r9c5 | 7r7c4 | {7N4 7r7 7c4 7b8}" ] ||
  fail "best path: $(sed -n 2p "$TMP/out")"
grep -qx "4 | 1 | 9 | Locked candidates, claiming | 4r3c1 4r3c2 4r3c3 | - | {4R1 4b1}" "$TMP/out" ||
  fail "claiming path missing"

# Every mode: a count, then well-formed lines numbered from 1.
for mode in native perm step rank; do
  "$CLI" find "$PUZZLE" --mode "$mode" > "$TMP/$mode" || fail "$mode: exit status"
  n=$(head -1 "$TMP/$mode" | sed -n 's/^paths: \([0-9]*\)$/\1/p')
  [ -n "$n" ] && [ "$n" -gt 0 ] || fail "$mode: count line '$(head -1 "$TMP/$mode")'"
  tail -n +2 "$TMP/$mode" | awk -F' \\| ' -v m="$mode" '
    NF != 7 || $1 != NR || $2 !~ /^[0-9]+$/ || $3 !~ /^[0-9]+$/ || $7 !~ /^\{.*\}$/ {
      print m ": bad line " NR ": " $0; bad = 1 }
    END { exit bad }' || fail "$mode: line format"
done

# The logic of each analysed path proves what find printed for it.
tail -n +2 "$TMP/out" | while IFS= read -r line; do
  IFS='|' read -r _ _ _ cls elims assigns logic <<< "$line"
  logic=$(echo "$logic" | sed 's/^ *//; s/ *$//')
  elims=$(echo "$elims" | sed 's/^ *//; s/ *$//; s/^-$//')
  assigns=$(echo "$assigns" | sed 's/^ *//; s/ *$//; s/^-$//')
  "$CLI" analyse "$PUZZLE" "$logic" > "$TMP/an" || fail "analyse $logic"
  [ "$(sed -n 's/^eliminations: *//p' "$TMP/an")" = "$elims" ] || fail "eliminations of $logic"
  [ "$(sed -n 's/^assignments: *//p' "$TMP/an")" = "$assigns" ] || fail "assignments of $logic"
done || exit 1

# Options that change the search still give a ranked list.
"$CLI" find "$PUZZLE" --more --bigger --tougher | head -1 | grep -Eqx "paths: [1-9][0-9]*" || fail "flags"

expect_error "unknown mode" find "$PUZZLE" --mode fast
expect_error "unknown option" find "$PUZZLE" --faster
expect_error "no puzzle" find
expect_error "bad puzzle" find "12345"
exit 0
