#!/usr/bin/env bash
# Runs one GUI scenario under Xvfb against a fresh copy of the home directory.
#   run_scenario.sh SCENARIO HOME_DIR ARTIFACT_DIR
# The scenario is sourced with: $KHOME (scratch home), $ART (screenshots),
# and the helpers below.
set -euo pipefail
scenario=$1
src_home=$2
art_root=$3
name=$(basename "$scenario" .sh)
export ART="$art_root/$name"
rm -rf "$ART" && mkdir -p "$ART"
export KHOME=$(mktemp -d /tmp/kelvo-gui-XXXXXX)
trap 'rm -rf "$KHOME"' EXIT
cp -a "$src_home"/. "$KHOME"/
rm -f "$KHOME"/gfonts/.stamp "$KHOME"/bitmaps/.stamp "$KHOME"/puzzle/.stamp
export GUI_LIB=$(dirname "$0")/gui_lib.sh
exec timeout 150 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'source "$GUI_LIB"; source "$0"' "$scenario"
