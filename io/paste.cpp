// Puzzle, grid, template and layer readers for the paste buffer (see paste.h).
//
// Each reader first parses its text into a scratch cube; only a complete,
// valid read is written into the engine. Multi-part pastes keep a snapshot of
// everything they may change and put it back when a later part fails.
#include "io/paste.h"

#include <cctype>
#include <cstring>

#include "model/bits.h"
#include "model/edit.h"
#include "control/engine.h"
#include "model/singles.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "io/paste_lines.h"
#include "io/paste_parse.h"

namespace kelvo {

namespace {


// Everything a paste may change before it is complete.
struct Snapshot {
  uint8_t G99[NCAND];
  uint8_t SOL[81];
  uint8_t hlflag[81];
  int have_solution;
  int32_t puzzleo[9];
  uint32_t a_options, g_dispmode;

  explicit Snapshot(const Engine& e) {
    std::memcpy(G99, e.cube.G99, sizeof G99);
    std::memcpy(SOL, e.cube.SOL, sizeof SOL);
    std::memcpy(hlflag, e.cube.hlflag, sizeof hlflag);
    have_solution = e.cube.have_solution;
    std::memcpy(puzzleo, e.cs.puzzleo, sizeof puzzleo);
    a_options = e.cs.a_options;
    g_dispmode = e.cs.g_dispmode;
  }
  void restore(Engine& e) const {
    std::memcpy(e.cube.G99, G99, sizeof G99);
    std::memcpy(e.cube.SOL, SOL, sizeof SOL);
    std::memcpy(e.cube.hlflag, hlflag, sizeof hlflag);
    e.cube.have_solution = have_solution;
    std::memcpy(e.cs.puzzleo, puzzleo, sizeof puzzleo);
    e.cs.a_options = a_options;
    e.cs.g_dispmode = g_dispmode;
  }
};

void reset_analysis(Engine& e) {
  e.cs.a_options &= ~(OPT_CANDS | OPT_COVER | OPT_AUTO);
  e.cs.a_options |= OPT_TRUTHS;
  e.cs.g_dispmode &= ~DM_HIDE_VALUES;
}

// A new puzzle starts with one empty path, no errors, one undo step.
void finish_load(Engine& e, bool analysis) {
  if (analysis) reset_analysis(e);
  clear_highlights(e);  // nothing drawn over the old grid stays
  gr_startup(e);
  new_path(e, 1);
  e.cs.g_pathno = 0;
  std::memset(e.cs._buset, 0, sizeof e.cs._buset);
  std::memset(e.cs._buseto, 0, sizeof e.cs._buseto);
  clear_errors(e);
  ud_push(e);
  clear_game_state(e);
}

// Loads a checked puzzle cube and evaluates it; false (state restored) without a solution.
bool load_game(Engine& e, const uint8_t* cube, int orig) {
  Snapshot snap(e);
  std::memcpy(e.cube.G99, cube, NCAND);
  int givens = 0;
  for (int n = 0; n < NCAND; n++) givens += cube[n] == CUBE_TRUE;
  auto_solve_quiet(e, 3);
  // A grid of 14 givens or fewer is not evaluated: no count is known, which
  // is not the same as no solution (a puzzle line kelvo-cli reads may be one).
  if (e.cube.have_solution == 0 && givens > 14) {
    sim_log(e, "No solution.\n", LOG_ENGINE | LOG_ERROR);
    snap.restore(e);
    return false;
  }
  if (orig && e.cube.have_solution == 1) save_puzzleo(e);
  // Solved silently for singles: the givens' peers lose their candidates, so the
  // pasted puzzle shows its real pencil marks.
  fix_ones_3d(e);
  return true;
}

int game(Engine& e, const std::string& text, int orig, bool commit) {
  uint8_t cube[NCAND];
  if (!paste::parse_game(text, cube)) {
    sim_log(e, "Bad Puzzle\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  if (!load_game(e, cube, orig)) return 0;
  if (commit) finish_load(e, true);
  return 1;
}

// Writes a layer the text side has read.
void load_layer(Engine& e, const uint8_t* cube, bool commit) {
  std::memcpy(e.cube.G99, cube, NCAND);
  reset_analysis(e);
  clear_errors(e);
  if (commit) finish_load(e, true);
  sim_log(e, "Layer Loaded\n", LOG_ENGINE | LOG_SUCCESS);
}

int layer(Engine& e, const std::string& text, bool commit) {
  uint8_t cube[NCAND];
  if (const char* bad = paste::read_layer(text, cube)) {
    sim_log(e, bad, LOG_ENGINE | LOG_ERROR);
    if (!std::strcmp(bad, "No grid\n")) sim_log(e, "Improper Layer\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  load_layer(e, cube, commit);
  return 1;
}

int grid(Engine& e, const std::string& text, int orig, int is_layer, bool commit) {
  uint8_t cube[NCAND];
  paste::GridKind kind;
  const char* bad = paste::read_grid(text, is_layer, cube, kind);
  if (kind == paste::GridKind::Template) sim_log(e, "Temlate Read\n", LOG_ENGINE | LOG_PLAIN);
  if (bad) {
    sim_log(e, bad, LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  if (kind == paste::GridKind::Layer) {
    load_layer(e, cube, commit);
    return 1;
  }
  std::memcpy(e.cube.G99, cube, NCAND);
  if (kind == paste::GridKind::Template) {
    if (commit) finish_load(e, false);
    sim_log(e, "Template Loaded\n", LOG_ENGINE | LOG_SUCCESS);
    return 1;
  }
  auto_solve_quiet(e, 2);
  if (orig && e.cube.have_solution == 1) save_puzzleo(e);
  if (commit) finish_load(e, false);
  return 1;
}

}  // namespace

int ascii_game(Engine& e, const std::string& text, int orig) { return game(e, text, orig, true); }

int ascii_grid(Engine& e, const std::string& text, int orig, int is_layer) {
  return grid(e, text, orig, is_layer, true);
}

int ascii_layer(Engine& e, const std::string& text) { return layer(e, text, true); }

namespace {

void paste_multiple(Engine& e, const paste::Plan& plan) {
  if (plan.npuzzle == 0 && !plan.have_grid) {
    sim_log(e, "Puzzle not recognized\n", LOG_ENGINE | LOG_NOTE);
    return;
  }
  std::string line = "Input ";
  if (plan.npuzzle == 1) line += "1 puzzle ";
  if (plan.npuzzle == 2) line += "2 puzzles ";
  if (plan.have_grid) line += ", 1 grid";
  line += "\n";
  sim_log(e, line.c_str(), LOG_ENGINE | LOG_SUCCESS);

  const Snapshot snap(e);
  bool ok = true;
  int original = 0;  // index of the puzzle whose givens stay givens under a grid
  if (plan.npuzzle == 1) {
    ok = game(e, plan.puzzle[0], 1, false);
  } else if (plan.npuzzle == 2) {
    const int a = plan.mask[0] <= plan.mask[1] ? 0 : 1, b = 1 - a;
    ok = game(e, plan.puzzle[a], 1, false) && game(e, plan.puzzle[b], 0, false);
    original = a;
    if (!ok) {
      snap.restore(e);
      ok = game(e, plan.puzzle[b], 1, false) && game(e, plan.puzzle[a], 0, false);
      original = b;
    }
  }
  bool was_layer = false;
  if (ok && plan.have_grid) {
    if (plan.npuzzle) {
      uint8_t givens[NCAND];
      paste::parse_game(plan.puzzle[original], givens);
      ok = grid(e, plan.grid, 0, plan.grid_is_layer, false);
      // A digit the grid placed where the puzzle has no given is still to be found.
      if (ok)
        for (int n = 0; n < NCAND; n++) {
          if (!paste::cell_given(givens, n / 9) && (e.cube.G99[n] & CUBE_STATE) == CUBE_TRUE)
            e.cube.G99[n] = static_cast<uint8_t>((e.cube.G99[n] & ~CUBE_STATE) | CUBE_LIVE);
        }
    } else {
      ok = grid(e, plan.grid, 1, plan.grid_is_layer, false);
    }
    was_layer = plan.grid_is_layer;
  }
  if (!ok) {
    snap.restore(e);
    return;
  }
  finish_load(e, plan.npuzzle > 0 || was_layer);
  // A pasted puzzle lives only in the buffer until it is saved.
  e.files.case_number = -1;
}

}  // namespace

void ascii_multiple(Engine& e) { paste_multiple(e, paste::plan_parts(e.paste.pastebuf.c_str())); }

void ascii_multiple_lines(Engine& e) {
  paste_multiple(e, paste::plan_parts(e.paste.pastebuf.c_str(), true));
}

}  // namespace kelvo
