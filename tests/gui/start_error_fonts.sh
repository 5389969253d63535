# A home without gfonts/ shows start error 4 and exits with status 0.
rm -rf "$KHOME/gfonts"
start_kelvo
wid=$(wait_window '^Startup Error:') || fail "no start error box"
shot error_box
grep -qF "Startup Error: Error:Can't find the Kelvo font directory, [$KHOME/gfonts]." "$ART/stdout.txt" \
  || fail "stdout lacks the start error line: $(cat "$ART/stdout.txt")"
xdotool search --onlyvisible --name 'Kelvo Win64' >/dev/null 2>&1 && fail "main window shown"
xdotool windowfocus --sync "$wid" key Return || true
wait_exit || fail "did not exit"
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
