#!/usr/bin/env bash
# docs/glossary.md names, for each short name, the file it lives in. A rename
# or a move leaves the glossary pointing nowhere; this check says where.
#   check_glossary.sh SOURCE_DIR
set -euo pipefail
cd "${1:-.}"
bad=0
entries=0
while IFS=$'\t' read -r name file; do
  entries=$((entries + 1))
  if [ ! -f "$file" ]; then
    echo "glossary: $name: no file $file"
    bad=$((bad + 1))
  elif ! grep -qw -- "$name" "$file"; then
    echo "glossary: $name is not in $file"
    bad=$((bad + 1))
  fi
done < <(sed -n 's/^- `\([^`]*\)` (\([^) ]*\).*/\1\t\2/p' docs/glossary.md)
[ "$entries" -gt 100 ] || { echo "glossary: only $entries entries read"; exit 1; }
[ "$bad" = 0 ] || exit 1
echo "glossary: $entries entries, every file holds its name"
