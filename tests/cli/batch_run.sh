#!/bin/bash
# Big lists: shards cover the input exactly once, a signal leaves a clean
# prefix of the full output with exit 130 or 143, a closed pipe ends quietly,
# jsonl lines parse, the GNU parallel recipe gives the output of one run, and
# results stream out before the input ends.
source "$(dirname "$0")/cli_lib.sh"

head -120 "$2/tests/data/17clue-2000.txt" > "$TMP/list"
"$CLI" rate "$TMP/list" --threads 2 --quiet > "$TMP/full" || fail "full run"
[ "$(wc -l < "$TMP/full")" = 120 ] || fail "full run: line count"

# Shards: every line once; shard K holds the lines numbered K modulo N.
for n in 1 3 7; do
  : > "$TMP/joined"
  for k in $(seq $n); do
    "$CLI" rate "$TMP/list" --shard $k/$n --quiet > "$TMP/part" || fail "shard $k/$n"
    awk -v k=$k -v n=$n 'NR % n == k % n' "$TMP/full" | cmp -s - "$TMP/part" || fail "shard $k/$n: other lines"
    cat "$TMP/part" >> "$TMP/joined"
  done
  sort "$TMP/joined" | cmp -s <(sort "$TMP/full") - || fail "shards of $n do not cover the list once"
done
for bad in 0/3 4/3 3 a/b 1/0 -1/2; do expect_error "shard $bad" rate "$TMP/list" --shard "$bad"; done

# Signals: the output is the full run's first lines, whole; the summary says how many.
for t in 1 2; do
  for sig in INT TERM; do
    for k in 1 2 3 4; do cat "$2/tests/data/17clue-2000.txt"; done > "$TMP/long"
    "$CLI" rate "$TMP/long" --threads $t > "$TMP/cut" 2> "$TMP/cuterr" &
    pid=$!
    for _ in $(seq 300); do [ "$(wc -l < "$TMP/cut")" -ge 5 ] && break; sleep 0.1; done
    kill -$sig $pid
    wait $pid
    status=$?
    want=$([ $sig = INT ] && echo 130 || echo 143)
    [ $status = "$want" ] || fail "SIG$sig with $t threads: status $status"
    n=$(wc -l < "$TMP/cut")
    [ "$n" -ge 5 ] || fail "SIG$sig with $t threads: only $n lines"
    [ -z "$(tail -c 1 "$TMP/cut")" ] || fail "SIG$sig with $t threads: a torn last line"
    head -n "$n" "$TMP/long" | "$CLI" rate - --threads 2 --quiet | cmp -s - "$TMP/cut" ||
      fail "SIG$sig with $t threads: not a prefix of the full output"
    grep -q "stopped by SIG$sig after $n lines" "$TMP/cuterr" || fail "SIG$sig: summary '$(cat "$TMP/cuterr")'"
  done
done

# A closed pipe: quiet, the status of SIGPIPE, the first line whole.
set -o pipefail
first=$("$CLI" rate "$TMP/long" --threads 2 2> "$TMP/pipeerr" | head -1)
status=$?
set +o pipefail
[ "$first" = "$(head -1 "$TMP/full")" ] || fail "head -1: '$first'"
[ $status = 141 ] || fail "head -1: status $status"
[ -s "$TMP/pipeerr" ] && fail "head -1: stderr '$(cat "$TMP/pipeerr")'"

# Killed while blocked on a full pipe: the last block read is whole.
for k in $(seq 20); do head -500 "$2/tests/data/17clue-2000.txt"; done > "$TMP/many"
{
  "$CLI" count "$TMP/many" --threads 2 --quiet 2> /dev/null &
  echo $! > "$TMP/pid"
  wait $!
  echo $? > "$TMP/status"
} | {
  for _ in $(seq 100); do [ -s "$TMP/pid" ] && break; sleep 0.1; done
  sleep 2
  kill -TERM "$(cat "$TMP/pid")"
  cat > "$TMP/blocked"
}
[ "$(cat "$TMP/status")" = 143 ] || fail "killed on a full pipe: status $(cat "$TMP/status")"
[ -z "$(tail -c 1 "$TMP/blocked")" ] || fail "killed on a full pipe: a torn last line"
[ "$(grep -c '^line: ' "$TMP/blocked")" = "$(grep -c '^solutions: ' "$TMP/blocked")" ] ||
  fail "killed on a full pipe: a torn block"
[ "$(wc -c < "$TMP/blocked")" -gt 60000 ] || fail "killed on a full pipe: the pipe was not full"

# jsonl: one object per line with named fields, for rate, count and solve.
head -5 "$TMP/list" > "$TMP/five"
printf '%s\n' "no puzzle" >> "$TMP/five"
for cmd in rate count solve; do
  "$CLI" $cmd "$TMP/five" --format jsonl --quiet > "$TMP/j" 2> /dev/null && fail "$cmd jsonl: bad line, exit 0"
  python3 - "$TMP/j" "$cmd" <<'PY' || fail "$cmd jsonl does not parse"
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 5, len(lines)
want = {"rate": {"rating", "reason"}, "count": {"count", "solution", "minimal"},
        "solve": {"result", "steps", "total", "longest"}}[sys.argv[2]]
for n, text in enumerate(lines, 1):
    o = json.loads(text)
    assert o["line"] == n and len(o["puzzle"]) == 81 and "ms" in o, o
    assert want <= set(o), o
PY
  "$CLI" $cmd "$TMP/five" --format tsv --quiet > "$TMP/t" 2> /dev/null
  cut -f1 "$TMP/t" | grep -Evq '^[0-9.]{81}$' && fail "$cmd tsv: a line without its puzzle"
  [ "$(wc -l < "$TMP/t")" = 5 ] || fail "$cmd tsv: line count"
done
expect_error "format xml" rate "$TMP/list" --format xml

# GNU parallel, blocks of a few lines across two jobs, gives the output of one run.
if command -v parallel > /dev/null; then
  HOME=$TMP parallel --will-cite --pipe --keep-order --block 2k -j2 "$CLI" rate - --threads 1 --quiet \
    < "$TMP/list" > "$TMP/par" || fail "parallel run"
  cmp -s "$TMP/full" "$TMP/par" || fail "the parallel recipe differs from one run"
fi

# Results stream out: the first line is out while the input is still open.
mkfifo "$TMP/fifo"
"$CLI" rate - --threads 2 --quiet < "$TMP/fifo" > "$TMP/stream" &
pid=$!
exec 3> "$TMP/fifo"
head -2 "$TMP/list" >&3
for _ in $(seq 300); do [ -s "$TMP/stream" ] && break; sleep 0.1; done
[ -s "$TMP/stream" ] || fail "no line out before the end of the input"
exec 3>&-
wait $pid || fail "streamed run: status $?"
echo "batch_run: ok"
