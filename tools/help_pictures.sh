#!/usr/bin/env bash
# Takes the pictures of the help book from the running program.
#
#   tools/help_pictures.sh [HOME_DIR [OUT_DIR]]
#
# HOME_DIR is a built home directory (default build/home), OUT_DIR where the
# pictures go (default docs/help). The program runs under its own Xvfb on a
# scratch copy of the home directory, so no puzzle or setting of HOME_DIR
# changes; xdotool drives it as a user would, ImageMagick's import takes the
# screen, and each picture is cropped and cut to 64 colours (docs/help/pic_*.png).
# Needs xvfb-run, xdotool, xclip and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=$(cd "${1:-$root/build/home}" && pwd)
out=$(mkdir -p "${2:-$root/docs/help}" && cd "${2:-$root/docs/help}" && pwd)
[ -x "$home/kelvo" ] || { echo "no program at $home/kelvo (build the kelvo target first)" >&2; exit 1; }
if [ -z "${KELVO_PICTURES_X:-}" ]; then
  exec env KELVO_PICTURES_X=1 timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" "$home" "$out"
fi

KHOME=$(mktemp -d /tmp/kelvo-pictures-XXXXXX)
ART=$KHOME/shots
export KHOME ART
# KELVO_PICTURES_KEEP=DIR keeps the screenshots there (to see why a step failed).
trap 'if [ -n "${KELVO_PICTURES_KEEP:-}" ]; then mkdir -p "$KELVO_PICTURES_KEEP" && cp -a "$ART"/. "$KELVO_PICTURES_KEEP"/; fi; rm -rf "$KHOME"' EXIT
cp -a "$home"/. "$KHOME"/
mkdir -p "$ART"
# The scenario helpers: start_kelvo, wait_window, wait_stdout, shot, place, ...
source "$root/tests/gui/gui_lib.sh"

# pic NAME SHOT WxH+X+Y [SCALE%]: a picture of the book from a screenshot.
pic() {
  local args=(-crop "$3" +repage)
  [ -n "${4:-}" ] && args+=(-resize "$4")
  convert "$ART/$2.png" "${args[@]}" -dither None -colors 64 -strip "PNG8:$out/pic_$1.png"
  echo "pic_$1.png $(stat -c %s "$out/pic_$1.png") bytes"
}
away() { xdotool mousemove --window "$WID" 900 600; }
snap() { away; sleep "${2:-1.5}"; shot "$1"; }
# tool N: clicks tool slot N (x = 27 N + 3, 24 wide, 22 high, at y 28).
tool() { xdotool mousemove --window "$WID" $((27 * $1 + 15)) 39 click 1; sleep 2; }
# menu X KEYS...: opens the top menu at x and walks it with keys.
menu() {
  local x=$1
  shift
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" "$x" 12 click 1
  sleep 0.7
  xdotool key "$@"
  sleep 0.5
}
# filter_button F: the filter buttons on the panel (x = 33 F + 13, 30 wide, at y 64).
filter_button() { xdotool mousemove --window "$WID" $((33 * $1 + 28)) 76 click 1; sleep 0.8; }
# cand R C D [BUTTON]: clicks candidate D of cell (R, C).
cand() {
  local x y
  read -r x y <<<"$(place "$1" "$2" "$3")"
  xdotool mousemove --window "$WID" "$x" "$y" click "${4:-1}"
  sleep 1
}
# double R C D: double clicks candidate D of cell (R, C), then lets the engine work.
double() {
  local x y
  read -r x y <<<"$(place "$1" "$2" "$3")"
  xdotool mousemove --window "$WID" "$x" "$y" click --repeat 2 --delay 60 1
  sleep 2
}
# repaste: pastes the X-Wing puzzle again (a fresh grid, empty logic, mode T)
# and clears the selection with a click beside the grid.
repaste() {
  local n
  xdotool mousemove --window "$WID" 230 600 click 1
  n=$(grep -c "Input 1 puzzle" "$ART/stdout.txt" || true)
  printf %s "$XWING_PUZ" | xclip -selection clipboard -i
  xdotool windowfocus --sync "$WID"
  xdotool key ctrl+v
  for _ in $(seq 1 50); do
    [ "$(grep -c "Input 1 puzzle" "$ART/stdout.txt" || true)" -gt "$n" ] && break
    sleep 0.2
  done
  sleep 3  # the engine checks the new grid; clicks meanwhile would be dropped
}

board=560x445+255+110  # the grid and the legend beside it
start_with_puzzle "$XWING_PUZ"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$WID")"
window="${WIDTH}x${HEIGHT}+0+0"

# Mode T: two truths, then (after a double click on a given) two links.
cand 4 5 3
cand 4 9 3
cand 6 5 3
cand 6 9 3
snap modet_truths
pic modet_truths modet_truths "$board"
read -r x y <<<"$(place 8 8 5)"
xdotool mousemove --window "$WID" "$x" "$y" click --repeat 2 --delay 60 1
sleep 0.8
cand 4 5 3
cand 6 5 3
cand 4 9 3
cand 6 9 3
snap xwing
pic modet_links xwing "$board"
pic window xwing "$window" 75%
pic tools xwing 860x26+0+27
pic stats xwing 160x172+0+95
pic status xwing "560x22+0+$((HEIGHT - 22))"
# Back to placing truths (a double click again): the link placement would
# otherwise stay on in mode A below.
read -r x y <<<"$(place 8 8 5)"
xdotool mousemove --window "$WID" "$x" "$y" click --repeat 2 --delay 60 1
sleep 0.8

# Context Help on the A button.
menu 943 Down Return
xdotool mousemove --window "$WID" $((27 * 14 + 15)) 39 click 1
pop=$(wait_window '^Kelvo Context Help$') || fail "no Context Help pop-up"
sleep 1
shot context_help
eval "$(xdotool getwindowgeometry --shell "$pop")"
pic context_help context_help "$((X + WIDTH + 10 - 360))x$((Y + HEIGHT + 10 - 26))+360+26"
xdotool key Escape
sleep 0.5

# The cell menu of the 3 of r1c5.
read -r x y <<<"$(place 1 5 3)"
xdotool mousemove --window "$WID" "$x" "$y" click 3
sleep 1.2
shot cellmenu
pic cellmenu cellmenu "250x880+$((x - 10))+$((y - 14))" 80%
xdotool key Escape
sleep 0.5

# Mode A: the truths alone, Kelvo links them.
repaste
tool 14
cand 4 5 3
cand 4 9 3
cand 6 5 3
cand 6 9 3
snap modea 2
pic modea modea "$board"

# Mode C: the four 3s as candidates.
repaste
tool 13
double 4 5 3
double 4 9 3
double 6 5 3
double 6 9 3
snap modec 2
pic modec modec "$board"

# The Hide filter on digit 3.
repaste
tool 3
filter_button 2
snap filter
pic filter filter "$board"
tool 3
filter_button 0
sleep 0.5

# The editor, the pointer on a candidate.
menu 257 Down Return
sleep 1.5
read -r x y <<<"$(place 2 1 6)"
xdotool mousemove --window "$WID" "$x" "$y"
sleep 1.5
shot editor
pic editor editor "$board"
# Edit Puzzle > Abort and Exit (Escape), the last item: the key would only
# reach the editor after a click on the board.
menu 257 Up Return
sleep 1

# The window with drawn logic, for the README (docs/kelvo_window.png).
convert "$ART/xwing.png" -crop "$window" +repage -dither None -colors 128 -strip \
  "PNG8:$out/../kelvo_window.png"
echo "kelvo_window.png $(stat -c %s "$out/../kelvo_window.png") bytes"

# The 3D cube: the X-Wing as bars, a right double click beside the board, a
# right click to freeze the turning cube.
repaste
paste_sets "{3R46 3c59}"
sleep 1.5
xdotool mousemove --window "$WID" 880 520
xdotool click --repeat 2 --delay 60 3
sleep 1.5
# The cube turns with the pointer; a right click where it looks well freezes
# it (a cell menu that opens there is closed again).
xdotool mousemove --window "$WID" 500 470
sleep 1.5
xdotool click 3
sleep 1
xdotool key Escape
xdotool mousemove --window "$WID" 1270 1010
sleep 1.5
shot cube
pic cube cube "540x560+210+55" 85%
xdotool mousemove --window "$WID" 880 520
xdotool click --repeat 2 --delay 60 3
sleep 1.5

# The solver window on a 17-clue puzzle: Find in Grid, then Solve.
SOLVE_PUZ=".....7.....2....5186..9......1..2..3........52....598.5.9..4....3......94...8..2."
printf %s "$SOLVE_PUZ" | xclip -selection clipboard -i
xdotool windowfocus --sync "$WID"
xdotool key ctrl+v
sleep 3
xdotool mousemove --window "$WID" 339 40 click 1  # the Z button
SWID=$(wait_window '^Darezoda Zovav Izided') || fail "no solver window"
# Beside the main window, so that the board shows the path found.
xdotool windowmove "$SWID" 775 0
sleep 1.5
# Window coordinates: the menu bar takes the top 25 pixels.
click_in() { xdotool mousemove --window "$SWID" "$1" $(($2 + 25)) click 1 mousemove 1270 1010; }
click_in 170 238  # Find in Grid
sleep 4
import -window "$SWID" "$ART/solver_found.png"
shot solver_found_main
pic solver_found solver_found "$(identify -format '%w' "$ART/solver_found.png")x420+0+0"
pic solver_board solver_found_main "$board"
click_in 380 238  # Solve Puzzle ...
for _ in $(seq 1 60); do
  grep -q "Solution\|No Path" "$ART/stdout.txt" && break
  sleep 0.5
done
sleep 2
import -window "$SWID" "$ART/solver_solved.png"
pic solver_solved solver_solved "$(identify -format '%wx%h' "$ART/solver_solved.png")+0+0" 90%
click_in 460 783  # EXIT
sleep 1.5

# The maker at level 2 (Settings > Puzzle Maker > Level 2 - Medium).
menu 796 Down Right Down Down Return
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 312 40 click 1
n=0
for _ in $(seq 1 120); do
  grep -q "New puzzle" "$ART/stdout.txt" && break
  n=$((n + 1))
  [ "$n" = 60 ] && xdotool mousemove --window "$WID" 312 40 click 1  # accept the best so far
  sleep 0.5
done
sleep 1.5
snap maker
pic maker maker "$window" 75%

# The file explorer opens on a puzzle of a file: load Moderate from the
# puzzle list first (answering "Abandon Changes?" for the made puzzle).
xdotool mousemove --window "$WID" 590 40 click 1
sleep 0.7
xdotool key Down
if dlg=$(wait_window '^Load Another Puzzle'); then
  xdotool windowfocus --sync "$dlg" key Return
fi
for _ in $(seq 1 40); do
  case "$(xdotool getwindowname "$WID")" in *"puzzle 2") break ;; esac
  sleep 0.2
done
sleep 1.5
# Both sides on the puzzle folder, the right one switched to the sample library.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 745 41
sleep 0.5
xdotool click 1
DLG=$(wait_window '^Puzzle File Explore') || { shot no_explorer; fail "no explorer"; }
sleep 1.5
xdotool mousemove --window "$DLG" 509 19 click 1
sleep 0.7
xdotool key Up Return
sleep 1
xdotool mousemove --window "$DLG" 420 76 click 1
sleep 1
xdotool mousemove --window "$DLG" 89 284 click 1
xdotool mousemove 1270 1010
sleep 1
import -window "$DLG" "$ART/explorer.png"
pic explorer explorer "$(identify -format '%wx%h' "$ART/explorer.png")+0+0" 80%
xdotool mousemove --window "$DLG" 65 678 click 1  # Keep and Exit
sleep 1.5

# The search navigator.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 605 12 click 1
sleep 0.7
xdotool key Down Down Return
NAV=$(wait_window '^KELVO Chaotic Search Navigator') || fail "no navigator"
sleep 1.5
import -window "$NAV" "$ART/navigator.png"
pic navigator navigator "$(identify -format '%wx%h' "$ART/navigator.png")+0+0"
xdotool mousemove --window "$NAV" 330 521 click 1  # Exit
sleep 1

# Exit (Alt+X); the loaded puzzle is unchanged, so no question is expected.
xdotool windowfocus --sync "$WID"
xdotool key alt+x
if dlg=$(wait_window '^Exit Kelvo'); then xdotool windowfocus --sync "$dlg" key Return; fi
wait_exit || fail "did not exit"
du -cb "$out"/pic_*.png | tail -1
