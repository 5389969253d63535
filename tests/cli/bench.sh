#!/bin/bash
# kelvo-cli bench: one line per workload with its signature and its own rate,
# then the bench signature; no figure that adds unlike items together.
source "$(dirname "$0")/cli_lib.sh"

"$CLI" bench > "$TMP/out" || fail "exit status"
want_units="backtrack puzzles
perm analyses
cover commands
cover_full commands
cover_groups searches
solve puzzles"
got_units=$(head -n -1 "$TMP/out" | sed -E 's/^([a-z_]+) +signature [0-9]+, [0-9]+ ([a-z]+)\/s$/\1 \2/')
[ "$got_units" = "$want_units" ] || fail "workload lines: $(cat "$TMP/out")"
[ "$(tail -1 "$TMP/out")" = "signature: 7452922" ] || fail "last line: $(tail -1 "$TMP/out")"
echo "bench: ok"
