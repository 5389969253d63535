# The help book: installed complete (every link, anchor and picture of its
# pages, every page of its contents and index, every page Context Help links
# to), its menu paths named as the menus name them, and Help > Getting
# Started opens it in the toolkit's help viewer.
src=$(cd "$(dirname "$GUI_LIB")/../.." && pwd)
book=$KHOME/help
[ -f "$book/shelp.hhp" ] || fail "no help book in the home directory"

# has_anchor FILE NAME: the page defines <a name="NAME">.
has_anchor() { grep -q "name=\"$2\"" "$book/$1"; }
# check_target FROM TARGET: a page (with an optional #anchor) that exists.
check_target() {
  local file=${2%%#*} anchor=
  [[ $2 == *#* ]] && anchor=${2#*#}
  [ -n "$file" ] || file=$1
  [ -f "$book/$file" ] || fail "$1 links to a missing page: $2"
  [ -z "$anchor" ] || has_anchor "$file" "$anchor" || fail "$1 links to a missing anchor: $2"
}
pages=0
for page in "$book"/*.html; do
  name=$(basename "$page")
  pages=$((pages + 1))
  while read -r href; do
    [[ $href == http* ]] && continue
    check_target "$name" "$href"
  done < <(grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//')
  while read -r img; do
    [ -f "$book/$img" ] || fail "$name shows a missing picture: $img"
  done < <(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//')
done
[ "$pages" -ge 10 ] || fail "only $pages pages in the book"
for list in shelp.hhc shelp.hhk; do
  while read -r local; do
    check_target "$list" "$local"
  done < <(grep -o 'name="Local" value="[^"]*"' "$book/$list" | sed 's/.*value="//; s/"$//')
done
grep -q "^Default topic=index.html" "$book/shelp.hhp" || fail "no default topic"
# Every page is reachable from the contents, and no page calls a part of the
# program unfinished (such notes went stale as the parts arrived).
for page in "$book"/*.html; do
  name=$(basename "$page")
  grep -q "value=\"$name\"" "$book/shelp.hhc" || fail "$name is not in the contents"
  grep -qx "$name" "$book/shelp.hhp" || fail "$name is not in the book's file list"
done
grep -il "not finished\|not available yet" "$book"/*.html && fail "a page calls a part unfinished"
# The pages Context Help opens.
while read -r target; do
  check_target "Context Help" "$target"
done < <(grep -o '"[a-z_]*\.html[^"]*"' "$src/app/help_context.cpp" "$src/app/help.cpp" |
  sed 's/^[^"]*"//; s/"$//')

# Menu paths in bold ("<b>Copy/Paste &gt; Paste Grid + Puzzle</b>") name menus
# and items by their labels in the menu table.
labels=$(grep -o '"[^"]*"' "$src/app/menu_table.cpp" |
  sed 's/^"//; s/"$//; s/\\t.*//; s/^ *//; s/ *$//' | sort -u)
while read -r path; do
  IFS='>' read -ra parts <<<"$path"
  for part in "${parts[@]}"; do
    part=$(sed 's/^ *//; s/ *$//' <<<"$part")
    grep -qxF -- "$part" <<<"$labels" || fail "the book names a menu item that does not exist: $part ($path)"
  done
done < <(cat "$book"/*.html | tr '\n' ' ' | grep -o '<b>[^<]*&gt;[^<]*</b>' |
  sed 's/<b>//; s/<\/b>//; s/&gt;/>/g' | sort -u)

# Help > Getting Started opens the book in the viewer.
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame"
xdotool mousemove --window "$wid" 943 12 click 1
sleep 0.7
shot help_menu
xdotool key Down Down Return
hw=$(wait_window 'Help') || { shot no_help; fail "no help window"; }
sleep 1.5
shot help_window
grep -q "Can't open the help book\|has no page" "$ART/stdout.txt" "$ART/stderr.txt" &&
  fail "help book missing"
xdotool windowfocus --sync "$wid"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
