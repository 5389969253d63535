# With "Set Viewing > Highlight ALS and AHS" on, the display's classification
# reports its ALS cover search in the log: the family mask, the ALS entries
# offered, the truths left to plain sets, the covers found and the chosen
# cover with its form. Off (at start), the log has none of it.
start_with_puzzle "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783.."
paste_sets "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}"
sleep 1.0
grep -qF "log| ALSmask=" "$ART/stdout.txt" && fail "an ALS report with the option off"
# Highlight ALS and AHS: the sixth item of Set Viewing.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 480 12 click 1
sleep 0.7
xdotool key Down Down Down Down Down Down
sleep 0.4
xdotool key Return
wait_stdout "log| ALSmask=07" || { shot no_report; fail "no ALS report"; }
wait_stdout "log| -->als:(458)r1c37" || fail "the first ALS entry is not reported"
wait_stdout "log| -->als:(458)r3c37" || fail "the second ALS entry is not reported"
wait_stdout "d_covers" || fail "no cover count"
wait_stdout "best=2 na=2 form=0C" || fail "no chosen cover"
sleep 0.5
shot report
grep -F "log| " "$ART/stdout.txt" >"$ART/log.txt"
exit_confirmed
echo "ok"
