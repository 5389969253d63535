#!/bin/bash
# kelvo-cli solve: every recorded step, the result and the score; singles-only
# puzzles, the solver modes, and bad input.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE=".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3..."
"$CLI" solve "$PUZZLE" > "$TMP/out" || fail "exit status"
cat > "$TMP/want" <<'WANT'
step 1 | singles | 34 placed
step 2 | 1 | 8 | Locked candidates, pointing | 7r2c6 | - | {7B3 7r2}
step 3 | 1 | 8 | Locked candidates, pointing | 8r2c6 | - | {8B3 8r2}
step 4 | singles | 30 placed
result: solved
score: total=2 longest=1 top3=1.00 perms=4
WANT
diff "$TMP/want" "$TMP/out" || fail "locked candidates solve"

# Singles alone: one singles step and no logic.
SINGLES=".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."
cat > "$TMP/want" <<'WANT'
step 1 | singles | 64 placed
result: solved
score: total=0 longest=0 top3=0.00 perms=0
WANT
"$CLI" solve "$SINGLES" | diff "$TMP/want" - || fail "singles only"

# Puzzles that need logic, natively and in the ribbon modes: well-formed
# steps, solved, with a score over the logic steps.
for n in 5 9 11 12; do
  p=$(sed -n "${n}p" "$2/tests/data/17clue-2000.txt" | cut -c1-81)
  for mode in native step perm; do
    "$CLI" solve "$p" --mode "$mode" > "$TMP/s" || fail "line $n $mode: exit status"
    grep -qx "result: solved" "$TMP/s" || fail "line $n $mode: $(grep result "$TMP/s")"
    grep -Eqx "score: total=[1-9][0-9]* longest=[1-9][0-9]* top3=[0-9]+\.[0-9]{2} perms=[0-9]+" "$TMP/s" ||
      fail "line $n $mode: score line"
    grep -v '^result:\|^score:' "$TMP/s" | awk -F' \\| ' '
      $1 != "step " NR { bad = 1 }
      !($2 == "singles" && NF == 3 && $3 ~ /^[0-9]+ placed$/) &&
      !(NF == 7 && $2 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ && $7 ~ /^\{.*\}$/) { bad = 1 }
      END { exit bad }' || fail "line $n $mode: step lines"
  done
done

# A stopped or failed run still prints its result line, which says why the
# solve ended: a puzzle without a solution has no unique solution.
NOSOL="11.......................................................................1......."
"$CLI" solve "$NOSOL" 2> /dev/null | grep -qx "result: no unique solution" || fail "no solution"

# Each step is written as it is recorded: a long solve killed part way has
# already printed its first steps.
HARD=$(sed -n 9p "$2/tests/data/hard-500.txt" | cut -c1-81)
"$CLI" solve "$HARD" --tougher --threads 1 > "$TMP/live" 2> /dev/null &
pid=$!
for _ in $(seq 1 600); do
  [ "$(grep -c '^step ' "$TMP/live")" -ge 3 ] && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
[ "$(grep -c '^step ' "$TMP/live")" -ge 3 ] || fail "steps not written as they come: $(cat "$TMP/live")"
head -3 "$TMP/live" | awk -F' \\| ' '$1 != "step " NR { bad = 1 } END { exit bad }' || fail "live step lines"

expect_error "unknown mode" solve "$PUZZLE" --mode fast
expect_error "find-only flag" solve "$PUZZLE" --more
expect_error "no puzzle" solve
exit 0
