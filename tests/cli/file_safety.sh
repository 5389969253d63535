#!/bin/bash
# kelvo-cli import / export / cases where data could be lost or a terminal
# fooled: a full disk, two imports at once, the 2000-case limit, links and
# special files under a puzzle file's name, a file left empty, and case names
# holding control characters.
# Usage: file_safety.sh HOME_DIR SOURCE_DIR
source "$(dirname "$0")/cli_lib.sh"
DATA=$(realpath "$2/tests/data/17clue-2000.txt")
CLI=$(realpath "$CLI")
[ -r "$DATA" ] || fail "missing $DATA"
cd "$TMP" || fail "no scratch directory"

no_scratch_left() {
  compgen -G "$TMP/___temp.tmp*" > /dev/null && fail "$1: scratch file left behind"
  return 0
}
# refused WHAT PATTERN COMMAND ARGS...: fails, says PATTERN on stderr, prints nothing.
refused() {
  local what=$1 pattern=$2
  shift 2
  timeout 20 "$CLI" "$@" > out 2> err && fail "$what: exit 0"
  grep -qF -- "$pattern" err || fail "$what: stderr '$(cat err)' lacks '$pattern'"
  [ -s out ] && fail "$what: printed '$(head -2 out)'"
  return 0
}

head -5 "$DATA" > five.txt
head -200 "$DATA" > many.txt
"$CLI" import five.txt x.sud > /dev/null || fail "import five"
cp x.sud x.before

# A full disk (a file-size limit, with the signal ignored as a careful shell
# would): the import fails with the reason, the file keeps its five cases,
# and a new file is not left behind.
(ulimit -f 100; trap '' XFSZ; exec "$CLI" import many.txt x.sud) > out 2> err &&
  fail "import on a full disk: exit 0"
grep -qF "Can't write puzzle file ./x.sud: File too large" err || fail "full disk: '$(cat err)'"
[ -s out ] && fail "full disk: success printed"
cmp -s x.sud x.before || fail "full disk: x.sud changed"
(ulimit -f 100; trap '' XFSZ; exec "$CLI" import many.txt new.sud) > /dev/null 2>&1 &&
  fail "import into a new file on a full disk: exit 0"
[ -e new.sud ] && fail "full disk: new.sud left behind"
no_scratch_left "full disk"

# Two imports into one file at once: both succeed and every case is kept.
head -600 "$DATA" > a.txt
sed -n '601,1200p' "$DATA" > b.txt
sort a.txt b.txt > ab.sorted
for round in 1 2 3; do
  rm -f both.sud
  "$CLI" import a.txt both.sud > /dev/null 2> errA &
  pa=$!
  "$CLI" import b.txt both.sud > /dev/null 2> errB &
  pb=$!
  wait $pa || fail "round $round: first import failed: $(cat errA)"
  wait $pb || fail "round $round: second import failed: $(cat errB)"
  "$CLI" export both.sud | sort | cmp -s - ab.sorted || fail "round $round: cases lost"
done
no_scratch_left "two imports"

# Exactly 2000 cases work in every command; one more gives the file limit.
"$CLI" import "$DATA" full.sud > /dev/null || fail "import of 2000"
"$CLI" cases full.sud > out || fail "cases of 2000: $(cat err)"
[ "$(wc -l < out)" -eq 2001 ] && [ "$(tail -1 out)" = "<new case 2001>" ] || fail "cases of 2000"
"$CLI" export full.sud | cmp -s - "$DATA" || fail "export of 2000"
cp full.sud full.before
refused "import of the 2001st" "File limit: 2000 puzzles" import five.txt full.sud
cmp -s full.sud full.before || fail "refused import changed full.sud"
cp full.sud over.sud
printf '\xd1\x07' | dd of=over.sud bs=1 conv=notrunc status=none  # count 2001
head -c 2000 /dev/zero >> over.sud
refused "cases of 2001" "File limit: 2000 puzzles" cases over.sud
refused "export of 2001" "File limit: 2000 puzzles" export over.sud
refused "import into 2001" "File limit: 2000 puzzles" import five.txt over.sud

# A link or a special file under the puzzle file's name is never used.
ln -s x.sud link.sud
ln -s nowhere.sud dangling.sud
mkfifo pipe.sud
for cmd in cases export; do
  refused "$cmd of a link" "is a symbolic link" $cmd link.sud
  refused "$cmd of a pipe" "is not a regular file" $cmd pipe.sud
  refused "$cmd of a device" "is not a regular file" $cmd /dev/null
done
refused "import through a link" "is a symbolic link" import five.txt link.sud
refused "import through a dangling link" "is a symbolic link" import five.txt dangling.sud
refused "import into a pipe" "is not a regular file" import five.txt pipe.sud
refused "import into a directory" "is not a regular file" import five.txt .
cmp -s x.sud x.before || fail "x.sud changed through its link"
[ -e nowhere.sud ] && fail "import made the dangling link's target"
no_scratch_left "links"

# A file made but never written (its writer killed at once) is an empty puzzle file.
: > empty.sud
[ "$("$CLI" cases empty.sud)" = "<new case 1>" ] || fail "cases of an empty file"
[ -z "$("$CLI" export empty.sud)" ] || fail "export of an empty file"
"$CLI" import five.txt empty.sud > /dev/null || fail "import into an empty file"
"$CLI" export empty.sud | cmp -s - five.txt || fail "import into an empty file: cases"

# Names print with control characters escaped; the file keeps the bytes.
name=$'x\n2   forged\e[2J\\\t\xc3\xa9\xc2\x9b'
cp five.txt "$name.txt"
"$CLI" import "$name.txt" names.sud > /dev/null || fail "import with an odd name"
"$CLI" cases names.sud > out || fail "cases with odd names"
[ "$(wc -l < out)" -eq 6 ] || fail "a name broke the list into more lines: $(cat -v out)"
want='1   x\n2   forged\x1b[2J\\\té\xc2\x9b 1'
[ "$(head -1 out)" = "$want" ] || fail "escaped name: got '$(head -1 out | cat -v)'"
stored=$(printf '%s 1' "$name" | od -An -tx1)
bytes=$(LC_ALL=C; printf '%s 1' "$name" | wc -c)
[ "$(dd if=names.sud bs=1 skip=164 count="$bytes" status=none | od -An -tx1)" = "$stored" ] ||
  fail "stored name changed"
echo "file_safety: ok"
