# Choosing another puzzle in the puzzle list asks "Abandon Changes?" when the
# puzzle has unsaved changes, as Exit does: Cancel keeps the puzzle and its
# change, OK loads the chosen one. Nothing changed (a fresh load, or a fresh
# load and one undo) loads without a question, and Exit then asks nothing.
start_on_board
title() { xdotool getwindowname "$WID"; }
# choose KEY: the next (Down) or previous (Up) puzzle of the list, by the
# keyboard on the list.
choose() {
  xdotool mousemove --window "$WID" 590 40 click 1
  sleep 0.7
  xdotool key "$1"
}
wait_title() {
  for _ in $(seq 1 40); do
    case "$(title)" in *"$1") return 0 ;; esac
    sleep 0.2
  done
  shot "not_$2"
  fail "title '$(title)', expected '... $1'"
}
no_question() {
  sleep 1
  if xdotool search --onlyvisible --name '^Load Another Puzzle' >/dev/null 2>&1; then
    shot "$1"
    fail "asked although nothing changed ($1)"
  fi
}

# A fresh load: no question.
choose Down
no_question fresh
wait_title "puzzle 2" fresh
# A fresh load and one undo changed nothing either.
sleep 0.5
xdotool windowfocus --sync "$WID"
xdotool key ctrl+z
sleep 1
choose Up
no_question undo
wait_title "puzzle 1" undo
sleep 1
shot loaded

# A real change: Quick Edit takes candidate 4 out of r1c3 and saves (Enter).
xdotool mousemove --window "$WID" 256 12 click 1
sleep 0.7
xdotool mousemove --window "$WID" 300 37 click 1
sleep 1
read -r x y < <(place 1 3 4)
xdotool mousemove --window "$WID" "$x" "$y"
sleep 0.3
xdotool click 1
wait_cell changed loaded 1 3 || fail "the edit did not show"
xdotool key Return
sleep 1.5
shot edited

choose Down
dlg=$(wait_window '^Load Another Puzzle') || { shot no_question; fail "no Abandon Changes question"; }
shot question
xdotool windowfocus --sync "$dlg" key Escape
sleep 1.5
shot cancelled
case "$(title)" in *"puzzle 1") ;; *) fail "Cancel still loaded: $(title)" ;; esac
[ "$(diffcell edited cancelled 1 3)" = 0 ] || fail "Cancel lost the change"

choose Down
dlg=$(wait_window '^Load Another Puzzle') || { shot no_question2; fail "no question the second time"; }
xdotool windowfocus --sync "$dlg" key Return
wait_title "puzzle 2" ok

# Nothing changed since that load: Exit asks nothing.
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "Exit asked or hung"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
