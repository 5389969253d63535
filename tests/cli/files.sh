#!/bin/bash
# kelvo-cli cases / import / export on a scratch puzzle file.
# Args: HOME_DIR SOURCE_DIR
set -u
HOME_DIR=$1
SOURCE_DIR=$2
CLI="$HOME_DIR/kelvo-cli"
DATA="$SOURCE_DIR/tests/data/17clue-2000.txt"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Five puzzles with a comment and a blank line among them.
{ head -3 "$DATA"; echo "# not a puzzle"; echo; sed -n '4,5p' "$DATA"; } > "$T/in.txt"
"$CLI" import "$T/in.txt" "$T/x.sud" 2> "$T/err" > /dev/null || fail "import exit $?"
grep -q "in.txt:4: not a puzzle line" "$T/err" || fail "no message for line 4: $(cat "$T/err")"

"$CLI" cases "$T/x.sud" > "$T/cases" || fail "cases exit $?"
printf '%s\n' "1   in 1" "2   in 2" "3   in 3" "4   in 6" "5   in 7" "<new case 6>" > "$T/want"
diff "$T/want" "$T/cases" || fail "cases output"

"$CLI" export "$T/x.sud" > "$T/out" || fail "export exit $?"
head -5 "$DATA" | diff - "$T/out" || fail "export differs from the imported lines"

# A second import appends.
"$CLI" import "$T/in.txt" "$T/x.sud" > /dev/null 2>&1 || fail "second import"
[ "$("$CLI" export "$T/x.sud" | wc -l)" -eq 10 ] || fail "second import did not append"

# Bad input: nothing is created or changed, and the exit status says so.
cp "$T/x.sud" "$T/before.sud"
"$CLI" import "$T/missing.txt" "$T/y.sud" 2> /dev/null && fail "missing text file accepted"
[ -e "$T/y.sud" ] && fail "y.sud created for a missing text file"
printf 'hello\nworld\n' > "$T/prose.txt"
"$CLI" import "$T/prose.txt" "$T/x.sud" 2> /dev/null && fail "prose accepted"
"$CLI" import "$T/prose.txt" "$T/y.sud" 2> /dev/null && fail "prose accepted (new file)"
[ -e "$T/y.sud" ] && fail "y.sud created for a file without puzzles"
"$CLI" import "$T/in.txt" "$T/prose.txt" 2> /dev/null && fail "import into a non-puzzle file"
cmp -s "$T/x.sud" "$T/before.sud" || fail "x.sud changed by bad input"
[ "$(cat "$T/prose.txt")" = "$(printf 'hello\nworld')" ] || fail "text file changed"
"$CLI" cases "$T/missing.sud" 2> /dev/null && fail "cases on a missing file"
"$CLI" cases "$T/prose.txt" 2> /dev/null && fail "cases on a non-puzzle file"
"$CLI" export "$T/prose.txt" > /dev/null 2>&1 && fail "export of a non-puzzle file"
"$CLI" export "$T/missing.sud" > /dev/null 2>&1 && fail "export of a missing file"
echo "files: ok"
