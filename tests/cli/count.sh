#!/bin/bash
# kelvo-cli count: known counts and solutions from the shared fixtures, the
# three ways of giving a puzzle, and bad input.
# Usage: count.sh HOME_DIR SOURCE_DIR
source "$(dirname "$0")/cli_lib.sh"
DATA="$2/tests/data/counts.txt"

[ -r "$DATA" ] || fail "missing $DATA"

# Lines 1 (unique), 19 (no solution), 29 (125 solutions), 37 (9 solutions), 38 (3 solutions).
for n in 1 2 19 20 29 37 38; do
  line=$(sed -n "${n}p" "$DATA")
  puzzle=${line%%:*}
  rest=${line#*:}
  count=${rest%%:*}
  solution=${rest#*:}
  out=$("$CLI" count "$puzzle" --limit 10) || fail "line $n: exit status $?"
  if [ "$count" -ge 10 ]; then want="solutions: 10+"; else want="solutions: $count"; fi
  [ "$(echo "$out" | head -1)" = "$want" ] || fail "line $n: got '$(echo "$out" | head -1)', want '$want'"
  if [ "$count" = 1 ]; then
    echo "$out" | grep -qx "solution: $solution" || fail "line $n: wrong solution"
    echo "$out" | grep -Eqx "minimal: (yes|no)" || fail "line $n: no minimality line"
  else
    echo "$out" | grep -q "^solution:" && fail "line $n: solution printed for $count solutions"
  fi
done

# Default limit 3; a file and standard input give the same answer as the text.
line=$(sed -n 29p "$DATA")
[ "$("$CLI" count "${line%%:*}")" = "solutions: 3+" ] || fail "default limit"
puzzle=$(sed -n 1p "$DATA" | cut -d: -f1)
printf '%s\n' "$puzzle" > "$TMP/p.txt"
want=$("$CLI" count "$puzzle")
[ "$("$CLI" count "$TMP/p.txt")" = "$want" ] || fail "file input"
[ "$(printf '%s\n' "$puzzle" | "$CLI" count -)" = "$want" ] || fail "stdin input"

# A 17-clue puzzle is minimal.
p17=$(head -1 "$2/tests/data/17clue-2000.txt")
"$CLI" count "$p17" | grep -qx "minimal: yes" || fail "17-clue puzzle not minimal"

# Bad input: a non-zero exit and a message on stderr, nothing on stdout.
printf '123' > "$TMP/short.txt"
head -c 3000 /dev/urandom > "$TMP/noise.bin"
for bad in "$TMP/short.txt" "$TMP/noise.bin" "$TMP/missing.txt" "12345x"; do
  out=$("$CLI" count "$bad" 2>"$TMP/err") && fail "accepted '$bad'"
  [ -z "$out" ] || fail "stdout for '$bad'"
  [ -s "$TMP/err" ] || fail "no message for '$bad'"
done
"$CLI" count "$puzzle" --limit 0 2>/dev/null && fail "accepted --limit 0"
"$CLI" count "$puzzle" --limit 2x 2>/dev/null && fail "accepted --limit 2x"
"$CLI" count 2>/dev/null && fail "accepted no puzzle"
echo "count: ok"
