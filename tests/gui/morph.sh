# Grid morphs in the window: Execute > Transpose Grid redraws the grid
# transposed, and an Alt+Ctrl drag from row 1 to row 3 swaps the two rows.
# The puzzle line copied to the clipboard (Ctrl+C) shows each change.
line() { printf '%s\n' "$1" | grep -oE '^[0-9.]{81}' | tail -1; }  # the current puzzle: the last line
transposed() { python3 -c 'import sys; s=sys.argv[1]; print("".join(s[9*c+r] for r in range(9) for c in range(9)))' "$1"; }
rows13() { printf '%s\n' "${1:18:9}${1:9:9}${1:0:9}${1:27}"; }

start_on_board
P0=$(line "$(copy_clipboard start)")
[ ${#P0} = 81 ] || fail "no puzzle line copied: $(cat "$ART/start.txt")"

# Execute (the eighth menu) > Transpose Grid, its last item.
xdotool mousemove --window "$WID" 712 12 click 1
sleep 0.7
xdotool key Up
sleep 0.3
shot menu
xdotool key Return
want=$(transposed "$P0")
for _ in $(seq 1 25); do
  P1=$(line "$(copy_clipboard transposed)")
  [ "$P1" = "$want" ] && break
  sleep 0.2
done
[ "$P1" = "$want" ] || { shot not_transposed; fail "after Transpose Grid: $P1, expected $want"; }
sleep 0.5
shot transposed
[ "$(diffcell before transposed 1 2)" != 0 ] || fail "r1c2 not redrawn"

# Alt+Ctrl drag from r1c5 to r3c5: rows 1 and 3 swap.
read -r x1 y1 < <(place 1 5 5)
read -r x3 y3 < <(place 3 5 5)
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" "$x1" "$y1"
xdotool keydown alt keydown ctrl
xdotool mousedown 1
sleep 0.2
xdotool mousemove --window "$WID" "$x3" "$y3"
sleep 0.2
xdotool mouseup 1
xdotool keyup ctrl keyup alt
want=$(rows13 "$P1")
for _ in $(seq 1 25); do
  P2=$(line "$(copy_clipboard dragged)")
  [ "$P2" = "$want" ] && break
  sleep 0.2
done
[ "$P2" = "$want" ] || { shot not_dragged; fail "after the drag: $P2, expected $want"; }
sleep 0.5
shot dragged
exit_confirmed
echo ok
