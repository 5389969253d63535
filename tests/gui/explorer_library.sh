# KELVO > Sudoku Methods Library opens the explorer as the library viewer:
# one listing of the sample library, and a click on a puzzle loads it at once.
# Asking for the puzzle explorer meanwhile is refused with "Switch Windows".
# The window's title names the listed file.
start_on_board
xdotool mousemove --window "$WID" 608 12 click 1  # KELVO
sleep 0.7
xdotool key Down Down Down
sleep 0.3
shot menu
xdotool key Return
DLG=$(wait_window '^Sample Library') || { shot no_viewer; fail "no library viewer"; }
wait_stdout "explorer: side 0 shows library" || fail "the viewer does not show the library"
grep -q "explorer: side 1" "$ART/stdout.txt" && fail "the viewer has two listings"
sleep 0.5
xdotool mousemove --window "$DLG" 100 76 click 1  # library/samples.sud
wait_stdout "explorer: side 0 lists samples.sud (5 cases)" || { shot no_list; fail "no library list"; }
[ "$(xdotool getwindowname "$DLG")" = "Sample Library: library/samples.sud" ] ||
  fail "title '$(xdotool getwindowname "$DLG")'"
# One click on the third puzzle loads it.
xdotool mousemove --window "$DLG" 89 306 click 1
wait_stdout "explorer: load case 3 of samples.sud" || { shot no_load; fail "a click loaded nothing"; }
for _ in $(seq 1 40); do
  case "$(xdotool getwindowname "$WID")" in *"samples.sud - puzzle 3") break ;; esac
  sleep 0.2
done
case "$(xdotool getwindowname "$WID")" in *"samples.sud - puzzle 3") ;; *) shot bad_title; fail "title $(xdotool getwindowname "$WID")" ;; esac
sleep 0.5
shot loaded

# The puzzle explorer's tool button while the viewer is open.
xdotool mousemove --window "$WID" 745 41 click 1
BOX=$(wait_window '^Switch Windows') || { shot no_refusal; fail "no Switch Windows box"; }
shot refused
xdotool windowfocus --sync "$BOX" key Return
sleep 0.5
xdotool search --onlyvisible --name '^Puzzle File Explore' >/dev/null 2>&1 && fail "a second explorer opened"

xdotool mousemove --window "$DLG" 65 678 click 1  # Keep and Exit
for _ in $(seq 1 25); do
  xdotool search --onlyvisible --name '^Sample Library' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Sample Library' >/dev/null 2>&1 && { shot still_open; fail "viewer still open"; }
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo ok
