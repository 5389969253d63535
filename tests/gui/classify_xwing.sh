# A drawn X-Wing is named in the path label under the board, and with
# "Tools > Internal Settings > Show Logic Classes" on the classification is
# traced in the log: the sub-classifier and the method vector.
# Digit 3 of rows 4 and 6 lies only in columns 5 and 9: the truths are drawn
# with two clicks each, then a double click switches to link placement.
source "$(dirname "$GUI_LIB")/classify_helpers.bash"
start_with_puzzle "$XWING_PUZ"

# Show Logic Classes: Tools, Internal Settings (its submenu), the third item.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 565 12 click 1
sleep 0.7
xdotool key Down Right
sleep 0.5
xdotool key Down Down
sleep 0.3
shot trace_item
xdotool key Return
sleep 0.5

click_place 4 5 3; click_place 4 9 3   # 3 in row 4: a truth
click_place 6 5 3; click_place 6 9 3   # 3 in row 6
link_placement
click_place 4 5 3; click_place 6 5 3   # 3 in column 5: a link
click_place 4 9 3; click_place 6 9 3   # 3 in column 9
wait_stdout "log| class_onedigit" || { shot no_trace; fail "no classification trace"; }
wait_stdout "log| MV(0," || { shot no_vector; fail "no method vector line"; }
sleep 1.0
shot xwing
# The label reads "[0000006E]X-Wing, Rows 3R46/3c59", far longer than the
# "[00000000]----" of logic that proves nothing.
w=$(label_width xwing)
echo "label width $w"
[ "$w" -gt 250 ] || fail "the path label does not name the X-Wing (width $w)"
exit_confirmed
echo "ok"
