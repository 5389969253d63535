# "Set Viewing > Highlight ALS and AHS" tints the cells of the shown path's
# ALS entries, one colour per entry. The doubly linked ALS-XZ rule below has
# the ALS r1c3 + r1c7 and r3c3 + r3c7; with the option off the cells keep the
# board's background.
start_with_puzzle "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783.."
paste_sets "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}"
sleep 1.0
shot off
# Highlight ALS and AHS: the sixth item of Set Viewing.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 480 12 click 1
sleep 0.7
xdotool key Down Down Down Down Down Down
sleep 0.4
xdotool key Return
wait_cell on off 1 3 || fail "r1c3 was not tinted"
corner_of() { pixel $((bx + cell * ($3 - 1) + 5)) $((by + cell * ($2 - 1) + 5)) "$ART/$1.png"; }
a1=$(corner_of on 1 3) a2=$(corner_of on 1 7) b1=$(corner_of on 3 3) b2=$(corner_of on 3 7)
echo "first ALS: $a1 $a2, second ALS: $b1 $b2, plain r2c3: $(corner_of on 2 3)"
[ "$a1" = "$a2" ] || fail "the first ALS has two colours ($a1, $a2)"
[ "$b1" = "$b2" ] || fail "the second ALS has two colours ($b1, $b2)"
[ "$a1" != "$b1" ] || fail "both ALS share one colour ($a1)"
[ "$(corner_of on 2 3)" = "$(corner_of off 2 3)" ] || fail "r2c3 (no ALS) was tinted"
[ "$(diffcell off on 3 7)" != 0 ] || fail "r3c7 was not tinted"
exit_confirmed
echo "ok"
