// Grid evaluation: the solution count, SOL and the minimality check that run
// whenever a case is loaded, pasted or edited, and the backtrack tool command.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/bits.h"
#include "control/engine.h"
#include "model/singles.h"
#include "model/trace.h"

namespace kelvo {

namespace {


// True when some row-digit, column-digit, cell or box-digit set holds two true candidates.
bool cube_has_double(const uint8_t* g) {
  uint8_t count[NREAL] = {};
  for (int n = 0; n < NCAND; n++) {
    if ((g[n] & CUBE_STATE) != CUBE_TRUE) continue;
    int r = n / 81, c = (n % 81) / 9, d = n % 9, b = 3 * (r / 3) + c / 3;
    if (++count[9 * r + d] > 1 || ++count[81 + 9 * c + d] > 1 || ++count[162 + 9 * r + c] > 1 ||
        ++count[243 + 9 * b + d] > 1)
      return true;
  }
  return false;
}

int count_true(const uint8_t* g) {
  int k = 0;
  for (int n = 0; n < NCAND; n++) k += (g[n] & CUBE_STATE) == CUBE_TRUE;
  return k;
}

// True when some given of BTv can go without losing uniqueness. Clues found
// redundant in the previous run are tried first: they usually still are.
bool has_redundant_clue(Engine& e) {
  BtState& b = e.bt;
  const int run = b.icode;
  for (int pass = 0; pass < 2; pass++) {
    for (int i = 0; i < 81; i++) {
      if (!b.BTv[i]) continue;
      bool previous = run > 1 && b._xcd[i] == run - 1;
      if (previous != (pass == 0)) continue;
      uint8_t v = b.BTv[i];
      b.BTv[i] = 0;
      bool unique = backtrack2d(e) == 1;
      b.BTv[i] = v;
      if (b.bt_stopped) return true;  // not known: not claimed minimal
      if (unique) {
        b._xcd[i] = run;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool bt_minimal(Engine& e) {
  bool minimal = !has_redundant_clue(e);
  e.bt.icode++;
  return minimal;
}

void get_bt_solution(Engine& e, const char* title, int count, int limit) {
  CubeState& cs = e.cube;
  BtState& b = e.bt;
  b.g_gamecans = 0;
  b.g_nasa = 0;
  for (int n = 0; n < NCAND; n++) {
    int s = cs.G99[n] & CUBE_STATE;
    if (s == CUBE_TRUE)
      b.g_nasa++;
    else if (s & CUBE_LIVE)
      b.g_gamecans++;
  }

  bool minimal = false;
  if (count == 1) {
    // backtrack() leaves the solutions in BS2; with one solution it is slot 0.
    std::memcpy(cs.SOL, b.BS2[0], 81);
    for (int i = 0; i < 81; i++) {
      b.BTv[i] = 0;
      for (int d = 0; d < 9; d++)
        if ((cs.G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE) b.BTv[i] = static_cast<uint8_t>(d + 1);
    }
    minimal = bt_minimal(e);
  } else {
    std::memset(cs.SOL, 0, sizeof cs.SOL);
  }

  const char* tail = minimal ? ", minimal" : "";
  if (!std::strcmp(title, "New")) {
    // The maker's rating of the puzzle is not known here.
    sim_trace(e, "New puzzle %4.2f%s", 0.0, tail);
  } else {
    sim_trace(e, "%s%s", title, tail);
  }
  if (count != 1) sim_trace(e, "Puzzle %d%c Solutions", count, count < limit ? ' ' : '+');
}

// The count of "*Solve by Backtrack" and the solution itself; a unique
// solution also becomes the grid's solution (SOL).
static void log_bt_result(Engine& e, int n, int limit) {
  if (n == 0) {
    sim_log(e, "Backtrack: no solution\n", LOG_ENGINE | LOG_ERROR);
    return;
  }
  if (n == 1) {
    sim_log(e, "Backtrack: 1 solution\n", LOG_ENGINE | LOG_SUCCESS);
    std::memcpy(e.cube.SOL, e.bt.BS2[0], 81);
  } else {
    sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "Backtrack: %d%s solutions, the first:\n", n,
             n >= std::min(limit, BT_MAXSOL) ? "+" : "");
  }
  char line[83];
  for (int i = 0; i < 81; ++i) line[i] = static_cast<char>('0' + e.bt.BS2[0][i]);
  line[81] = '\n';
  line[82] = 0;
  sim_log(e, line, LOG_ENGINE | LOG_PLAIN);
}

void auto_solve(Engine& e, int limit, int save) {
  e.loop.exitflag = 0;
  // TODO(edit buffer): reduce the edit buffer to one path here.
  const int n = backtrack(e, limit);
  // A stopped search counted only part of the solutions: the known count stays.
  if (e.bt.bt_stopped) {
    sim_logf(e, LOG_ENGINE | LOG_NOTE, "Backtrack stopped, %d solutions so far\n", n);
  } else {
    e.cube.have_solution = n;
    log_bt_result(e, n, limit);
  }
  if (save) {
    // TODO(edit buffer): insert every solution in BS2[0 .. nsolut) as a path of its own.
    sim_trace(e, "Backtrack, Save %d", e.bt.nsolut);
  }
  e.loop.exitflag = 1;
}

void auto_solve_quiet(Engine& e, int kind) {
  CubeState& cs = e.cube;
  cs.have_solution = 0;
  // TODO(solver): clear the solver step record once it exists.
  if (count_true(cs.G99) <= 14) return;
  if (cube_has_double(cs.G99)) {
    sim_trace(e, "Invalid grid");
    e.loop.g_game_done = 0;
    e.loop.exitflag = 1;
    return;
  }

  uint8_t saved[NCAND];
  std::memcpy(saved, cs.G99, sizeof saved);
  bool grid_unique = false, stopped = false;
  if (kind == 0 || kind == 2) {
    clear_candidates(e, 0);
    grid_unique = backtrack(e, 3) == 1;
    stopped = e.bt.bt_stopped;
    std::memcpy(cs.G99, saved, sizeof saved);
  }

  int have = 0;
  const int limit = kind == 9 ? 99 : 3;
  if (!stopped) {
    for (int n = 0; n < NCAND; n++)
      if ((cs.G99[n] & CUBE_STATE) != CUBE_TRUE)
        cs.G99[n] = static_cast<uint8_t>((cs.G99[n] & ~CUBE_STATE) | CUBE_LIVE);
    clear_candidates(e, 0);
    have = backtrack(e, limit);
    stopped = e.bt.bt_stopped;
  }
  if (stopped) {
    // Stopped inside an operation: the grid stays unevaluated (no solution known).
    std::memset(cs.SOL, 0, sizeof cs.SOL);
    std::memcpy(cs.G99, saved, sizeof saved);
    e.loop.g_game_done = 0;
    e.loop.exitflag = 1;
    return;
  }
  cs.have_solution = have;
  const char* title = kind == 0   ? "Load Grid"
                      : kind == 9 ? "Edit Grid"
                      : kind == 1 ? "New"
                      : kind == 3 ? "Paste Puzzle"
                      : kind == 2 ? "Paste Grid"
                                  : "Eval";
  get_bt_solution(e, title, cs.have_solution, limit);

  if (cs.have_solution > 1 && grid_unique) sim_trace(e, "(grid has 1 solution!)");
  std::memcpy(cs.G99, saved, sizeof saved);
  e.loop.g_game_done = 0;
  e.loop.exitflag = 1;
}

}  // namespace kelvo
