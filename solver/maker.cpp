// The maker's loop: mutate the givens while they keep one solution, rate the
// new puzzles, keep the hardest that does not overshoot the level.
#include "solver/maker.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "control/engine.h"
#include "model/bits.h"
#include "model/stop.h"
#include "solver/rating.h"
#include "model/trace.h"

namespace kelvo {

namespace {

constexpr int kCentre = 40;  // the cell the 180-degree rotation keeps
constexpr int mirrorxy(int k) { return 80 - k; }

void note(Engine& e, const char* text) { sim_trace(e, "%s", text); }

int count_clues(const uint8_t* giv) {
  int n = 0;
  for (int i = 0; i < 81; ++i) n += giv[i] != 0;
  return n;
}

// Digits the givens of a cell's peers leave open.
uint16_t peers_allow(const uint8_t* giv, int cell) {
  uint16_t used = 0;
  const int r = cell / 9, c = cell % 9, b = Bn[cell];
  for (int i = 0; i < 81; ++i)
    if (giv[i] && i != cell && (i / 9 == r || i % 9 == c || Bn[i] == b))
      used |= static_cast<uint16_t>(1u << (giv[i] - 1));
  return static_cast<uint16_t>(~used & 0x1ff);
}

// A random cell that is a clue (or open), tried up to `tries` times; -1 when none came up.
int random_cell(Engine& e, const uint8_t* giv, bool clue, int tries) {
  for (int t = 0; t < tries; ++t) {
    const int i = static_cast<int>(irand(e, 81));
    if ((giv[i] != 0) == clue) return i;
  }
  return -1;
}

// A random digit the peers leave open in a cell (a live candidate), 0 when none.
int random_digit(Engine& e, const uint8_t* giv, int cell) {
  const uint16_t a = peers_allow(giv, cell);
  if (!a) return 0;
  uint32_t k = irand(e, __bits[a]);
  for (int d = 0; d < 9; ++d)
    if ((a >> d & 1) && k-- == 0) return d + 1;
  return 0;
}

struct Run {
  Engine& e;
  bool sym;
  int target;
  uint8_t giv[81];
  int nclues;
};

// Normal mode: towards the target count by one clue, then up to 6 swaps of a
// clue with an open cell. True when the givens changed (they stay unique).
bool mutate_normal(Run& r) {
  Engine& e = r.e;
  bool changed = false;
  if (r.nclues < r.target) {
    for (int t = 0; t < 5 && !changed; ++t) {
      const int cell = random_cell(e, r.giv, false, 5);
      if (cell < 0) break;
      const int d = random_digit(e, r.giv, cell);
      if (!d) continue;
      r.giv[cell] = static_cast<uint8_t>(d);
      if (maker_unique(e, r.giv)) {
        ++r.nclues;
        changed = true;
      } else {
        r.giv[cell] = 0;
      }
    }
  } else if (r.nclues > r.target) {
    for (int t = 0; t < 5 && !changed; ++t) {
      const int cell = random_cell(e, r.giv, true, 5);
      if (cell < 0) break;
      const uint8_t v = r.giv[cell];
      r.giv[cell] = 0;
      if (maker_unique(e, r.giv)) {
        --r.nclues;
        changed = true;
      } else {
        r.giv[cell] = v;
      }
    }
  }
  for (int s = 0; s < 6 && !e.bt.bt_stopped; ++s) {
    const int a = random_cell(e, r.giv, true, 3);
    const int b = random_cell(e, r.giv, false, 3);
    if (a < 0 || b < 0) continue;
    const uint8_t va = r.giv[a];
    r.giv[a] = 0;
    const int d = random_digit(e, r.giv, b);
    if (d) {
      r.giv[b] = static_cast<uint8_t>(d);
      if (maker_unique(e, r.giv)) {
        changed = true;
        continue;
      }
      r.giv[b] = 0;
    }
    r.giv[a] = va;
  }
  return changed;
}

// Symmetric mode: remove a clue pair (or the centre clue) while above the
// target, then move clue pairs to open pairs. Every step keeps the givens
// symmetric under the 180-degree rotation.
bool mutate_symmetric(Run& r) {
  Engine& e = r.e;
  bool changed = false;
  if (r.nclues > r.target) {
    for (int t = 0; t < 5 && !changed; ++t) {
      const int a = random_cell(e, r.giv, true, 5);
      if (a < 0) break;
      const int m = mirrorxy(a);
      if (!r.giv[m]) {
        note(e, "error2");
        continue;
      }
      const uint8_t va = r.giv[a], vm = r.giv[m];
      r.giv[a] = r.giv[m] = 0;
      if (maker_unique(e, r.giv)) {
        r.nclues -= a == kCentre ? 1 : 2;
        changed = true;
      } else {
        r.giv[a] = va;
        r.giv[m] = vm;
      }
    }
  }
  if (r.nclues > 43) return changed;
  for (int s = 0; s < 6 && !e.bt.bt_stopped; ++s) {
    const int a = random_cell(e, r.giv, true, 3);
    const int b = random_cell(e, r.giv, false, 3);
    if (a < 0 || b < 0) continue;
    const int ma = mirrorxy(a), mb = mirrorxy(b);
    if (!r.giv[ma]) {
      note(e, "error2");
      continue;
    }
    if (r.giv[mb]) {
      note(e, "error3");
      continue;
    }
    // The centre pairs only with itself: a move would change the count.
    if ((a == kCentre) != (b == kCentre)) continue;
    const uint8_t va = r.giv[a], vma = r.giv[ma];
    r.giv[a] = r.giv[ma] = 0;
    const int d = random_digit(e, r.giv, b);
    if (d) {
      r.giv[b] = static_cast<uint8_t>(d);
      const int dm = b == kCentre ? d : random_digit(e, r.giv, mb);
      if (dm) {
        r.giv[mb] = static_cast<uint8_t>(dm);
        if (maker_unique(e, r.giv)) {
          changed = true;
          continue;
        }
      }
      r.giv[b] = r.giv[mb] = 0;
    }
    r.giv[a] = va;
    r.giv[ma] = vma;
  }
  return changed;
}

// The master solver's rating of the puzzle in the cube, whose solution is in SOL.
double rate_givens(Engine& e) {
  char puzzle[82], sol[82];
  uint8_t giv[81];
  maker_givens(e, giv);
  for (int i = 0; i < 81; ++i) {
    puzzle[i] = giv[i] ? static_cast<char>('0' + giv[i]) : '.';
    sol[i] = static_cast<char>('0' + e.cube.SOL[i]);
  }
  puzzle[81] = sol[81] = 0;
  return tr_rate_puzzle(e, puzzle, e.cube.have_solution ? sol : nullptr);
}

// The solution of unique givens into SOL.
void set_solution(Engine& e, const uint8_t* giv) {
  if (maker_unique(e, giv)) {
    std::memcpy(e.cube.SOL, e.bt.BS2[0], 81);
    e.cube.have_solution = 1;
  }
}

// Rates the puzzle in the cube; the cube and SOL come back as they were.
double rate_cube(Engine& e) {
  MakerState& m = e.maker;
  uint8_t cube[729], sol[81];
  std::memcpy(cube, e.cube.G99, sizeof cube);
  std::memcpy(sol, e.cube.SOL, sizeof sol);
  const int had = e.cube.have_solution;
  e.cube.have_solution = 1;
  const uint16_t disp = dfs_u16(e, DFS_DISPLAY);
  dfs_set_u16(e, DFS_DISPLAY, disp & ~DISP_VISUALIZER);
    const double rating = m.rate ? m.rate(e) : rate_givens(e);
  dfs_set_u16(e, DFS_DISPLAY, disp);
  std::memcpy(e.cube.G99, cube, sizeof cube);
  std::memcpy(e.cube.SOL, sol, sizeof sol);
  e.cube.have_solution = had;
  ++m.rated;
  return rating;
}

void count_cube(Engine& e) {
  MakerState& m = e.maker;
  m.g_gamecans = m.g_nasa = 0;
  for (uint8_t b : e.cube.G99) {
    if ((b & CUBE_STATE) == CUBE_TRUE)
      ++m.g_nasa;
    else if (b & CUBE_LIVE)
      ++m.g_gamecans;
  }
}

void publish(Engine& e) {
  MakerState& m = e.maker;
  e.loop.g_loops = m.g_gameloop;
  e.loop.g_gridno = m.g_gamegrid;
  e.loop.g_difficulty = m.g_gamehard < 0 ? 0 : m.g_gamehard;
  if (m.stats) m.stats(e);
}

}  // namespace

double maker_run(Engine& e, int32_t playmode) {
  MakerState& m = e.maker;
  const int level = playmode & PLAY_LEVEL;
  const bool sym = playmode & PLAY_SYMMETRIC;
  const bool minimal = (playmode & PLAY_MINIMAL) && !sym;
  Run r{e, sym, sym ? MAKER_TARGET_SYM : MAKER_TARGET, {}, 81};
  uint8_t best[81] = {};
  m.g_gameloop = m.g_gamegrid = m.restarts = 0;
  m.rated = 0;
  m.g_hard = 0;
  stop_begin(e);
  bool done = false;
  while (!done) {
    // A fresh complete grid: the first best puzzle.
    while (!run_rabahola(e)) {
    }
    maker_givens(e, r.giv);
    r.nclues = 81;
    std::memcpy(best, r.giv, 81);
    std::memcpy(m.best, e.cube.G99, sizeof m.best);
    std::memset(m.gsave, 0, sizeof m.gsave);
    m.g_gamehard = -1;
    if (!maker_unique(e, r.giv) && !e.bt.bt_stopped) note(e, "backtrack>1");
    for (int i = 0;; ++i) {
      if (stop_requested(e)) {
        done = true;
        break;
      }
      if (m.max_loops > 0 && m.g_gameloop >= m.max_loops) {
        // Nothing rated yet: the puzzle reached so far beats the complete grid.
        if (m.g_gamehard < 0) std::memcpy(best, r.giv, 81);
        done = true;
        break;
      }
      ++m.g_gameloop;
      if (!m.batch) {
        if (m.g_gameloop % 30 == 0) publish(e);
        if (m.g_gameloop % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (m.g_gameloop % 80 == 0 && r.nclues <= 47 && m.show) {
          maker_load_givens(e, r.giv);
          m.show(e);
        }
      }
      bool ok = false;
      for (int t = 0; t < 5 && !ok && !e.bt.bt_stopped; ++t)
        ok = sym ? mutate_symmetric(r) : mutate_normal(r);
      if (e.bt.bt_stopped) {  // the givens are as the last finished test left them
        done = true;
        break;
      }
      if (!ok) continue;
      if (m.watch) m.watch(e, r.giv);
      r.nclues = count_clues(r.giv);
      if (!std::memcmp(r.giv, m.gsave, 81)) continue;
      if (!sym && ((i >= MAKER_RESTART_NEG && m.g_gamehard < 0) ||
                   (i >= MAKER_RESTART_ZERO && m.g_gamehard <= 0))) {
        ++m.restarts;
        break;
      }
      if (r.nclues > r.target + 1) continue;

      maker_load_givens(e, r.giv);
      if (minimal) {
        m.g_nasa = r.nclues;
        make_minimal(e);
        maker_givens(e, r.giv);
        r.nclues = count_clues(r.giv);
      }
      count_cube(e);
      double rating = 0;
      if (r.nclues <= 50) {
        set_solution(e, r.giv);
        rating = rate_cube(e);
      }
      m.g_hard = rating;
      if (stop_requested(e)) {  // a rating cut short says nothing
        done = true;
        break;
      }
      if ((level >= 5 || rating <= level) && rating >= m.g_gamehard) {
        std::memcpy(best, r.giv, 81);
        std::memcpy(m.best, e.cube.G99, sizeof m.best);
        std::memcpy(m.gsave, r.giv, 81);
        m.g_gamehard = rating;
        ++m.g_gamegrid;
        if (!m.batch) {
          publish(e);
          if (r.nclues <= 47 && m.show) m.show(e);
        }
        if (rating >= level) {
          done = true;
          break;
        }
      } else if (rating < 0.335 * m.g_gamehard) {
        std::memcpy(r.giv, best, 81);
        r.nclues = count_clues(r.giv);
      }
    }
  }
  // The best puzzle into the cube, with its solution. The operation is over:
  // the searches below run to their end.
  const bool was_stopped = e.bt.bt_stopped || stop_requested(e);
  e.loop.exitflag = 1;
  maker_load_givens(e, best);
  if (minimal && !was_stopped) {
    m.g_nasa = count_clues(best);
    make_minimal(e);
    maker_givens(e, best);
  }
  set_solution(e, best);
  count_cube(e);
  // The loop limit came before any rating: the best puzzle is rated now.
  if (m.g_gamehard < 0 && !was_stopped)
    m.g_gamehard = m.g_hard = m.g_nasa <= 50 ? rate_cube(e) : 0;
  return m.g_gamehard;
}

}  // namespace kelvo
