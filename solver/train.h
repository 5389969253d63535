// The master solve's and ribbon searches' shared state (TrainState, in
// e.solv.tr) and the procedures the solver's files share.
//
//   solver/train_grid.cpp      the search grid: tr_g99_to_Xva, xa_to_g99,
//                              load_train, tr_singles, tr_clear_can
//   solver/train_truths.cpp    the truth lists: tr_compile, box/line identity
//   solver/ribbon_perm.cpp     fast_ribbon_perm, the full ribbon search
//   solver/ribbon_step.cpp     fast_ribbon_step and fast_ribbon_rank
//   solver/train_save.cpp      save, train_save, score_path, the descriptions
//   solver/train_schedule.cpp  algorithm, run_algorithm, run_solver
//   solver/train_steps.cpp     fixall_tr, fixall_ae, the step records, the score
//   solver/solver.cpp          tr_master_solve: set-up, find and solve
//   solver/rating.cpp          tr_rate_puzzle, get_score
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/perm.h"
#include "solver/ribbon_perm.h"
#include "solver/search_pool.h"
#include "solver/solve_step.h"
#include "solver/solver_settings.h"

namespace kelvo {

struct Engine;

constexpr int TR_MAXQ = 64;             // truth levels a search keeps
constexpr int TR_POOL = 89998;          // truth list pool entries
constexpr int TR_MAXPERM = 8388608;     // stored partial permutations / report ring
constexpr int TR_MAXSTEP = 255;         // solution steps
constexpr int TR_DESCR = 100;           // paths that keep their descriptions
constexpr int TR_NOSET = -1;

// Solver bits of a stored path.
enum : uint32_t { TB_ONLYTARGET = 0x2000, TB_SMALL = 0x4000, TB_BIG = 0x1000 };

// The search parameters (the globals the searches read).
struct TrParams {
  int t_prob = 126, t_bars = 0, t_fish = 0;
  int t_bars_user = 0;  // the manual schedule's own exclusions, or-ed into every phase
  int MAX_CAN = 2, RLL_CAN = 1, p_minim = 3, p_limit = 4;
  int AVERAGE = 0, ADAPTER = 1, USEGOLD = 0, USE_RED = 0, USE_POT = 0;
  int NEW_OLD = 0, OVERLAP = 0, BOXLINE = 0, REVERSE = 0, NO_SING = 0, NO_BLIS = 0;
  int t_flag = 0;
  int SOLVER = 3;  // search kind: 1 rank, 2 step, 3 perm
  int t_rule = 32;
  int ruz_get = 10;
  int lower_lim = 1, upper_lim = 35;
  int m_select = 0;
  int get_r0 = 0;
  int t_report = 0;
  int DUMP = 0;
  int H_FISH = 0, WRINGS = 0, FINDALS = 0, FIND_R0 = 0, H_HARD = 0;
};

struct TrainState {
  TrainState();

  // ---- search grid ----
  uint16_t Ta[81] = {};  // candidate mask per cell (bit d: digit d+1)
  uint8_t Tv[81] = {};   // placed digit, 0 open
  uint8_t g99[729] = {}; // per-candidate copy of the cube's state
  int t_assign = 0;      // assigned cells, 81 solved
  int t_single = 0;      // a house was left with one candidate
  uint8_t sol[81] = {};  // the solution digits (1..9)

  // ---- open candidates (load_train) ----
  int q_inode = 0;
  bool overflow = false;  // more than 320 open candidates: no search this step
  int16_t r_id[MAXCANS] = {};
  int16_t p_id[729] = {};
  int16_t csets[MAXCANS][4] = {};
  Mask320 QSET[324] = {};
  uint8_t setnc[324] = {};
  Mask320 PEER[MAXCANS] = {};
  Mask320 TARGETS = {};  // open candidates the solution shows false (and marked, with m_select)
  uint32_t grid_stamp = 0;  // bumped by every load_train

  // ---- truth lists (tr_compile) ----
  std::vector<int16_t> pbase;
  uint64_t allowed[6] = {};  // bit per set id: a set the lists may hold (count, family, box/line)
  uint64_t pvbits[MAXCANS][6] = {};  // each truth list as a bit per set id
  bool pool_full = false;    // the pool ran out: later candidates' lists are cut short
  int pPV[MAXCANS] = {}, nPV[MAXCANS] = {};
  uint8_t bli_box[81] = {};
  uint32_t compiled_stamp = 0;  // grid stamp the lists belong to
  uint64_t compiled_key = ~0ull; // parameters they were built for

  // ---- parameters ----
  TrParams P;
  SolverSettings S;   // the window's settings at the start of the run
  int nrctz_flag = 0;
  int t_fig = 0;      // 1 in "Find in Grid": descriptions are stored
  int collect = 0;
  int t_step = 0;
  int target = -1;    // candidate index of the current target

  // Work one full search of a truth count may spend (tests lower it).
  int64_t perm_budget = PERM_WORK_BUDGET;

  // ---- search memory (allocated once, grown on demand) ----
  PermScratch perm;
  bool have_memory = false;
  // Worker threads of the full search and their memory (made on first use).
  std::unique_ptr<SearchPool> pool;
  std::vector<std::unique_ptr<PermScratch>> pool_scratch;
  // What the full search met per target, for the grid and parameters in hand.
  std::vector<std::unique_ptr<PermRecords>> perm_records;

  // ---- results of the last find ----
  int qsets[TR_MAXQ + 1] = {};
  int nQ = 0;
  Mask320 KILL = {}, LIVE = {};
  int16_t killlist[MAXKILL] = {};
  int g_kill = 0;
  int16_t livelist[MAXLIVE] = {};
  int g_live = 0;
  int64_t p_perm = 0;
  int64_t tries = 0, maxmaxp = 0, maxmaxz = 0, maxsperm = 0;
  int64_t nodes = 0;  // search nodes over the whole run (the bench signature)

  // ---- paths found in this step or find ----
  int t_found = 0;
  int tot_path = 0;
  int dup_run = 0, rej_run = 0;  // duplicate and superset finds the run did not keep
  int uccc = 0;
  std::vector<int64_t> psperm;     // permutation count per path
  std::vector<int> ptarget;        // target candidate per path
  std::vector<std::vector<int16_t>> pskill;  // what the search itself proved false, per path
  std::vector<std::string> pfig;   // logic description (paths below TR_DESCR)
  std::vector<std::string> pdead;  // elimination text (paths below TR_DESCR)
  bool rate_only = false;          // rating: finds are counted, never stored
  int rate_found = 0;

  // ---- the stepped searches' cache: contradiction sizes per target ----
  std::vector<int16_t> step_size;  // per open candidate, 0 not computed
  uint32_t step_stamp = 0;
  uint64_t step_key = 0;

  // ---- step in progress ----
  std::vector<int> prc;       // the ranked list: path numbers, best first
  std::vector<StepSummary> summary;  // the last solve's steps
  int solve_end = 0;                 // the last solve's result (TR_ values)
  std::function<void(const SolverStep&, const StepSummary*)> on_step;  // set_step_hook
  int assign_recorded = 0;           // assigned cells at the last recorded step
  std::string fig_out;  // the description of the last saved logic
};

TrainState& train(Engine& e);

// ---- search grid (train_grid.cpp) ----
void start_train(Engine& e);
// Copies the cube into the search grid; false when a cell holds two true candidates.
bool tr_g99_to_Xva(Engine& e);
void xa_to_g99(Engine& e);
// The search grid of an 81-character puzzle line; false when its givens clash.
bool tr_load_puzzle(Engine& e, const char* puzzle);
void load_train(Engine& e, int mode);
int tr_singles(Engine& e);
void tr_clear_can(Engine& e, int n);
// Candidate index <-> open candidate.
inline int tr_open(const TrainState& T, int n) { return T.p_id[n]; }

// ---- truth lists (train_truths.cpp) ----
void tr_compile(Engine& e);

// ---- the searches ----
int fast_ribbon_perm(Engine& e, int t, int a, int limit);
// Stores a find of the full search (its truths and proof) through tr_save.
bool tr_store_find(Engine& e, const int* qsets, int a, const Mask320& kill, const Mask320& live,
                   int64_t p_perm, int t, uint32_t bits, int& limit);
// A full search for target t ended: its counters join the run's, its
// messages and report line are written.
void tr_merge_search(Engine& e, const PermScratch& S, int t, int a, int start_limit, int limit);
int fast_ribbon_step(Engine& e, int t, int a, int limit);
int fast_ribbon_rank(Engine& e, int t, int a, int limit);
// The smallest truth count fast_ribbon_step finds for any target (0 for none
// up to 30 truths) and the first target (open candidate) that has it.
int tr_step_min(Engine& e, int& cand);

// ---- storing (train_save.cpp) ----
// Formats the last find (qsets, KILL, LIVE) and stores it; 1 when the search must stop.
int tr_save(Engine& e, int t, uint32_t bits, int& limit);
int train_save(Engine& e, const uint16_t* truths, int nt, uint32_t flags, uint32_t bits);
int32_t score_path(Engine& e, int pathno);

// ---- schedule (train_schedule.cpp) ----
int algorithm(Engine& e, int collect);
int run_algorithm(Engine& e, int from, int to);
int run_solver(Engine& e, int t, int size, int limit);
// One truth count over every target in order, as the schedule and the ribbon
// modes loop: limit() is the limit for the next target, enough() ends the
// size after a target. `any` is set when a search found logic. The full
// search may run the targets on the search pool (search_threads > 1) with
// the same stored paths and results.
enum class TargetsEnd { all, enough, stopped };
struct TargetLoop {
  std::function<int()> limit;
  std::function<bool()> enough;
};
TargetsEnd run_targets(Engine& e, int a, const TargetLoop& loop, bool& any);
int paths_found(const Engine& e);
// The path a solution step applies: the only one, or the lowest score (the first on ties).
int tr_choose_path(Engine& e);

// ---- steps (train_steps.cpp) ----
// Records the current step; text nullptr: the current path's class name.
void fixall_tr(Engine& e, const char* text, uint32_t flags, int final);

}  // namespace kelvo
