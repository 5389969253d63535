# Maximising the main window switches to the compact layout (the board alone in
# a narrower frame) and maximising again switches back; the layout is kept in
# kelvo.dfs (display option word, bit 0x0800). Maximising needs a window
# manager: the scenario runs openbox and wmctrl, and says so when they are missing.
if ! command -v openbox >/dev/null || ! command -v wmctrl >/dev/null; then
  echo "skipped: maximising needs openbox and wmctrl"
  exit 0
fi
openbox >/dev/null 2>&1 &
WM=$!
trap 'kill "$WM" 2>/dev/null || true' EXIT
sleep 1
compact_bit() { echo $((0x$(od -An -tx1 -j3 -N1 "$KHOME/kelvo.dfs" | tr -d ' ') & 8)); }
[ "$(compact_bit)" = 0 ] || fail "the home starts compact"
width() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
# maximise_to W: maximises through the window manager and waits for the frame
# width W (give or take the few pixels a window manager's border may take).
maximise_to() {
  wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
  for _ in $(seq 1 25); do
    local w
    w=$(width)
    [ -n "$w" ] && [ $((w - $1)) -le 4 ] && [ $(($1 - w)) -le 4 ] && return 0
    sleep 0.2
  done
  shot "not_$1"
  fail "frame width $(width), expected $1"
}
start_on_board
normal=$(width)
[ "$normal" -gt 615 ] || fail "normal layout only $normal wide"
maximise_to 615
shot compact
maximise_to "$normal"
maximise_to 615
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
[ "$(compact_bit)" = 8 ] || fail "compact layout not kept in kelvo.dfs"
echo "ok"
