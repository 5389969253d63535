// "Make a New Puzzle" and "Loop Puzzle Maker and Solver" as engine commands:
// the view is prepared, the maker runs until the level is reached or the
// user stops it, and the best puzzle becomes the current game.
#include <cstring>

#include "control/engine.h"
#include "io/sudfile.h"
#include "logic/edit_buffer.h"
#include "model/bits.h"
#include "model/edit.h"
#include "model/singles.h"
#include "model/stop.h"
#include "model/timer.h"
#include "solver/maker.h"
#include "solver/solve_step.h"
#include "solver/solver.h"

namespace kelvo {

namespace {

// The view: 2D, no marks, no logic, the cell filter (the old one is returned).
uint32_t maker_prepare(Engine& e) {
  stop_begin(e);
  e.cs.board_mode |= BOARD_2D;
  clear_highlights(e);
  clear_cmarks(e);
  clear_marks(e);
  clear_buffer(e);
  new_path(e, 1);
  const uint32_t filter = e.cs.g_filter;
  e.cs.g_filter &= ~7u;
  e.maker.running = true;
  iseed(e, e.maker.start_seed ? e.maker.start_seed : getcputic());
  _ud_clear(e, 1);
  return filter;
}

// The puzzle in the cube is the new game: its givens are the original puzzle.
void maker_finish(Engine& e, uint32_t filter) {
  auto_solve_quiet(e, 1);
  save_puzzleo(e);
  fix_ones_3d(e);
  e.cs.g_pathno = 0;
  std::memset(e.cs._buset, 0, sizeof e.cs._buset);
  std::memset(e.cs._buseto, 0, sizeof e.cs._buseto);
  clear_errors(e);
  clear_game_state(e);
  ud_push(e);
  e.cs.g_filter = filter;
  e.loop.exitflag = 1;
  e.maker.running = false;
  // A made puzzle is a new one: it lives only in the buffer until it is saved,
  // so a resave can never overwrite the case that was loaded before.
  e.files.case_number = -1;
}

}  // namespace

void make_new_game(Engine& e) {
  MakerState& m = e.maker;
  const uint32_t filter = maker_prepare(e);
  m.max_loops = 0;
  m.batch = false;
  const double rating = maker_run(e, e.defs.g_playmode);
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "New puzzle %4.2f, %d clues, %d loops\n",
           rating < 0 ? 0.0 : rating, m.g_nasa, m.g_gameloop);
  maker_finish(e, filter);
}

void maker_solver_loop(Engine& e) {
  MakerState& m = e.maker;
  const uint32_t filter = maker_prepare(e);
  uint8_t last[NCAND];
  std::memcpy(last, e.cube.G99, sizeof last);
  for (int n = 1;; ++n) {
    // Each round is an operation of its own; a stop seen anywhere is latched
    // and keeps the next round from starting.
    stop_begin(e);
    if (stop_requested(e)) break;
    m.batch = true;
    m.max_loops = MAKER_LOOP_LOOPS;
    const double rating = maker_run(e, e.defs.g_playmode);
    if (e.stop.latched) break;
    std::memcpy(last, e.cube.G99, sizeof last);
    stop_begin(e);
    mud_clear(e, 0);  // each puzzle's solution starts a fresh step stack
    const int result = tr_master_solve(e, TR_SOLVE);
    const SolveScore sc = solution_score(e);
    std::memcpy(e.cube.G99, last, sizeof last);
    sim_logf(e, LOG_ENGINE | LOG_INFO,
             "Loop %d: puzzle %4.2f, %d clues; solve %s, %d steps, longest %d, top 3 %3.2f\n", n,
             rating < 0 ? 0.0 : rating, m.g_nasa,
             result == TR_SOLVED ? "solved" : result == TR_STOPPED ? "stopped" : "unsolved",
             sc.steps, sc.longest, sc.top3);
    e.loop.g_loops = n;
    e.loop.g_gridno = n;
    e.loop.g_difficulty = rating < 0 ? 0 : rating;
    if (m.stats) m.stats(e);
    if (e.stop.latched) break;
  }
  std::memcpy(e.cube.G99, last, sizeof last);
  m.batch = false;
  maker_finish(e, filter);
}

}  // namespace kelvo
