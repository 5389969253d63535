// Entry points of the solver subsystem: the ribbon-search memory, the
// methods catalogue's cross reference, the master solve and the puzzle maker.
//
// The master solve runs on the engine thread with the settings record
// e.solv.set (solver/solver_settings.h); it stores found logic as paths of
// the edit buffer and records solution steps on the step stack
// (solver/solve_step.h).
#pragma once

#include <functional>

#include "solver/solve_step.h"

namespace kelvo {

struct Engine;

// Allocates the ribbon searches' memory (once per engine) and resets their counters.
void frate_malloc(Engine& e);
void load_cross_reference(Engine& e);

// Master solve kinds.
enum : int { TR_FIND = 0, TR_SOLVE = 1 };
// kind TR_FIND ("Find in Grid"): collects and ranks the logic of the current
// grid, stores up to 4999 paths and makes the best one current; returns the
// number of paths found. kind TR_SOLVE ("Solve Puzzle ..."): solves step by
// step from the current grid, recording every step; returns why the solve
// ended (one of the TR_ results below). Any other kind solves as TR_SOLVE.
int tr_master_solve(Engine& e, int kind);
enum : int {
  TR_SOLVED = 1,       // every cell assigned
  TR_NOPATH = 0,       // a step found no logic
  TR_STOPPED = -1,     // a stop request
  TR_FAILED = -2,      // the grid contradicts itself ("Fail at Singles")
  TR_NOSOLUTION = -3,  // the puzzle has no solution to aim at
  TR_TOOMANY = -4,     // more open candidates than the searches take
  TR_STEPLIMIT = -5,   // 255 steps made, the grid not solved
};
// The end of a solve as kelvo-cli and the solver window name it: "solved",
// "no path", "stopped", "contradiction", "no unique solution", "too many
// candidates", "step limit".
const char* solve_end_text(int result);
// Why the last solve of this engine ended (its tr_master_solve result), for
// front ends that start the solve through the engine loop; TR_NOPATH before any.
int last_solve_end(const Engine& e);

// Called on the engine thread as each solution step is recorded, with its
// step record and, for a singles or logic step, its summary (nullptr for the
// marker steps: the start, "No Path...", "Exit...", "Solution"). The record
// and summary are valid only during the call. An empty hook: none.
using StepHook = std::function<void(const SolverStep& step, const StepSummary* summary)>;
void set_step_hook(Engine& e, StepHook hook);

// "Apply Path": records the current path as a step (fixall_ae) and empties
// the buffer; does nothing when there is no path with truths.
void fixall_ae(Engine& e);

// The puzzle maker.
void make_new_game(Engine& e);

}  // namespace kelvo
