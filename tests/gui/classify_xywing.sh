# A drawn XY-Wing is named in the path label under the board: the cells
# r6c4 {6,9}, r8c4 {2,6} and r8c8 {2,9} are the truths (two clicks in a cell
# place the cell), 9 in row 6, 2 in row 8, 6 in column 4 and 9 in column 8
# the links; 9 leaves r6c8.
source "$(dirname "$GUI_LIB")/classify_helpers.bash"
start_with_puzzle "...352.18281479536...186.72.2.7.81.3...5.12.4.1..247..5728936411.8.453.7....178.."
click_place 6 4 6; click_place 6 4 9
click_place 8 4 2; click_place 8 4 6
click_place 8 8 2; click_place 8 8 9
sleep 1.0
shot truths
link_placement
click_place 6 4 9; click_place 6 8 9
click_place 8 4 2; click_place 8 8 2
click_place 6 4 6; click_place 8 4 6
click_place 8 8 9; click_place 6 8 9
sleep 1.5
shot xywing
# "[00000029]XY-Wing" against "[00000000]----" before the links.
before=$(label_width truths) after=$(label_width xywing)
echo "label width: truths alone $before, with the links $after"
[ "$after" -gt $((before + 20)) ] || fail "the path label does not name the XY-Wing ($before -> $after)"
exit_confirmed
echo "ok"
