// The vocabulary the GUI and the engine share: the bits of the command words
// o_command and p_command (LoopState, control/loop.h) and the codes KELVO
// returns to kelv_main. Which menu item posts a bit, what the engine turns it
// into and which procedure it reaches is control/command_table.h.
//
// Every layer reaches these names through control/engine.h, like the words.
#pragma once

#include <cstdint>

namespace kelvo {

// o_command: analysis, paste and editor commands. A paste or editor bit is
// consumed by the translation; the analysis bits stay set for the next pass.
enum : int32_t {
  O_PASTE_NICE = 0x1,             // read a nice-loop chain
  O_BACKTRACK = 0x2,              // solve by backtracking
  O_SOLVE_PUZZLE = 0x4,           // the next pass solves the whole puzzle
  O_COVER_GROUPS = 0x8,           // find the cover groups of the current path
  O_SKIP_SINGLES = 0x10,          // the next pass leaves the singles alone
  O_PASTE_SETS = 0x20,            // read a truth/link set list
  O_PASTE_RIBBON = 0x40,          // read ribbon/permutation notation
  O_PASTE_NRCT = 0x80,            // read a chain in NRCT notation
  O_EDIT_GIVENS = 0x100,          // enter the given editor on the current puzzle
  O_EDIT_NEW = 0x200,             // clear the grid and enter the candidate editor
  O_EDIT_SAVE = 0x400,            // editor: keep the edit and leave
  O_EDIT_ABORT = 0x800,           // editor: forget the edit and leave
  O_ANALYSE = 0x1000,             // the next pass re-inserts and analyses the path
  O_EUREKA_PASTE_CLEAN = 0x4000,  // read Eureka notation, tidied
  O_EUREKA_PASTE = 0x8000,        // read Eureka notation as it is
  O_EUREKA_ADD_CLEAN = 0x10000,   // add Eureka notation, tidied
  O_EUREKA_ADD = 0x20000,         // add Eureka notation as it is
  O_SOLVER_RUN = 0x40000,         // the next pass runs the solver's third kind
  O_ASSUME = 0x80000,             // start toggling assumptions by hand
  O_PASTE_GRID = 0x100000,        // read a puzzle or pencil-mark grid
  O_EDIT_ADD_ALL = 0x1000000,     // editor: add every candidate and leave
  O_TRUTHS_TO_LINKS = 0x2000000,  // convert the truths to links
  O_BACKTRACK_SAVE = 0x4000000,   // backtrack and keep every solution as a path
  O_FIND_IN_GRID = 0x8000000,     // the next pass finds logic in the grid
  O_PERMUTATIONS = 0x40000000,    // the next pass lists the path's permutations
};

// p_command: edits, undo and edit-buffer commands; always consumed.
enum : int32_t {
  P_APPLIED = 0x1,            // the visible logic was applied: a new pass
  P_NEW_GAME = 0x2,           // make a new puzzle
  P_UNDO = 0x20,              // undo the last change
  P_CLEAR_HIGHLIGHTS = 0x40,  // clear the cell highlights
  P_MAKER_LOOP = 0x80,        // loop puzzle maker and solver
  P_SINGLES_ONCE = 0x100,     // solve all singles once
  P_REDO = 0x200,             // redo the last undone change
  P_CLEAR_CMARKS = 0x400,     // clear the candidate marks
  P_SEND_PATH = 0x800,        // send the current path and cover to the buffer
  P_TRUTH_MODE = 0x1000,      // switch the editing mode to truths
  P_SEND_COVER = 0x2000,      // as P_SEND_PATH
  P_REMOVE_LINKS = 0x4000,    // remove the links the logic does not need
  P_FIND_SETS = 0x8000,       // find the base/cover sets
  P_FIND_ELIMS = 0x40000,     // find all eliminations
  P_CLEAR_BUFFER = 0x80000,   // clear the logic buffer
  P_CLEAR_PENCIL = 0x200000,  // clear the user marks chosen by g_tmpvar
  P_RESTORE = 0x400000,       // restore the original puzzle
};

// g_tmpvar for P_CLEAR_PENCIL: which user marks go.
enum : int32_t { MARK_RED = 0x04, MARK_BLUE = 0x08, MARK_ALL = MARK_RED | MARK_BLUE };

// Codes KELVO returns to kelv_main. Every code not listed, 0 included, starts
// a new analysis pass.
enum LoopCode : int {
  CODE_NONE = 0,
  CODE_ASSUME = 6,          // an assumption candidate was selected
  CODE_PASS = 27,           // a new pass that reads the analysis bits left in o_command
  CODE_CAND_EDITOR = 69,    // prob_entry(1)
  CODE_GIVEN_EDITOR = 101,  // prob_entry(0)
  CODE_QUIT = 113,          // end the program
  CODE_SKIP_SINGLES = 1000, // a new pass without automatic singles
  CODE_NEW_GAME = 1001,
  CODE_AGAIN = 1005,        // wait again without a pass
  CODE_EXIT = 1006,         // end the program
  CODE_RELOAD = 1007,       // load the case again
  CODE_REDRAW = 1008,       // a plain new pass
  CODE_PASTE_GRID = 1009,
  CODE_SINGLES_ONCE = 1010,
  CODE_PASTE_NRCT = 1013,
  CODE_PASTE_SETS = 1014,
  CODE_PASTE_NICE = 1016,
  CODE_EUREKA_PASTE_CLEAN = 1017,
  CODE_EUREKA_PASTE = 1018,
  CODE_EUREKA_ADD_CLEAN = 1019,
  CODE_EUREKA_ADD = 1020,
  CODE_PASTE_RIBBON = 1021,
  CODE_MAKER_LOOP = 1022,   // make and solve puzzles until stopped
};

// Cover-group view answers (LoopState::coverret, do_coverret).
enum : int32_t { COVER_THIS = 2048, COVER_LEAVE = 4096, COVER_ALL = 8192 };

}  // namespace kelvo
