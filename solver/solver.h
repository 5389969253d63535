// Entry points of the solver subsystem: the ribbon-search memory, the
// methods catalogue's cross reference, the master solve and the puzzle maker.
//
// The master solve runs on the engine thread with the settings record
// e.solv.set (solver/solver_settings.h); it stores found logic as paths of
// the edit buffer and records solution steps on the step stack
// (solver/solve_step.h).
#pragma once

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
// step from the current grid, recording every step; returns the result of
// the last search (TR_SOLVED, TR_NOPATH, TR_STOPPED or TR_FAILED). Any other
// kind solves as TR_SOLVE.
int tr_master_solve(Engine& e, int kind);
enum : int { TR_SOLVED = 1, TR_NOPATH = 0, TR_STOPPED = -1, TR_FAILED = -2 };

// "Apply Path": records the current path as a step (fixall_ae) and empties
// the buffer; does nothing when there is no path with truths.
void fixall_ae(Engine& e);

// The puzzle maker.
void make_new_game(Engine& e);

}  // namespace kelvo
