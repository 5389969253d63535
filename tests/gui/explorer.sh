# The puzzle file explorer: the tool button opens it on both sides with the
# puzzle directory, the right side switches to the sample library; a case
# copied from kelvon.sud and pasted into the library file appears there; a
# double click loads a case into the engine and Shift with the wheel the next;
# the tree's pop-up copies a file into the library; the loaded case's pop-up
# edits its notes;
# Keep and Exit closes it and
# empties the work directory and the puzzle clipboard.
cases() { "$KHOME/kelvo-cli" cases "$1" | tr '\n' '|'; }
start_on_board
xdotool mousemove --window "$WID" 745 41 click 1  # tool slot 18: the explorer
DLG=$(wait_window '^Puzzle File Explore') || { shot no_explorer; fail "no explorer window"; }
wait_stdout "explorer: side 0 lists kelvon.sud (4 cases)" || { shot no_list; fail "no puzzle list"; }
wait_stdout "explorer: side 1 shows puzzle" || fail "right side not the puzzle directory"
sleep 0.5
shot opened
# The right side's choice: Library.
xdotool mousemove --window "$DLG" 509 19 click 1
sleep 0.7
xdotool key Up Return
wait_stdout "explorer: side 1 shows library" || { shot no_library; fail "right side did not switch"; }
xdotool mousemove --window "$DLG" 420 76 click 1  # library/samples.sud
wait_stdout "explorer: side 1 lists samples.sud (5 cases)" || { shot no_samples; fail "no library list"; }
sleep 0.5
shot both_roots

# Copy case 2 of kelvon.sud (the pop-up's "Copy 1 Puzzle") ...
xdotool mousemove --window "$DLG" 89 284 click 1
sleep 0.3
xdotool mousemove --window "$DLG" 89 284 click 3
sleep 0.7
shot copy_menu
xdotool mousemove --window "$DLG" 159 401 click 1
sleep 0.5
# ... and paste it before the library file's first case.
xdotool mousemove --window "$DLG" 451 261 click 1
sleep 0.3
xdotool mousemove --window "$DLG" 451 261 click 3
sleep 0.7
shot paste_menu
xdotool mousemove --window "$DLG" 521 453 click 1
for _ in $(seq 1 25); do
  case "$(cases "$KHOME/library/samples.sud")" in "1   Hard, 22 clues|2   Classic newspaper puzzle, easy|"*) break ;; esac
  sleep 0.2
done
case "$(cases "$KHOME/library/samples.sud")" in
  "1   Hard, 22 clues|2   Classic newspaper puzzle, easy|"*) ;;
  *) shot no_paste; fail "library after the paste: $(cases "$KHOME/library/samples.sud")" ;;
esac
[ "$(cases "$KHOME/puzzle/kelvon.sud")" = "1   Easy|2   Hard, 22 clues|3   Easy, 17 clues|4   Very hard: Easter Monster|<new case 5>|" ] ||
  fail "kelvon.sud changed: $(cases "$KHOME/puzzle/kelvon.sud")"
sleep 0.5
shot pasted

# A double click on case 3 loads it.
xdotool mousemove --window "$DLG" 89 306 click --repeat 2 --delay 80 1
wait_stdout "explorer: load case 3 of kelvon.sud" || { shot no_load; fail "double click loaded nothing"; }
for _ in $(seq 1 40); do
  case "$(xdotool getwindowname "$WID")" in *"kelvon.sud - puzzle 3") break ;; esac
  sleep 0.2
done
case "$(xdotool getwindowname "$WID")" in *"kelvon.sud - puzzle 3") ;; *) shot bad_title; fail "title $(xdotool getwindowname "$WID")" ;; esac
sleep 0.5
shot loaded

# Shift with the wheel on the list loads the next puzzle, and back.
xdotool mousemove --window "$DLG" 89 400
xdotool keydown shift click 5 keyup shift
wait_stdout "explorer: load case 4 of kelvon.sud" || { shot no_wheel; fail "Shift+wheel loaded nothing"; }
sleep 1
xdotool keydown shift click 4 keyup shift
for _ in $(seq 1 25); do
  [ "$(grep -c "explorer: load case 3 of kelvon.sud" "$ART/stdout.txt")" = 2 ] && break
  sleep 0.2
done
[ "$(grep -c "explorer: load case 3 of kelvon.sud" "$ART/stdout.txt")" = 2 ] || fail "Shift+wheel up"
sleep 1

# The directory tree's pop-up: Copy Flie on kelvon.sud, then Paste File on
# the library's top directory.
xdotool mousemove --window "$DLG" 80 76 click 3
sleep 0.7
shot tree_menu
xdotool mousemove --window "$DLG" 144 143 click 1
sleep 0.5
xdotool mousemove --window "$DLG" 395 55 click 3
sleep 0.7
shot root_menu
xdotool mousemove --window "$DLG" 460 249 click 1
for _ in $(seq 1 25); do
  [ -f "$KHOME/library/kelvon.sud" ] && break
  sleep 0.2
done
cmp -s "$KHOME/library/kelvon.sud" "$KHOME/puzzle/kelvon.sud" || { shot no_file_paste; fail "file not pasted into the library"; }

# The loaded case's pop-up offers Edit Puzzle Info: it resaves the case
# under a new name, and the list shows it.
xdotool mousemove --window "$DLG" 89 306 click 3
sleep 0.7
shot info_menu
xdotool mousemove --window "$DLG" 159 347 click 1
INFO=$(wait_window '^Resave Puzzle and Edit') || { shot no_info; fail "no Resave dialog"; }
xdotool windowfocus --sync "$INFO"
xdotool key ctrl+a
xdotool type --delay 20 "renamed three"
xdotool key Return
for _ in $(seq 1 25); do
  case "$(cases "$KHOME/puzzle/kelvon.sud")" in *"3   renamed three|"*) break ;; esac
  sleep 0.2
done
case "$(cases "$KHOME/puzzle/kelvon.sud")" in *"3   renamed three|"*) ;; *) shot no_rename; fail "not resaved: $(cases "$KHOME/puzzle/kelvon.sud")" ;; esac
sleep 0.5
shot renamed

# Keep and Exit: the window goes, _temp and the puzzle clipboard are emptied.
xdotool mousemove --window "$DLG" 65 678 click 1
for _ in $(seq 1 25); do
  xdotool search --onlyvisible --name '^Puzzle File Explore' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Puzzle File Explore' >/dev/null 2>&1 && fail "explorer still open"
[ ! -e "$KHOME/__temp__.cbf" ] || fail "puzzle clipboard left"
[ -z "$(ls -A "$KHOME/_temp" 2>/dev/null)" ] || fail "_temp not emptied"
shot closed
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo ok
