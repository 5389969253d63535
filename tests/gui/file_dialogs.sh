# The Load+Save menu's puzzle-file items with their real dialogs: Save Before
# Selected, Save After Selected, Save Puzzle to Selected and Delete Puzzle from
# File (cancelled once, then confirmed), Resave and Edit URL / Notes each change
# kelvon.sud as the list and the title say, read back with kelvo-cli cases.
# Select Puzzle File refuses a foreign file and switches to a real one; Load
# with Shift asks for the puzzle number.
SUD="$KHOME/puzzle/kelvon.sud"
cases() { "$KHOME/kelvo-cli" cases "$SUD" | tr '\n' '|'; }
# cases_are LIST WHAT: waits (bounded) until the file's case list is LIST.
cases_are() {
  for _ in $(seq 1 25); do
    [ "$(cases)" = "$1" ] && return 0
    sleep 0.2
  done
  shot "bad_$2"
  fail "after $2: $(cases)"
}
title_is() {
  local t
  for _ in $(seq 1 25); do
    t=$(xdotool getwindowname "$WID")
    case "$t" in *"$1") return 0 ;; esac
    sleep 0.2
  done
  fail "title '$t', expected '...$1'"
}
# load_save_item N: the N-th item of the Load+Save menu (separators not counted).
load_save_item() {
  xdotool windowfocus --sync "$WID"
  xdotool mousemove --window "$WID" 20 12 click 1
  sleep 0.7
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  sleep 0.3
  shot "menu_$1"
  xdotool key Return
}
# name_dialog TITLE NAME: answers the name dialog titled TITLE with NAME.
name_dialog() {
  local dlg
  dlg=$(wait_window "^$1") || { shot "no_$2"; fail "no dialog '$1'"; }
  xdotool windowfocus --sync "$dlg"
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

start_on_board
cases_are "1   Easy|2   Hard, 22 clues|3   Easy, 17 clues|4   Very hard: Easter Monster|<new case 5>|" "unexpected start file"
title_is "kelvon.sud - puzzle 1"

# Items 3 and 4 are the expert ones (logic diagram), 5 Select Puzzle File.
load_save_item 9  # Save Before Selected: the selection is the loaded case 1
name_dialog "Insert Puzzle Before" "before one"
cases_are "1   before one|2   Easy|3   Hard, 22 clues|4   Easy, 17 clues|5   Very hard: Easter Monster|<new case 6>|" "Save Before"
title_is "kelvon.sud - puzzle 1"

load_save_item 10  # Save After Selected: after the case just written
name_dialog "Insert Puzzle After." "after one"
cases_are "1   before one|2   after one|3   Easy|4   Hard, 22 clues|5   Easy, 17 clues|6   Very hard: Easter Monster|<new case 7>|" "Save After"
title_is "kelvon.sud - puzzle 2"

load_save_item 8  # Save Puzzle to Selected: over case 2
name_dialog "Save Puzzle to Selected" "over two"
cases_are "1   before one|2   over two|3   Easy|4   Hard, 22 clues|5   Easy, 17 clues|6   Very hard: Easter Monster|<new case 7>|" "Save to Selected"
title_is "kelvon.sud - puzzle 2"
shot saved

# Resave and Edit URL (Ctrl+U) keeps the name; the list marks the URL.
xdotool windowfocus --sync "$WID"
xdotool key ctrl+u
name_dialog "Resave Puzzle with URL" "https://example.org/p2"
cases_are "1   before one|2   over two &&|3   Easy|4   Hard, 22 clues|5   Easy, 17 clues|6   Very hard: Easter Monster|<new case 7>|" "Resave with URL"
load_save_item 13  # Resave and Edit Notes: the name
name_dialog "Resave Puzzle and Edit" "notes two"
cases_are "1   before one|2   notes two &&|3   Easy|4   Hard, 22 clues|5   Easy, 17 clues|6   Very hard: Easter Monster|<new case 7>|" "Resave and Edit Notes"
title_is "kelvon.sud - puzzle 2"

# Another program puts case 1's record header over the loaded case 2: Resave
# is refused with the message and the file stays as the other program left it.
dd if="$SUD" of="$SUD" bs=1 skip=128 seek=2128 count=128 conv=notrunc status=none
sum=$(md5sum <"$SUD")
xdotool windowfocus --sync "$WID"
xdotool key ctrl+s
dlg=$(wait_window '^Delete Puzzle') || { shot no_refusal; fail "no resave refusal"; }
shot refusal
xdotool windowfocus --sync "$dlg" key Return
sleep 0.5
[ "$(md5sum <"$SUD")" = "$sum" ] || fail "a refused resave changed the file"

# Delete Puzzle from File (Alt+D) asks first; Cancel keeps the file as it was.
sum=$(md5sum <"$SUD")
xdotool windowfocus --sync "$WID"
xdotool key alt+d
dlg=$(wait_window '^Delete Puzzle') || { shot no_delete; fail "no delete question"; }
shot delete_question
xdotool windowfocus --sync "$dlg" key Escape
sleep 1
[ "$(md5sum <"$SUD")" = "$sum" ] || fail "a cancelled delete changed the file"

# Confirmed: the loaded case goes and the puzzle stays in the buffer.
load_save_item 7
dlg=$(wait_window '^Delete Puzzle') || { shot no_delete2; fail "no delete question from the menu"; }
xdotool windowfocus --sync "$dlg" key Return
cases_are "1   before one|2   Easy|3   Hard, 22 clues|4   Easy, 17 clues|5   Very hard: Easter Monster|<new case 6>|" "Delete"
title_is "kelvon.sud <in buffer>"
compgen -G "$KHOME/puzzle/___temp.tmp*" > /dev/null && fail "scratch file left behind"
shot deleted

# A puzzle only in the buffer has no slot: the resave items are disabled.
sum=$(md5sum <"$SUD")
xdotool windowfocus --sync "$WID"
xdotool key ctrl+u
sleep 1.5
xdotool search --onlyvisible --name '^(Resave|Delete Puzzle)' >/dev/null 2>&1 && fail "resave offered for a puzzle in the buffer"
[ "$(md5sum <"$SUD")" = "$sum" ] || fail "a resave of a puzzle in the buffer changed the file"

# select_file PATH: Select Puzzle File, typing PATH into the file dialog.
select_file() {
  load_save_item 5
  local dlg
  dlg=$(wait_window '^Select a puzzle file') || { shot no_chooser; fail "no file dialog"; }
  sleep 0.5
  xdotool windowfocus --sync "$dlg"
  xdotool key ctrl+l
  xdotool type --delay 10 "$1"
  sleep 0.3
  shot chooser
  xdotool key Return
}
printf 'not a puzzle file at all\n%.0s' $(seq 1 20) >"$KHOME/puzzle/bad.sud"
select_file "$KHOME/puzzle/bad.sud"
dlg=$(wait_window '^Select Puzzle File') || { shot no_bad_box; fail "foreign file not refused"; }
shot foreign
xdotool windowfocus --sync "$dlg" key Return
wait_stdout "log| Not a puzzle file: " || fail "no log line for the foreign file"
title_is "kelvon.sud <in buffer>"

cp "$SUD" "$KHOME/puzzle/other.sud"
select_file "$KHOME/puzzle/other.sud"
dlg=$(wait_window '^Select Puzzle File') || { shot no_question; fail "no 'Use this puzzle file?'"; }
xdotool windowfocus --sync "$dlg" key Return
# The pasted puzzle was never saved: loading from the other file asks first.
dlg=$(wait_window '^Load Another Puzzle') || { shot no_abandon; fail "no Abandon Changes question"; }
xdotool windowfocus --sync "$dlg" key Return
title_is "other.sud - puzzle 1"
shot other

# Shift with the Load button (slot 17) asks for the puzzle number.
load_number 3
title_is "other.sud - puzzle 3"
grep -q "No callback" "$ART/stdout.txt" && fail "unhandled callback"
# Case 1 of the new file is loaded: Exit has nothing to ask.
xdotool windowfocus --sync "$WID"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
