# A fresh home starts: the main window shows the engine's frame and the log;
# Exit closes cleanly and writes the defaults and the logic settings.
# Start from the backup defaults only: Exit must write kelvo.dfs afresh.
mv "$KHOME/kelvo.dfs" "$KHOME/kelvobak.dfs"
rm -f "$KHOME/xlogic.set"
start_kelvo
wid=$(wait_window '^Kelvo Win64') || fail "no main window"
wait_stdout "frame 101" || fail "no frame from the engine"
sleep 0.5
shot main
title=$(xdotool getwindowname "$wid")
case "$title" in "Kelvo Win64  v3.04 kelvon.sud - puzzle 1") ;; *) fail "title '$title'" ;; esac
# The board area of the panel shows the engine's frame (cube background, not black).
px=$(pixel 600 300 "$ART/main.png")
[ "$px" != "000000" ] || fail "board area is black"
xdotool windowfocus --sync "$wid"
xdotool key alt+x
# The loaded case is numbered, so no question comes; Exit closes the frame.
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
[ -f "$KHOME/xlogic.set" ] || fail "xlogic.set not written"
[ -f "$KHOME/kelvo.dfs" ] || fail "kelvo.dfs not written"
[ "$(stat -c %s "$KHOME/kelvo.dfs")" = 808 ] || fail "kelvo.dfs is not 808 bytes"
echo "ok"
