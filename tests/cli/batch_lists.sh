#!/bin/bash
# The list commands read their input line by line: an input of any size, a
# line over 64 KiB reported and skipped, CR LF endings, standard input, bad
# lines among good ones and an empty input, for every list command. Each
# variant must give the output of the same list without the damage.
source "$(dirname "$0")/cli_lib.sh"

# Three puzzles that singles solve: the run over each variant stays short.
P1=$(sed -n 1p "$2/tests/data/17clue-2000.txt")
P2=$(sed -n 2p "$2/tests/data/17clue-2000.txt")
P3=$(sed -n 3p "$2/tests/data/17clue-2000.txt")
LONG=$(head -c $((64 * 1024 + 1)) /dev/zero | tr '\0' '1')
SPACES=$(head -c 60000 /dev/zero | tr '\0' ' ')

# Each variant beside the reference it must match (same line numbers).
mkdir -p "$TMP/ref" "$TMP/var"
# clean: a list, and the same with CR LF endings.
printf '%s\n%s\n%s\n' "$P1" "$P2" "$P3" > "$TMP/ref/clean"
printf '%s\r\n%s\r\n%s\r\n' "$P1" "$P2" "$P3" > "$TMP/var/crlf"
# big: over 1 MiB, each puzzle followed by a line of 60,000 blanks.
for k in $(seq 20); do printf '%s\n\n' "$P1" "$P2"; done > "$TMP/ref/big"
for k in $(seq 20); do printf '%s\n%s\n' "$P1" "$SPACES" "$P2" "$SPACES"; done > "$TMP/var/big"
[ "$(stat -c %s "$TMP/var/big")" -gt $((1024 * 1024)) ] || fail "the big file is not over 1 MiB"
# long: a line of 64 KiB + 1 between good ones; mixed: a line that is no puzzle.
printf '%s\n\n%s\n' "$P1" "$P3" > "$TMP/ref/gap"
printf '%s\n%s\n%s\n' "$P1" "$LONG" "$P3" > "$TMP/var/long"
printf '%s\n%s\n%s\n' "$P1" "no puzzle here" "$P3" > "$TMP/var/mixed"
: > "$TMP/var/empty"

# run NAME FILE COMMAND...: output and stderr of one run, its status in $TMP/NAME.status.
run() {
  local name=$1 file=$2
  shift 2
  "$CLI" "$@" > "$TMP/$name.out" 2> "$TMP/$name.err" < "$file"
  echo $? > "$TMP/$name.status"
}

# VARIANT|REFERENCE|FAILS (1: the run must fail and name line 2)
CASES="crlf|clean|0
big|big|0
long|gap|1
mixed|gap|1"
for cmd in rate count solve find export-text; do
  opts="--quiet"
  [ $cmd = solve ] || [ $cmd = find ] && opts="--quiet --threads 2"
  while IFS='|' read -r var ref fails; do
    # shellcheck disable=SC2086
    run ref /dev/null $cmd "$TMP/ref/$ref" $opts
    [ "$(cat "$TMP/ref.status")" = 0 ] || fail "$cmd $ref: status $(cat "$TMP/ref.status")"
    [ -s "$TMP/ref.out" ] || fail "$cmd $ref: no output"
    for src in file stdin; do
      if [ $src = file ]; then
        # shellcheck disable=SC2086
        run var /dev/null $cmd "$TMP/var/$var" $opts
      else
        # shellcheck disable=SC2086
        run var "$TMP/var/$var" $cmd - $opts
      fi
      cmp -s "$TMP/ref.out" "$TMP/var.out" || fail "$cmd $var from $src: output differs from $ref"
      status=$(cat "$TMP/var.status")
      if [ "$fails" = 1 ]; then
        [ "$status" = 0 ] && fail "$cmd $var from $src: exit 0"
        grep -q "line 2: " "$TMP/var.err" || fail "$cmd $var from $src: message '$(head -c 300 "$TMP/var.err")'"
      else
        [ "$status" = 0 ] || fail "$cmd $var from $src: status $status: $(head -c 300 "$TMP/var.err")"
      fi
    done
  done <<< "$CASES"
  # An empty input is an empty list.
  run var /dev/null $cmd "$TMP/var/empty" --quiet
  [ "$(cat "$TMP/var.status")" = 0 ] || fail "$cmd of an empty file: status $(cat "$TMP/var.status")"
  [ -s "$TMP/var.out" ] && fail "$cmd of an empty file printed $(head -c 200 "$TMP/var.out")"
done

# import: the same cases into a puzzle file; export and cases show what went in.
while IFS='|' read -r var ref fails; do
  for side in ref var; do
    mkdir -p "$TMP/imp$side"
    src=$([ $side = ref ] && echo "$TMP/ref/$ref" || echo "$TMP/var/$var")
    cp "$src" "$TMP/imp$side/list.txt"
    "$CLI" import "$TMP/imp$side/list.txt" "$TMP/imp$side/f.sud" > /dev/null 2> "$TMP/imp$side.err"
    echo $? > "$TMP/imp$side.status"
    "$CLI" cases "$TMP/imp$side/f.sud" > "$TMP/imp$side.cases" || fail "import $var: cases"
    "$CLI" export "$TMP/imp$side/f.sud" > "$TMP/imp$side.export" || fail "import $var: export"
  done
  cmp -s "$TMP/impref.cases" "$TMP/impvar.cases" || fail "import $var: other cases than $ref"
  cmp -s "$TMP/impref.export" "$TMP/impvar.export" || fail "import $var: other puzzles than $ref"
  if [ "$var" = long ]; then
    [ "$(cat "$TMP/impvar.status")" = 0 ] && fail "import $var: exit 0"
    grep -q ":2: longer than 64 KiB" "$TMP/impvar.err" || fail "import $var: message $(cat "$TMP/impvar.err")"
  fi
  rm -rf "$TMP/impref" "$TMP/impvar"
done <<< "$CASES"
expect_error "import of an empty file" import "$TMP/var/empty" "$TMP/e.sud"

# The limit itself: a line of exactly 64 KiB is read (and is no puzzle line).
{ printf '%s\n' "$P1"; head -c $((64 * 1024)) /dev/zero | tr '\0' 'x'; echo; } > "$TMP/edge"
"$CLI" rate "$TMP/edge" --quiet > "$TMP/out" 2> "$TMP/err" && fail "64 KiB line: exit 0"
grep -q "line 2: not a puzzle line" "$TMP/err" || fail "64 KiB line: message '$(cat "$TMP/err")'"

# A NUL byte ends the input with a message; endless binary input ends too.
timeout 30 "$CLI" rate /dev/zero --quiet > "$TMP/out" 2> "$TMP/err"
status=$?
[ $status = 1 ] || fail "rate of /dev/zero: status $status"
grep -q "line 1: not text" "$TMP/err" || fail "rate of /dev/zero: message '$(cat "$TMP/err")'"
echo "batch_lists: ok"
