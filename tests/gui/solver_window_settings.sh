# The solver window's settings record: out-of-range entries are clamped
# (a minimum of 45 truths becomes 39, "Big =" 5 becomes 10), and each solver
# mode keeps its own check boxes: "Tougher Puzzles" ticked in the native mode
# stays there while the stepped mode's "Allow internal loops" is ticked, and
# both come back after switching modes and after closing the window (the
# record goes to kelvo.dfs).
start_on_board
open_solver() {
  xdotool mousemove --window "$WID" 339 40 click 1
  SWID=$(wait_window '^Darezoda Zovav Izided') || { shot no_window; fail "the solver window did not open"; }
  sleep 1
}
# Screen positions are the window's, below the 25-pixel menu bar.
# The pointer leaves at once: a tool tip would cover the next control.
click_in() {
  xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1200 1000
  sleep 0.4
}
type_in() {
  xdotool windowfocus --sync "$SWID"
  click_in "$1" "$2"
  xdotool key ctrl+a
  xdotool type "$3"
  xdotool key Tab
  sleep 0.4
}
dfs_u8() { od -An -tu1 -j "$1" -N1 "$KHOME/kelvo.dfs" | tr -d ' '; }
dfs_u16() { od -An -tu2 -j "$1" -N2 "$KHOME/kelvo.dfs" | tr -d ' '; }

open_solver
click_in 22 91          # "Auto" off: the manual fields open
type_in 68 113 45       # minimum truths
type_in 68 135 5        # "Big ="
click_in 350 15         # native mode: "Tougher Puzzles"
import -window "$SWID" "$ART/tougher.png"
click_in 192 55         # "Use stepped Perms"
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/stepped.png"
click_in 350 32         # stepped mode: "Allow internal loops"
click_in 192 15         # back to "V.U.R. Evidaz Ozidur"
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/native.png"
click_in 460 783        # EXIT saves the record
sleep 1
xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 && fail "EXIT did not close"

[ "$(dfs_u8 740)" = 39 ] || fail "minimum truths stored as $(dfs_u8 740), not 39"
[ "$(dfs_u8 742)" = 10 ] || fail "Big = stored as $(dfs_u8 742), not 10"
opts=$(dfs_u16 736)
[ $((opts & 0x1)) = 0 ] || fail "Auto still on ($opts)"
[ $((opts & 0x4)) = 4 ] || fail "the native mode lost Tougher Puzzles ($opts)"
[ $((opts & 0x8)) = 0 ] || fail "the stepped mode's box leaked into the native mode ($opts)"
[ $(($(dfs_u8 738) >> 4)) = 0 ] || fail "the native mode is not the current one"
native=$(dfs_u16 748)
stepped=$(dfs_u16 752)
[ $((native & 0xfc)) = 4 ] || fail "native copy $native"
[ $((stepped & 0xfc)) = 8 ] || fail "stepped copy $stepped"

# Opening again shows the clamped values: the window reads the record back.
open_solver
xdotool mousemove 1200 1000
sleep 0.3
import -window "$SWID" "$ART/reopened.png"
convert "$ART/native.png" -crop 120x45+10+127 +repage "$ART/fields_before.png"
convert "$ART/reopened.png" -crop 120x45+10+127 +repage "$ART/fields_after.png"
d=$({ compare -metric AE "$ART/fields_before.png" "$ART/fields_after.png" null: 2>&1 || true; } | cut -d" " -f1)
[ "${d:-0}" -lt 30 ] || fail "the reopened window shows other values ($d pixels differ)"
# Escape asks "Do you want to close the Solver window?"; Yes closes it.
xdotool windowfocus --sync "$SWID"
xdotool key Escape
DLG=$(wait_window '^Confirm') || { shot no_confirm; fail "Escape asks nothing"; }
xdotool windowfocus --sync "$DLG" key Return
for _ in $(seq 1 25); do
  xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Darezoda Zovav Izided' >/dev/null 2>&1 && fail "Yes did not close"
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
