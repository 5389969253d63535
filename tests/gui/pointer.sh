# Pointer on the grid: a click on digit 2 of r1c3 selects it (its box is drawn),
# a click on digit 2 of r1c8 places the row truth "R12", which colours every 2
# of row 1 (r1c4 as well, which was never clicked). Exit then asks whether to
# abandon the change; Return confirms.
#
# Default layout (432 grid): the board's top-left corner is at panel (262, 62);
# the panel sits 54 pixels below the window's top (menu bar and tool row).
cell=48
bx=262
by=$((62 + 54))
# centre of digit d's place (1..9) in cell (r, c), 1-based, in window pixels
place() {
  local r=$1 c=$2 d=$3
  echo $((bx + cell * (c - 1) + cell * (2 * ((d - 1) % 3) + 1) / 6)) \
    $((by + cell * (r - 1) + cell * (2 * ((d - 1) / 3) + 1) / 6))
}
crop() { convert "$ART/$1.png" -crop "${cell}x${cell}+$((bx + cell * ($3 - 1)))+$((by + cell * ($2 - 1)))" +repage "$ART/$1_r$2c$3.png"; }
# differing pixels of cell (r, c) between two screenshots
diffcell() {
  crop "$1" "$3" "$4"
  crop "$2" "$3" "$4"
  compare -metric AE "$ART/$1_r$3c$4.png" "$ART/$2_r$3c$4.png" null: 2>&1 | cut -d' ' -f1
}
# wait_cell NAME BASE R C: takes screenshots NAME until cell (r, c) differs from BASE (bounded)
wait_cell() {
  for _ in $(seq 1 40); do
    shot "$1"
    [ "$(diffcell "$2" "$1" "$3" "$4")" != 0 ] && return 0
    sleep 0.2
  done
  return 1
}

start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame from the engine"
sleep 0.5
shot before
xdotool windowfocus --sync "$wid"

read -r x y < <(place 1 3 2)
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_cell first before 1 3 || fail "first click drew no selection at r1c3"

read -r x y < <(place 1 8 2)
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_cell second first 1 4 || fail "second click placed no row truth (r1c4 unchanged)"
[ "$(diffcell before second 1 4)" != 0 ] || fail "r1c4 looks as before"

xdotool windowfocus --sync "$wid"
xdotool key alt+x
if dlg=$(wait_window 'Exit Kelvo'); then
  shot abandon
  xdotool windowfocus --sync "$dlg" || true
  xdotool key Return
fi
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
