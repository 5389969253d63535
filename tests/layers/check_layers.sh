#!/usr/bin/env bash
# The layers of the core and who may include whom:
#   model < logic < io, display < solver < control < app, cli
# A file may include headers of its own folder and of the layers below it;
# io/ and display/ sit side by side and do not include each other. The one
# header every layer's sources may include is control/engine.h, which assembles
# the Engine from the subsystems' state structs; headers below control only
# declare `struct Engine`.
# Prints the folder-to-folder include counts, then every include that goes
# against the layers; exits 1 when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

rank() {
  case $1 in
    model) echo 0 ;; logic) echo 1 ;; io | display) echo 2 ;; solver) echo 3 ;;
    control) echo 4 ;; app | cli) echo 5 ;; *) echo -1 ;;
  esac
}

declare -A count=()
bad=0
for dir in model logic io display solver control app cli; do
  [ -d "$dir" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    header=${line#*#include \"}
    header=${header%%\"*}
    to=${header%%/*}
    [ "$to" = "$header" ] && continue
    r_to=$(rank "$to")
    [ "$r_to" -lt 0 ] && continue
    count["$dir>$to"]=$(( ${count["$dir>$to"]:-0} + 1 ))
    if [ "$header" = control/engine.h ]; then
      # Sources may see the whole Engine; headers of lower layers only name it.
      if [ "${file##*.}" = h ] && [ "$(rank "$dir")" -lt 4 ]; then
        echo "layer violation: header $file includes $header (declare struct Engine instead)"
        bad=1
      fi
      continue
    fi
    r_from=$(rank "$dir")
    if [ "$r_to" -gt "$r_from" ] || { [ "$r_to" -eq "$r_from" ] && [ "$to" != "$dir" ]; }; then
      echo "layer violation: $file includes $header"
      bad=1
    fi
  done < <(grep -H '^#include "' "$dir"/*.cpp "$dir"/*.h 2>/dev/null || true)
done

echo "includes by folder (from > to: count; control/engine.h counted, allowed everywhere):"
for key in $(printf '%s\n' "${!count[@]}" | sort); do
  echo "  $key: ${count[$key]}"
done
exit $bad
