// The puzzle maker: a random complete grid, then clues removed, added and
// swapped at random while the puzzle keeps exactly one solution; each new
// puzzle is rated and the hardest one that does not overshoot the chosen
// level is kept, until the level is reached or the user stops.
//
// Everything runs on the calling thread over one Engine; several engines can
// make puzzles side by side (kelvo-cli make --threads). The random generator
// lives in the engine, so a seed fixes the whole run.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

// The level of g_playmode (model/defaults_record.h) that never stops by itself.
constexpr int PLAY_HARDER = 20;  // "Make Harder and Harder"

// Loops without an improvement after which a fresh grid is started, and the
// clue counts the mutations steer towards.
constexpr int MAKER_RESTART_NEG = 800;   // best rating still negative
constexpr int MAKER_RESTART_ZERO = 1600; // best rating still not positive
constexpr int MAKER_TARGET_SYM = 26;
constexpr int MAKER_TARGET = 22;

struct MakerState {
  uint64_t _next_ = 0;  // generator state
  uint64_t start_seed = 0;  // the generator's seed at each start; 0: the clock
  // Progress, shown in the statistics lines of type 2.
  int g_gameloop = 0;  // loops of the current run
  int g_gamegrid = 0;  // improvements found
  int g_gamecans = 0;  // live candidates of the current grid
  int g_nasa = 0;      // clues of the current grid
  double g_gamehard = -1;  // best rating so far
  double g_hard = 0;       // last rating
  int restarts = 0;        // fresh grids after the first
  int64_t rated = 0;       // puzzles rated
  uint8_t best[729] = {};  // cube of the best puzzle so far
  uint8_t gsave[81] = {};  // givens of the last accepted puzzle
  bool running = false;    // the maker runs (the tool button shows "Accept")
  bool batch = false;      // a batch run: no statistics, no frames
  // A positive value ends the run after that many loops with the best puzzle
  // (a level the maker cannot reach still gives a puzzle).
  int64_t max_loops = 0;
  // The rating of the puzzle in the cube (-1: unrated); nullptr: tr_rate_puzzle.
  double (*rate)(Engine& e) = nullptr;
  // Supplied by the engine loop: refresh the statistics lines, show the grid.
  void (*stats)(Engine& e) = nullptr;
  void (*show)(Engine& e) = nullptr;
  // Test hook: called with the givens after every accepted mutation.
  void (*watch)(Engine& e, const uint8_t* givens) = nullptr;
};

// The random generator: iseed sets the state; each draw steps it
// (state * 0x5851f42d4c957f2d + 1) and returns (state >> 21, as 32 bits) mod n.
void iseed(Engine& e, uint64_t value);
uint32_t irand(Engine& e, uint32_t n);

// Fills box 0..8 of SUD with a random permutation of 1..9.
void fillbox(Engine& e, int box);
// A random complete grid in SUD and the cube; 0 when the attempt got stuck.
int run_rabahola(Engine& e);

// The givens of the cube (0 for an open cell), and a cube made from givens:
// open cells hold the digits their peers leave.
void maker_givens(const Engine& e, uint8_t* givens);
void maker_load_givens(Engine& e, const uint8_t* givens);
// 1 when the givens have exactly one solution (the 2D backtracker); 0 when
// they have none or more, or the search was stopped.
int maker_unique(Engine& e, const uint8_t* givens);
// Removes every clue of the cube that can go, in random order, keeping one
// solution; returns the number removed.
int make_minimal(Engine& e);

// The whole maker over g_playmode; the generator must be seeded. Leaves the
// best puzzle in the cube and SOL and returns its rating.
double maker_run(Engine& e, int32_t playmode);
// The engine command: prepares the view, seeds from the clock, runs the maker
// and evaluates the result.
void make_new_game(Engine& e);
// "Loop Puzzle Maker and Solver": makes a puzzle (at most MAKER_LOOP_LOOPS
// maker loops each), solves it with the master solver, logs both, and goes on
// until stopped; the last puzzle stays as the game.
constexpr int MAKER_LOOP_LOOPS = 3000;
void maker_solver_loop(Engine& e);

}  // namespace kelvo
