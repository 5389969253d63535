#!/bin/bash
# The puzzles the build writes into the default puzzle file's template and the
# sample library are named after Kelvo's own rating: "easy" singles solve it
# (0), "moderate" 1 to 9 truths, "hard" 10 to 30, "very hard" 31.
source "$(dirname "$0")/cli_lib.sh"

check_file() {
  "$CLI" cases "$1" | grep -v '^<new case' | sed -E 's/^ *[0-9]+ +//' > "$TMP/names" || fail "cases $1"
  "$CLI" export "$1" > "$TMP/lines" || fail "export $1"
  "$CLI" rate "$TMP/lines" 2> /dev/null | cut -f2 > "$TMP/ratings" || fail "rate $1"
  [ "$(wc -l < "$TMP/names")" = "$(wc -l < "$TMP/ratings")" ] || fail "$1: names and puzzles differ in number"
  paste -d'\t' "$TMP/names" "$TMP/ratings" | while IFS=$'\t' read -r name rating; do
    lower=$(printf '%s' "$name" | tr 'A-Z' 'a-z')
    case "$lower" in
      *"very hard"*) want='^31\.00$' ;;
      *hard*) want='^(1[0-9]|2[0-9]|30)\.00$' ;;
      *moderate*) want='^[1-9]\.00$' ;;
      *easy*) want='^0\.00$' ;;
      *) echo "$1: '$name' names no difficulty"; exit 1 ;;
    esac
    [[ "$rating" =~ $want ]] || { echo "$1: '$name' rates $rating"; exit 1; }
  done || fail "labels of $1"
}

check_file "$1/puzzle/__xnew__.su_"
check_file "$1/library/samples.sud"
exit 0
