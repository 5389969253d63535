# A made puzzle is a new puzzle: with case 2 loaded, "Make a New Puzzle" and
# Ctrl+S ("Resave This Puzzle") add a case and leave case 2 as it was; a
# loaded case with changes asks "Abandon Changes?" before the maker replaces it.
play_level() {
  printf "$(printf '\\%03o\\%03o\\000\\000' $(($1 & 255)) $(($1 >> 8)))" |
    dd of="$KHOME/kelvo.dfs" bs=1 seek=712 conv=notrunc 2>/dev/null
}
maker_button() { xdotool mousemove --window "$WID" 312 40 click 1; }
title() { xdotool getwindowname "$WID"; }
wait_title() {
  for _ in $(seq 1 50); do
    case "$(title)" in *"$1") return 0 ;; esac
    sleep 0.2
  done
  shot "title_$2"
  fail "$2: title '$(title)', not '*$1'"
}
cases() { "$KHOME/kelvo-cli" cases "$KHOME/puzzle/kelvon.sud"; }
made() { grep -c "log| New puzzle" "$ART/stdout.txt" || true; }

play_level 1
before_list=$(cases)
before_puzzles=$("$KHOME/kelvo-cli" export "$KHOME/puzzle/kelvon.sud")
start_on_board
load_number 2
wait_title "kelvon.sud - puzzle 2" load

# 1. Made, then Ctrl+S: a new case; case 2 keeps its name and puzzle.
maker_button
for _ in $(seq 1 100); do [ "$(made)" -ge 1 ] && break; sleep 0.2; done
[ "$(made)" -ge 1 ] || { shot no_puzzle; fail "no new puzzle"; }
wait_title "kelvon.sud <in buffer>" made
shot made
xdotool windowfocus --sync "$WID"
xdotool key ctrl+s
dlg=$(wait_window '^Save as New Puzzle') || { shot no_save_dialog; fail "Ctrl+S on a made puzzle asks no name"; }
xdotool windowfocus --sync "$dlg"
xdotool key ctrl+a
xdotool type --delay 20 "made"
xdotool key Return
wait_title "kelvon.sud - puzzle 5" saved
shot saved
after_list=$(cases)
[ "$after_list" = "$(printf '%s\n' "$before_list" | sed '$d'; printf '5   made\n<new case 6>')" ] ||
  fail "case list after the save: $after_list"
after_puzzles=$("$KHOME/kelvo-cli" export "$KHOME/puzzle/kelvon.sud")
[ "$(printf '%s\n' "$after_puzzles" | head -4)" = "$before_puzzles" ] || fail "cases 1-4 changed"

# 2. Case 2 again, changed (singles solved): the maker asks first; Cancel keeps it.
load_number 2
wait_title "kelvon.sud - puzzle 2" reload
sleep 0.5
xdotool windowfocus --sync "$WID"
xdotool key F12
sleep 1
n=$(made)
maker_button
dlg=$(wait_window '^New Puzzle') || { shot no_question; fail "the maker replaced a changed case without asking"; }
shot question
xdotool windowfocus --sync "$dlg" key Escape
sleep 1.5
[ "$(made)" = "$n" ] || fail "the maker ran after Cancel"
wait_title "kelvon.sud - puzzle 2" cancel
# Asked again and answered OK: the maker runs.
maker_button
dlg=$(wait_window '^New Puzzle') || fail "no question the second time"
xdotool windowfocus --sync "$dlg" key Return
for _ in $(seq 1 100); do [ "$(made)" -gt "$n" ] && break; sleep 0.2; done
[ "$(made)" -gt "$n" ] || { shot no_second; fail "no new puzzle after OK"; }
wait_title "kelvon.sud <in buffer>" made2
exit_confirmed
[ "$(cases)" = "$after_list" ] || fail "the file changed without a save"
echo "ok"
