// "Make a New Puzzle" as an engine command: the view is prepared, the maker
// runs until the level is reached or the user stops it, and the best puzzle
// becomes the current game.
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

namespace kelvo {

void make_new_game(Engine& e) {
  MakerState& m = e.maker;
  // The view: 2D, no marks, no logic, the cell filter.
  stop_begin(e);
  e.cs.board_mode |= BOARD_2D;
  clear_highlights(e);
  clear_cmarks(e);
  clear_marks(e);
  clear_buffer(e);
  new_path(e, 1);
  const uint32_t filter = e.cs.g_filter;
  e.cs.g_filter &= ~7u;
  m.max_loops = 0;
  m.running = true;
  iseed(e, getcputic());
  _ud_clear(e, 1);

  const double rating = maker_run(e, e.defs.g_playmode);
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "New puzzle %4.2f, %d clues, %d loops\n",
           rating < 0 ? 0.0 : rating, m.g_nasa, m.g_gameloop);

  // The best puzzle is the new game: its givens are the original puzzle.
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
  m.running = false;
}

}  // namespace kelvo
