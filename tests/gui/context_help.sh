# Help > Context Help: the next click shows a help pop-up for what it hits
# instead of acting, and the click after that acts as usual. A menu item
# chosen while picking shows its help instead of running, Escape closes the
# pop-up, and the pop-up's link opens the help book.
popup_name='^Kelvo Context Help$'

context_help() {
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 943 12 click 1
  sleep 0.7
  xdotool key Down Return
  sleep 0.5
}
# no_popup: waits (bounded) until no help pop-up is shown.
no_popup() {
  for _ in $(seq 1 25); do
    xdotool search --onlyvisible --name "$popup_name" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
# button_face N: checksum of tool slot N's picture (slot x = 27 N + 3).
button_face() { convert "$ART/$1.png" -crop 24x22+$((27 * $2 + 3))+28 +repage -format '%#' info:; }

start_on_board

# 1. Pick the board: the pop-up opens; Escape closes it and the picking
#    click has not selected the candidate.
context_help
read -r x y <<<"$(place 5 2 5)"
xdotool mousemove --window "$WID" "$x" "$y" click 1
wait_window "$popup_name" >/dev/null || { shot no_popup_board; fail "no pop-up for the board"; }
sleep 0.5
shot popup_board
xdotool key Escape
no_popup || { shot popup_no_escape; fail "Escape did not close the pop-up"; }
sleep 0.5
shot after_escape
[ "$(diffcell before after_escape 5 2)" = 0 ] || fail "the picking click acted on the board"

# 2. Pick the puzzle list: a pop-up and no drop-down list. The next click
#    (digit 5) closes the pop-up and selects the digit.
context_help
xdotool mousemove --window "$WID" 550 41 click 1
wait_window "$popup_name" >/dev/null || { shot no_popup_list; fail "no pop-up for the puzzle list"; }
sleep 0.5
shot popup_list
xdotool mousemove --window "$WID" 150 39 click 1
no_popup || { shot popup_stuck; fail "the pop-up stayed open"; }
sleep 0.7
shot digit5
[ "$(button_face before 5)" != "$(button_face digit5 5)" ] || fail "the click after the pop-up did nothing"

# 3. A menu item chosen while picking shows its help and does not run:
#    Help > About Kelvo (the last item) opens no About box.
context_help
xdotool mousemove --window "$WID" 943 12 click 1
sleep 0.7
xdotool key Up Return
pop=$(wait_window "$popup_name") || { shot no_popup_menu; fail "no pop-up for a menu item"; }
sleep 0.5
shot popup_menu
xdotool search --onlyvisible --name '^About Kelvo' >/dev/null 2>&1 && fail "the picked menu item ran"

# 4. The pop-up's link opens the help book at the item's page.
eval "$(xdotool getwindowgeometry --shell "$pop")"
xdotool mousemove $((X + 40)) $((Y + HEIGHT - 14)) click 1
book=$(wait_window '^Help') || { shot no_book; fail "the link did not open the help book"; }
no_popup || fail "the pop-up stayed open after its link"
sleep 1
shot book
grep -q "Can't open the help book\|has no page" "$ART/stdout.txt" "$ART/stderr.txt" && fail "help page missing"

# 5. The board acts on the next click again: a candidate gets selected.
#    (The book's window is moved off the board first.)
xdotool windowmove "$book" 700 700
xdotool windowfocus --sync "$WID"
sleep 0.5
shot before_select
read -r x y <<<"$(place 5 2 5)"
xdotool mousemove --window "$WID" "$x" "$y" click 1
wait_cell selected before_select 5 2 || { shot not_selected; fail "the board did not take a click after Context Help"; }

xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
