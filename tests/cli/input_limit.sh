#!/bin/bash
# Every reader of one puzzle or set list stops at one limit, 1 MiB, with one
# message: files, standard input and endless devices. (The list commands read
# line by line without such a limit: batch_lists.sh.)
source "$(dirname "$0")/cli_lib.sh"

PUZZLE="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"
MSG="is larger than the input limit of 1 MiB"

# Just over the limit: a valid puzzle followed by blanks.
{ printf '%s\n' "$PUZZLE"; head -c $((1024 * 1024 - 82 + 1)) /dev/zero | tr '\0' ' '; } > "$TMP/big"
# Exactly at the limit: read and answered.
head -c $((1024 * 1024)) "$TMP/big" > "$TMP/limit"
"$CLI" morph "$TMP/limit" --transpose | grep -Eqx "[0-9.]{81}" || fail "a puzzle of exactly 1 MiB was refused"

# BIG stands for the oversized input. Each reader is tried with the file, with
# /dev/zero and, where it reads "-", with standard input.
while IFS='|' read -r what args; do
  for src in "$TMP/big" /dev/zero -; do
    # shellcheck disable=SC2086
    set -- ${args//BIG/$src}
    timeout 30 "$CLI" "$@" < "$TMP/big" > "$TMP/out" 2> "$TMP/err"
    status=$?
    [ $status -eq 0 ] && fail "$what from $src: exit 0"
    [ $status -eq 124 ] && fail "$what from $src: still reading after 30 s"
    [ -s "$TMP/out" ] && fail "$what from $src: printed $(head -c 200 "$TMP/out")"
    grep -q "$MSG" "$TMP/err" || fail "$what from $src: message '$(head -c 300 "$TMP/err")'"
  done
done <<CASES
analyse puzzle|analyse BIG {3R46}
analyse sets|analyse $PUZZLE BIG
fill puzzle|fill BIG {3R46}
fill truths|fill $PUZZLE BIG
render|render BIG --out $TMP/r.png
search|search BIG
morph|morph BIG --transpose
CASES
[ -e "$TMP/r.png" ] && fail "render wrote an image"
echo "input_limit: ok"
