# Helpers for GUI scenarios (sourced inside Xvfb).
set -euo pipefail

fail() { echo "FAIL: $*" >&2; [ -n "${APP:-}" ] && kill "$APP" 2>/dev/null; exit 1; }

# start_kelvo: starts $KHOME/kelvo with its trace (KELVO_TRACE) on stdout in
# $ART/stdout.txt; sets APP.
start_kelvo() {
  KELVO_TRACE=1 "$KHOME/kelvo" "$@" >"$ART/stdout.txt" 2>"$ART/stderr.txt" &
  APP=$!
}

# wait_window REGEX: waits (bounded) for a visible window whose name matches; prints its id.
wait_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# wait_stdout TEXT: waits (bounded) until the program's stdout holds TEXT.
wait_stdout() {
  for _ in $(seq 1 150); do
    grep -qF -- "$1" "$ART/stdout.txt" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

# wait_exit: waits (bounded) for the program to end; sets RC to its exit status.
# (Not in a subshell: only this shell can collect its child's status.)
wait_exit() {
  for _ in $(seq 1 150); do
    if ! kill -0 "$APP" 2>/dev/null; then
      RC=0
      wait "$APP" || RC=$?
      return 0
    fi
    sleep 0.2
  done
  return 1
}

shot() { import -window root "$ART/$1.png"; }
# Ctrl+C in the window; prints what it put on the clipboard and keeps it in $ART/$1.txt.
copy_clipboard() {
  local clip=""
  printf %s "nothing" | xclip -selection clipboard -i
  xdotool windowfocus --sync "$WID"
  xdotool key ctrl+c
  for _ in $(seq 1 50); do
    clip=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$clip" != "nothing" ] && break
    sleep 0.2
  done
  printf '%s\n' "$clip" >"$ART/$1.txt"
  printf '%s\n' "$clip"
}

# pixel X Y FILE: prints the colour of a screenshot pixel as RRGGBB.
pixel() {
  convert "$3" -format '%[hex:p{'"$1"','"$2"'}]' info: 2>/dev/null | cut -c1-6
}

# start_on_board: starts Kelvo, waits for its first frame, takes the
# screenshot "before" and focuses the main window; sets WID.
start_on_board() {
  start_kelvo
  WID=$(wait_window '^Kelvo Win64') || fail "no main window"
  wait_stdout "frame 101" || fail "no frame from the engine"
  sleep 0.5
  shot before
  xdotool windowfocus --sync "$WID"
}

# start_with_puzzle PUZZLE: starts Kelvo, waits for its first frame and pastes
# the puzzle through the clipboard (Ctrl+V); sets WID to the main window.
start_with_puzzle() {
  start_kelvo
  WID=$(wait_window '^Kelvo Win64') || fail "no main window"
  wait_stdout "frame 101" || fail "no frame"
  printf %s "$1" | xclip -selection clipboard -i
  xdotool windowfocus --sync "$WID"
  xdotool key ctrl+v
  wait_stdout "log| Input 1 puzzle" || { shot no_paste; fail "puzzle paste not seen"; }
  sleep 0.5
}

# exit_confirmed: Exit (Alt+X), answering OK to "Abandon Changes?"; checks status 0.
exit_confirmed() {
  xdotool windowfocus --sync "$WID"
  xdotool key alt+x
  local dlg
  dlg=$(wait_window '^Exit Kelvo') || fail "no Abandon Changes question"
  xdotool windowfocus --sync "$dlg" key Return
  wait_exit || { shot stuck; fail "did not exit"; }
  [ "$RC" = 0 ] || fail "exit status $RC"
}

# ---- the board in the default layout ----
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
  { compare -metric AE "$ART/$1_r$3c$4.png" "$ART/$2_r$3c$4.png" null: 2>&1 || true; } | cut -d" " -f1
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


# The X-Wing puzzle of several scenarios: digit 3 of rows 4 and 6 lies only
# in columns 5 and 9.
XWING_PUZ="........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2"

# Orange-ish elimination spot pixels inside the board area of a screenshot.
orange() {
  convert "$1" -crop 480x480+250+100 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 215 && $4 > 50 && $4 < 140 && $5 < 70 { n++ } END { print n + 0 }'
}

# paste_sets TEXT: pastes a set list through "Copy/Paste > Paste Logic Input >
# Truth/Link Solution" and waits for the engine to add it.
paste_sets() {
  printf %s "$1" | xclip -selection clipboard -i
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 160 12 click 1
  sleep 0.7
  xdotool key Down Down Right
  sleep 0.5
  xdotool key Return
  wait_stdout "log| add { " || { shot no_sets; fail "set paste not seen"; }
}

# load_number N: Load with Shift (tool slot 17, first right of the puzzle
# list: 463 + 237 + 6 at the 432 grid) and the puzzle number N.
load_number() {
  local dlg
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 718 41 keydown shift click 1 keyup shift
  dlg=$(wait_window '^Load Puzzle') || { shot no_number; fail "no number question"; }
  xdotool windowfocus --sync "$dlg"
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  shot number
  xdotool key Return
}
