# Save Logic as Pattern: an X-Wing's logic pasted as a set list, then
# "Load+Save > Save Logic as Pattern > Save Logic as Pattern" with the name
# "xwing" appends the sample "xwing (S)" to kelvon.sud (its givens those of
# the puzzle), while the window keeps the whole puzzle and its title; loaded,
# the sample shows the pattern.
SUD="$KHOME/puzzle/kelvon.sud"
PUZ=$XWING_PUZ
cases() { "$KHOME/kelvo-cli" cases "$SUD" | tr '\n' '|'; }
before=$(cases)

start_with_puzzle "$PUZ"
wid=$WID
title=$(xdotool getwindowname "$wid")
paste_sets "{3R46 3c59}"
sleep 1
shot logic

# Load+Save: the second entry is the Save Logic as Pattern submenu.
xdotool mousemove --window "$wid" 20 12 click 1
sleep 0.7
xdotool key Down Down Right
sleep 0.5
shot pattern_menu
xdotool key Return
dlg=$(wait_window "^Save as Sample") || { shot no_dialog; fail "no Save as Sample dialog"; }
xdotool windowfocus --sync "$dlg"
xdotool key ctrl+a
xdotool type --delay 20 "xwing"
xdotool key Return

want="${before%<new case*}"
for _ in $(seq 1 25); do
  now=$(cases)
  case "$now" in "$want"*"xwing (S)|<new case"*) break ;; esac
  sleep 0.2
done
echo "cases: $now"
case "$now" in "$want"*"xwing (S)|<new case"*) ;; *) shot no_sample; fail "no sample case: $now" ;; esac
# The sample keeps the givens; the window keeps the puzzle and its title.
givens=$("$KHOME/kelvo-cli" export "$SUD" | tail -n 1 | cut -c1-81)
[ "$givens" = "$PUZ" ] || fail "the sample's givens: $givens"
sleep 0.5
shot after
[ "$(diffcell logic after 1 1)" = 0 ] || fail "r1c1 changed on the screen"
[ "$(xdotool getwindowname "$wid")" = "$title" ] || fail "title changed: $(xdotool getwindowname "$wid")"

# Loading the sample by its number shows the pattern alone: r1c1 (no pattern
# candidate there) is empty now; the program keeps running.
n=$(( $(printf %s "$now" | tr '|' '\n' | grep -c "^[0-9]") ))
load_number "$n"
# The pasted puzzle was never saved: the load asks first.
dlg=$(wait_window '^Load Another Puzzle') || { shot no_abandon; fail "no Abandon Changes question"; }
xdotool windowfocus --sync "$dlg" key Return
for _ in $(seq 1 25); do
  case "$(xdotool getwindowname "$wid")" in *"puzzle $n") break ;; esac
  sleep 0.2
done
sleep 1
shot sample
[ "$(diffcell logic sample 1 1)" != 0 ] || fail "r1c1 still shows its candidates"
# A case just loaded: Exit has nothing to ask.
xdotool windowfocus --sync "$wid"
xdotool key alt+x
wait_exit || { shot stuck; fail "did not exit"; }
[ "$RC" = 0 ] || fail "exit status $RC"
echo "ok"
