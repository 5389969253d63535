#!/bin/bash
# Standard output of kelvo-cli: only the documented lines (the engine's notes
# go to stderr), and a failed write of them is an error, not a success.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
printf '%s\n' "$PUZZLE" > "$TMP/p.txt"
printf '%s\n%s\n' "$PUZZLE" "$PUZZLE" > "$TMP/two.txt"
"$CLI" import "$TMP/p.txt" "$TMP/f.sud" > /dev/null || fail "import for the fixture"

# Every command that prints, with its output going to a full disk or to a
# closed descriptor: a message and a non-zero exit.
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086
  set -- $args
  for sink in /dev/full closed; do
    if [ $sink = closed ]; then "$CLI" "$@" >&- 2> "$TMP/err"; else "$CLI" "$@" > $sink 2> "$TMP/err"; fi
    [ $? -eq 0 ] && fail "$what to $sink: exit 0"
    grep -q "cannot write the output" "$TMP/err" || fail "$what to $sink: message '$(cat "$TMP/err")'"
  done
done <<CASES
count|count $PUZZLE
count of a list|count $TMP/two.txt
export-text|export-text $PUZZLE
analyse|analyse $PUZZLE {3R46}
fill|fill $PUZZLE {3R46}
cases|cases $TMP/f.sud
export|export $TMP/f.sud
import|import $TMP/p.txt $TMP/g.sud
CASES

# Nothing written, nothing to fail: render prints nothing on success.
"$CLI" render "$PUZZLE" --out "$TMP/r.png" > /dev/full 2> /dev/null || fail "render to a full disk"

# The engine's notes while loading and analysing stay off standard output.
"$CLI" render "$PUZZLE" --out "$TMP/r.png" > "$TMP/out" 2> /dev/null || fail "render"
[ -s "$TMP/out" ] && fail "render printed: $(cat "$TMP/out")"
"$CLI" export-text "$PUZZLE" --form 1 2> /dev/null | tr -d '\r\n' | grep -Eqx '[0-9]{81}' ||
  fail "export-text printed more than the puzzle line"

# --verbose adds the engine's log on stderr; standard output stays the same.
"$CLI" analyse "$PUZZLE" "{3R46 3c59}" > "$TMP/plain" 2> /dev/null || fail "analyse"
"$CLI" --verbose analyse "$PUZZLE" "{3R46 3c59}" > "$TMP/verbose" 2> "$TMP/err" ||
  fail "analyse --verbose"
cmp -s "$TMP/plain" "$TMP/verbose" || fail "--verbose changed the output"
grep -q "Truths 2, Links 2" "$TMP/err" || fail "--verbose: no log on stderr"
echo "stdout: ok"
