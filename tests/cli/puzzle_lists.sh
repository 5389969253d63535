#!/bin/bash
# A file of puzzle lines is that many puzzles: count and export-text give one
# block per puzzle, the same as for each puzzle alone; the commands that take
# one puzzle refuse a list; a pencil-mark grid still reads as one puzzle.
source "$(dirname "$0")/cli_lib.sh"

UNIQUE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
NONE="55......5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
MANY="..........4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
OTHER=".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."

# Lines 1, 2 and 4 (a blank line between, CR LF endings, a comment after one puzzle).
printf '%s\r\n%s  # no solution\r\n\r\n%s\r\n' "$UNIQUE" "$NONE" "$MANY" > "$TMP/list.txt"
{
  for pair in "1 $UNIQUE" "2 $NONE" "4 $MANY"; do
    set -- $pair
    [ "$1" = 1 ] || echo
    echo "line: $1"
    "$CLI" count "$2" || fail "count of line $1 alone"
  done
} > "$TMP/want"
"$CLI" count "$TMP/list.txt" > "$TMP/out" 2> "$TMP/err" || fail "list: exit status $?"
diff "$TMP/want" "$TMP/out" || fail "list: not one block per puzzle"
[ -s "$TMP/err" ] && fail "list: stderr: $(cat "$TMP/err")"
"$CLI" count - < "$TMP/list.txt" | diff "$TMP/want" - || fail "list from standard input"

# A line that is no puzzle is reported with its number; the others still count.
for bad in "${UNIQUE:0:80}x" "${UNIQUE}7" "# comment"; do
  printf '%s\n%s\n' "$UNIQUE" "$bad" > "$TMP/bad.txt"
  "$CLI" count "$TMP/bad.txt" > "$TMP/out" 2> "$TMP/err" && fail "bad line '$bad': exit 0"
  grep -q "line 2" "$TMP/err" || fail "bad line '$bad': message '$(cat "$TMP/err")'"
  grep -qx "line: 1" "$TMP/out" || fail "bad line '$bad': the good puzzle was not counted"
done

# export-text: each puzzle's text in turn, grids set off by a blank line.
printf '%s\n%s\n%s\n' "$UNIQUE" "$OTHER" "$MANY" > "$TMP/three.txt"
for form in 1 3; do
  sep=$([ $form = 1 ] || printf '\r\n.')
  first=1
  for p in "$UNIQUE" "$OTHER" "$MANY"; do
    [ $first = 1 ] || printf '%s' "${sep%.}"
    first=0
    "$CLI" export-text "$p" --form $form 2> /dev/null || fail "form $form of $p"
  done > "$TMP/want$form"
  "$CLI" export-text "$TMP/three.txt" --form $form 2> /dev/null | cmp -s "$TMP/want$form" - ||
    fail "export-text form $form of a list"
done

# One puzzle wanted: a list is refused with its size, nothing printed.
for cmd in "analyse $TMP/three.txt {3R46}" "fill $TMP/three.txt {3R46}" \
           "render $TMP/three.txt --out $TMP/r.png"; do
  # shellcheck disable=SC2086
  "$CLI" $cmd > "$TMP/out" 2> "$TMP/err" && fail "$cmd: exit 0"
  [ -s "$TMP/out" ] && fail "$cmd: printed $(cat "$TMP/out")"
  grep -q "holds 3 puzzles" "$TMP/err" || fail "$cmd: message '$(cat "$TMP/err")'"
done
[ -e "$TMP/r.png" ] && fail "render of a list wrote an image"

# A pencil-mark grid, and a puzzle line followed by its grid, are one puzzle.
want=$("$CLI" count "$UNIQUE")
for form in 2 3; do
  "$CLI" export-text "$UNIQUE" --form $form > "$TMP/grid$form.txt" 2> /dev/null
  [ "$("$CLI" count "$TMP/grid$form.txt")" = "$want" ] || fail "grid of form $form"
done
"$CLI" analyse "$TMP/grid2.txt" "{3R46 3c59}" | grep -qx "status: ok" || fail "analyse of a grid"
echo "puzzle_lists: ok"
