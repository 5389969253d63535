#!/bin/bash
# Options of every command go through one parser: numbers are decimal and
# range-checked, refused with the range in the message; COMMAND --help prints
# the command's usage on standard output.
source "$(dirname "$0")/cli_lib.sh"

PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"

# Every command answers --help with its usage and exit 0.
"$CLI" help 2> "$TMP/help" || fail "help"
cmds=$(sed -n '/^commands:/,/^$/p' "$TMP/help" | awk 'NF && $1 != "commands:" { print $1 }')
[ "$(echo "$cmds" | wc -l)" = 17 ] || fail "help lists $(echo "$cmds" | wc -l) commands"
for c in $cmds; do
  "$CLI" "$c" --help > "$TMP/out" 2> /dev/null || fail "$c --help: status $?"
  grep -q "usage: kelvo-cli $c" "$TMP/out" || fail "$c --help: '$(head -3 "$TMP/out")'"
done
grep -q "parallel --pipe --keep-order" "$TMP/help" || fail "help: no GNU parallel recipe"
grep -q "SLURM_ARRAY_TASK_ID" "$TMP/help" || fail "help: no Slurm recipe"

# Numbers out of range or not decimal: refused, the range named.
while IFS='|' read -r range args; do
  # shellcheck disable=SC2086
  "$CLI" $args > "$TMP/out" 2> "$TMP/err" && fail "$args: exit 0"
  [ -s "$TMP/out" ] && fail "$args: printed $(cat "$TMP/out")"
  grep -q "$range" "$TMP/err" || fail "$args: message '$(cat "$TMP/err")'"
done <<CASES
from 360 to 504|render $PUZZLE --out $TMP/r.png --size 4294967728
from 1 to 60000|search $PUZZLE --time 60001
from 1 to 60000|search $PUZZLE --time 0x10
from 1 to 64|rate $PUZZLE --threads 65
from 1 to 64|count $PUZZLE --threads 1e3
from 0 to 20|make --level 21
from 0 to 18446744073709551615|make --seed 18446744073709551616
from 0 to 18446744073709551615|make --seed 0x10
from 0 to 3|image $PUZZLE --dir $TMP --background 4
CASES
[ -e "$TMP/r.png" ] && fail "render wrote an image"

# A leading zero is decimal: --seed 010 is seed 10, --seed 08 is seed 8.
"$CLI" make --seed 010 --loops 20 > "$TMP/a" || fail "make --seed 010"
"$CLI" make --seed 10 --loops 20 > "$TMP/b" || fail "make --seed 10"
cmp -s "$TMP/a" "$TMP/b" || fail "--seed 010 is not seed 10"
"$CLI" make --seed 08 --loops 20 > /dev/null || fail "make --seed 08"

# search --time above 16 bits runs as long as asked, not stopped at once.
"$CLI" search "$PUZZLE" --time 40000 --length 4 > "$TMP/out" || fail "search --time 40000"
"$CLI" search "$PUZZLE" --length 4 | cmp -s - "$TMP/out" || fail "search --time 40000 stopped early"
echo "options: ok"
