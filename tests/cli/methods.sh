#!/bin/bash
# kelvo-cli methods: the arrangement trees, fresh and from a settings file.
source "$(dirname "$0")/cli_lib.sh"

"$CLI" methods > "$TMP/user1" || fail "exit status"
[ "$(wc -l < "$TMP/user1")" -eq 251 ] || fail "251 items"
head -1 "$TMP/user1" | grep -qx "1 0 User 1 Settings" || fail "root line"
grep -qx "1 109 Fish, Basic" "$TMP/user1" || fail "category line"
grep -qx "  1 110 X-Wings" "$TMP/user1" || fail "method line"
grep -qx "    1 16 ALC-2, Box-R (M-Ring D)" "$TMP/user1" || fail "subcategory member line"
[ "$(grep -c "Grouped Turbot Chain" "$TMP/user1")" -eq 2 ] || fail "both turbot chains"
"$CLI" methods --arrangement default | head -1 | grep -qx "1 0 Default Settings" || fail "default"

# A settings file: User 2 with X-Wings favoured and Swordfish unchecked.
python3 - "$TMP/x.set" <<'PY'
import struct, sys
tabs = [[64 * p + 1 for p in range(256)] for _ in range(4)]
tabs[3][110] = 110 * 64 + 2
tabs[3][111] = 111 * 64 + 0
open(sys.argv[1], "wb").write(struct.pack("<ii", 251, 0) + b"".join(struct.pack("<256H", *t) for t in tabs))
PY
"$CLI" methods --arrangement user2 --settings "$TMP/x.set" > "$TMP/user2" || fail "settings"
grep -qx "  2 110 X-Wings" "$TMP/user2" || fail "favoured"
grep -qx "  0 111 Swordfish" "$TMP/user2" || fail "unchecked"
grep -qx "1 109 Fish, Basic" "$TMP/user2" || fail "mixed folder keeps its state"

# What is not a settings file is refused with one message.
mkdir "$TMP/dir.set"
: > "$TMP/empty.set"
printf 'not a settings file at all, only words\n%.0s' $(seq 60) > "$TMP/text.set"
for f in dir empty text; do
  "$CLI" methods --settings "$TMP/$f.set" > "$TMP/out" 2> "$TMP/err" && fail "$f: exit 0"
  [ -s "$TMP/out" ] && fail "$f: printed a tree"
  [ "$(wc -l < "$TMP/err")" -eq 1 ] || fail "$f: $(cat "$TMP/err")"
  grep -q "is not a logic settings file" "$TMP/err" || fail "$f: message $(cat "$TMP/err")"
done
expect_error "missing settings" methods --settings "$TMP/none.set"
expect_error "bad arrangement" methods --arrangement user3
