// The backtracking solver: counts the solutions of a grid up to a limit,
// keeps them in BS2, and answers the uniqueness questions of the evaluation
// and the puzzle maker.
//
// The search propagates naked singles, then hidden singles by row, column
// and box, to a fixpoint, then branches on the empty cell with the fewest
// digits (first in row-major order on ties), digits increasing. All of its
// state is fixed-size and lives in BtState; a search allocates nothing.
//
// A search started while an operation runs (exitflag 0) polls the stop
// request every BT_POLL nodes and ends at once when it is raised: bt_stopped
// is then set and the count is incomplete, so it is no answer about the grid.
// A search started while the engine is idle (the evaluation of a loaded or
// pasted grid) always runs to its end, unless the engine thread is ending.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;
class StopPoll;

// Deepest branching level. Every level places at least one digit, so a search
// never goes deeper than the grid's empty cells; sparse grids need more than
// 39 levels (the empty grid about 45), and cutting them off there turns a
// 51-node search into a hundred-million-node one.
constexpr int BT_MAXLEVEL = 81;
constexpr int BT_MAXSOL = 99;  // distinct solutions kept in BS2
constexpr int BT_FOUND = 0x10000000;
constexpr int BT_FAILED = 0x20000000;
constexpr int BT_POLL = 1024;  // nodes between two polls of the stop request

// One search level. Besides the cell masks (Xa) and values (Xv), each digit
// keeps the set of empty cells where it is still possible and its number of
// such cells per house; the views are kept in step, so that clearing a digit
// from a cell's peers is an AND-NOT and the hidden singles of a house are the
// lanes of its count row equal to one. A child level starts as a copy of its
// parent (848 bytes), so nothing is restored on the way back.
struct alignas(16) BtNode {
  uint8_t cnt[27][16];  // per house (rows, columns, boxes) and digit; lanes 9..15 stay 0
  uint64_t pos[9][2];   // per digit, the cells where it is possible, as two words (bit
                        // order: see bits.cpp). Only the bits of open cells count:
                        // a filled cell keeps its stale bits
  uint64_t open[2];     // the empty cells
  uint16_t Xa[81];
  uint8_t Xv[81];
};

struct BtState {
  uint8_t Xv[81] = {};   // cell value 1..9, 0 empty (row-major)
  uint16_t Xa[81] = {};  // bit d: digit d+1 still possible in an empty cell; 0 for a filled cell
  uint8_t sst[81] = {};  // cells used as branching points on the current path
  // The state of each search depth (its Xa/Xv after propagation, and the
  // working copy of the deepest). Every branching fills a cell, so a path has
  // at most 81 of them below its root.
  BtNode nodes[BT_MAXLEVEL + 1] = {};
  uint8_t BS2[BT_MAXSOL + 1][81] = {};  // found solutions; the last slot is scratch
  int nsolut = 0;
  int bt_maxlev = 0;
  int bt_loop = 0;       // calls of bt_solve since bt_clear
  uint8_t BTv[81] = {};  // givens under test by the minimality check
  int _xcd[81] = {};     // per cell: run in which that clue was last found redundant
  int icode = 1;         // run counter of the minimality check
  // Game statistics of the last evaluation: live candidates and true candidates.
  int g_gamecans = 0;
  int g_nasa = 0;
  // The stop poll of the running search (none outside backtrack and backtrack2d).
  StopPoll* stop = nullptr;
  int poll_left = BT_POLL;
  bool bt_stopped = false;  // the last search ended at a stop request
};

void bt_clear(Engine& e);
// Fills Xv/Xa from a cube; returns false when a cell holds two true candidates.
bool g99_to_Xva(Engine& e, const uint8_t* cube);
int bt_solve(Engine& e, int level, int limit, int verbose);
// Counts the solutions of G99 up to limit (at most BT_MAXSOL); returns nsolut
// (incomplete when bt_stopped is set).
int backtrack(Engine& e, int limit);
// Counts the solutions of the givens in BTv up to 2 (incomplete when bt_stopped is set).
int backtrack2d(Engine& e);
// For a unique puzzle in BTv: true when no given can go without losing
// uniqueness. Marks a redundant clue in _xcd and advances the run counter.
bool bt_minimal(Engine& e);

// Grid evaluation (model/evaluate.cpp).
void auto_solve(Engine& e, int limit, int save);
void auto_solve_quiet(Engine& e, int kind);
void get_bt_solution(Engine& e, const char* title, int count, int limit);

}  // namespace kelvo
