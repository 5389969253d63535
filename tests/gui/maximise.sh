# Maximising fills the screen and keeps the full layout (statistics, slider
# and log beside the board, the menus' own names) with the board in the middle
# of the room beside the statistics; un-maximising gives the
# window its size back. A window made smaller than the full layout shows the
# compact one, and the full one again once it is large enough. None of this
# changes the compact bit kept in kelvo.dfs (display word, bit 0x0800).
# Maximising needs a window manager: the scenario runs openbox and wmctrl,
# and says so when they are missing.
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
size() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
# The full layout shows the slider's blue at its place beside the board (the
# panel sits 54 pixels below the client area's top).
slider_blue() {
  import -window "$WID" "$ART/$1.png"
  convert "$ART/$1.png" -crop 150x34+4+300 +repage -depth 8 txt:- |
    awk 'NR > 1 && ($3 == "#3584E4" || $3 == "#185FB4") { n++ } END { print n + 0 }'
}
# wait_layout NAME full|compact: waits (bounded) for the layout.
wait_layout() {
  for _ in $(seq 1 25); do
    sleep 0.2
    local b
    b=$(slider_blue "$1")
    if [ "$2" = full ]; then [ "$b" -gt 100 ] && return 0; else [ "$b" = 0 ] && return 0; fi
  done
  fail "not the $2 layout at $(size) ($1)"
}
# wait_size WxH: waits (bounded) for the window size.
wait_size() {
  for _ in $(seq 1 25); do
    [ "$(size)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "window $(size), expected $1"
}

start_on_board
normal=$(size)
wait_layout normal full

wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
for _ in $(seq 1 25); do
  w=$(size)
  [ "${w%x*}" -ge 1270 ] && break
  sleep 0.2
done
[ "${w%x*}" -ge 1270 ] || fail "maximised window only $w"
[ "${w#*x}" -ge 900 ] || fail "maximised window only $w"
wait_layout maximised full
# The board (with its diagram button and path label) sits in the middle of the
# room right of the statistics, not small in the top left corner.
sleep 0.5
import -window "$WID" "$ART/maximised_board.png"
read -r bw bh bx by < <(convert "$ART/maximised_board.png" -crop +170+90 +repage -crop -0-30 +repage \
  -threshold 45% -negate -trim -format '%w %h %X %Y\n' info:)
read -r ww wh < <(identify -format '%w %h\n' "$ART/maximised_board.png")
cx=$((170 + ${bx#+} + bw / 2)) cy=$((90 + ${by#+} + bh / 2))
want_x=$(((170 + ww) / 2)) want_y=$(((90 + wh - 30) / 2))
echo "maximised ${ww}x$wh: board centre $cx,$cy, room centre $want_x,$want_y"
[ $((cx > want_x ? cx - want_x : want_x - cx)) -lt 100 ] || fail "board not centred across: $cx, not near $want_x"
[ $((cy > want_y ? cy - want_y : want_y - cy)) -lt 60 ] || fail "board not centred down: $cy, not near $want_y"

wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
wait_size "$normal"
wait_layout restored full

# Too low for the full layout: compact; large enough again: full.
xdotool windowsize "$WID" 700 520
wait_layout small compact
xdotool windowsize "$WID" 1000 720
wait_layout large full

xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
[ "$(compact_bit)" = 0 ] || fail "the window's size changed the compact bit in kelvo.dfs"
echo "ok"
