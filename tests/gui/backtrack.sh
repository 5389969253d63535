# Tools > "*Solve by Backtrack" logs the solution count and the solution.
PUZ="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
SOL="417369825632158947958724316825437169791586432346912758289643571573291684164875293"
start_with_puzzle "$PUZ"
xdotool mousemove --window "$WID" 566 12 click 1
sleep 0.5
xdotool key Up Up
sleep 0.3
shot menu
xdotool key Return
wait_stdout "log| Backtrack: 1 solution" || { shot no_result; fail "no solution count in the log"; }
wait_stdout "log| $SOL" || { shot no_solution; fail "the solution is not logged"; }
sleep 0.5
shot logged
exit_confirmed
echo "ok"
