// The chaotic logic search: finds elimination logic by growing sets of houses
// (each one a truth: exactly one of its live candidates is true) around a start
// set or a start candidate, enumerating the joint placements ("permutations")
// of their candidates generation by generation, then traces each find back
// into a short list of houses and stores it as a new path of the edit buffer.
//
//   logic/search_ring.cpp    the growth ring: perm_init, add_perm, mul_perm,
//                            next_permin / next_permint (the cost estimate)
//   logic/search_grow.cpp    solve_sets, solve_nodes (one growth each)
//   logic/search_xlp.cpp     the found-logic list: save_xlpath, have_xlpath,
//                            get_xlpath, choose_xlpath
//   logic/search_trace.cpp   pp_trace, pp_retrace, PB_solution, check_assign,
//                            tr_recheck, store_candidate
//   logic/search.cpp         find_permutations and one loop (solve_path)
//   logic/search_marks.cpp   make_marks, make_marks2 ("T Marks")
//   logic/search_solver.cpp  grid_solver: the heat map and its curve
//
// Settings (limits, switches, orders, range, targets) live in the case
// settings (e.cs.ck_values ...); the requested mode in e.loop.p_mscan.
//
// The growth keeps its own permutation ring (same store type as the analysis
// of the current path): the naming of a stored find analyses it in between,
// and that analysis starts its own store at slot 0.
#pragma once

#include <cstdint>
#include <vector>

#include "logic/perm.h"
#include "model/cube.h"

namespace kelvo {

struct Engine;

// ck_values bits.
enum : int32_t {
  CK_TIME1 = 1 << 0,      // "Time, ms." scan limit e_tlim1
  CK_LENGTH1 = 1 << 1,    // "Length, sets" scan limit e_slim1
  CK_SIZE1 = 1 << 2,      // "Logic Size, P" scan limit e_plim1
  CK_TIME2 = 1 << 3,      // retrace time limit e_tlim2
  CK_LENGTH2 = 1 << 4,    // retrace length limit e_slim2
  CK_SIZE2 = 1 << 5,      // "Logic size, kP" retrace limit e_plim2
  CK_ALLOW1 = 1 << 6,     // "Allow 1 cand."
  CK_ONLY1 = 1 << 7,      // its "Use only p" (e_find1)
  CK_ALLOWN = 1 << 8,     // "Allow N cand."
  CK_ONLYN = 1 << 9,      // its "Use only p" (e_findn)
  CK_NODUPS = 1 << 10,    // "No Duplicates"
  CK_ASSIGN = 1 << 11,    // "Find Assign"
  CK_NODES = 1 << 13,     // "Nodes"
  CK_RECHECK = 1 << 14,   // "Do Recheck"
  CK_TRUE = 1 << 15,      // "Solve True"
  CK_FALSE = 1 << 16,     // "Solve False"
  CK_ALLSETS = 1 << 17,   // "All Sets"
  CK_MARKS2X = 1 << 18,   // "Marks 2X"
  CK_BESTMIN = 1 << 19,   // "Best Minimum"
  CK_MATRIX = 1 << 20,    // "Matrix"
  CK_BESTLEN = 1 << 28,   // "Best Length"
  CK_BESTPERMS = 1 << 29, // "Best Perms"
  CK_BESTAVG = 1 << 30,   // "Best Average"
};

// s_mode bit 2.
constexpr int SM_MARKS = 4;
// r_mode values.
enum : int { RM_ALL = 0, RM_FIRST = 1, RM_AUTO1 = 2, RM_AUTON = 3 };
// Per-set search flags (SearchState::sf).
enum : uint8_t { SF_EMPTY = 0x01, SF_TRACED = 0x02, SF_ADDED = 0x10, SF_PREFER = 0x20 };
// solve_sets flags.
enum : int { SS_GRID = 0x20000, SN_ASSIGN = 0x40000, SS_KEEPMARS = 0x200000 };

constexpr int MAXXLP = 100;   // found-logic entries
constexpr int XLPLEN = 200;   // houses of one entry
constexpr int64_t APMAX = 14913080;   // extensions in one generation
constexpr int64_t NODE_PERMS = 500000;  // candidate growth outside modes 0 and 3
constexpr int64_t TRACE_PERMS = 67890;
constexpr int64_t RETRACE_PERMS = 3500000;
constexpr int NOTARGET = 999;

// One entry of the found-logic list.
struct XlPath {
  int16_t sets[XLPLEN] = {};
  int len = 0;
  int key = 0;          // start set id, or 1000 + compact candidate for a node growth
  int haveassign = 0;   // 0 eliminations, 1 or 2 assignments
  int nbit = 0;         // result bits
  int nkill = 0, nlive = 0;
  int64_t maxgen = 0;   // largest generation
  Mask320 kill = {}, live = {};
  bool chosen = false;
};

// The run's best find.
struct BestFind {
  int len = 0;  // 0: none yet
  int key = 0;
  int nkill = 0, nlive = 0;
  int kind = 0;
  int pathno = -1;
};

// One point of a plotted curve: a start point and what its growth measured.
struct CurvePoint {
  int key;       // candidate index or set id
  int steps;     // houses added
  int64_t size;  // largest generation
};

struct SearchState {
  SearchState();

  // ---- the growth ring ----
  PermStore R;
  // The ring's slots less one (a power of two less one): a smaller ring
  // bounds the store's memory; a generation that fills it ends its growth.
  uint32_t ring_mask = MAXPERMS - 1;
  int64_t ring_full = 0;  // growths ended by a full ring (statistics)
  uint32_t nPo = 0, nPe = 0, nP = 0;  // previous generation [nPo,nPe), current [nPe,nP)
  Mask320 MM = {}, M1 = {}, M2 = {}, M3 = {}, E1 = {}, A1 = {}, A0 = {};
  Mask320 MARS = {};  // marked candidates
  int64_t totalu = 0, totalp = 0;
  int64_t gen_cap = APMAX;  // a larger generation ends the extension (add_perm 3)
  uint8_t sf[NREAL] = {};
  std::vector<int16_t> pSno;  // houses added, in order
  std::vector<int16_t> limit_to;  // a trace restricted to these houses (empty: any)

  // ---- the growth's first results ----
  int firste = -1, firsta = -1, g_first = 999;
  int g_ebit = -1, g_abit = -1, g_nebit = 0, g_nabit = 0, g_nbit = 0;
  Mask320 K0 = {}, K1 = {};
  int haveassign = 0;
  char sret = ' ';
  int64_t started_ms = 0;  // start of the current growth
  int bound = 288;         // best-minimum bound

  // ---- found-logic list ----
  XlPath XLP[MAXXLP];
  int nxlp = 0;
  uint64_t xlp_grid = 0;  // the live candidates the list was found on (grid_stamp)
  int xlp[MAXXLP] = {};
  int nxpp = 0;

  // ---- trace and retrace ----
  std::vector<int16_t> rpath;   // houses added by the last trace
  std::vector<int16_t> tr_path[32];  // houses of each result bit's trace
  int tr_entry = -1;            // entry the traces belong to
  std::vector<int16_t> opath;   // houses kept by the retrace
  std::vector<int16_t> sobuf;   // the house list to store
  uint32_t tr_mask = 0;         // result bits that traced successfully
  int tr_best = -1, tr_fresh = -1;
  int tr_len[32] = {};
  int64_t tr_gen[32] = {};
  Mask320 skill = {}, slive = {};  // results of the kept houses
  int snkill = 0, snlive = 0;

  // ---- the run ----
  Mask320 ALIVE = {}, DEAD = {};
  BestFind ELIM;
  Mask320 KALL = {}, AALL = {};
  int stored = 0;       // finds stored by the run
  int first_path = 0;   // first path the run stored
  int growths = 0;      // growths run (statistics)
  int64_t extensions = 0;  // extensions made (statistics)

  // ---- grid solver ----
  uint8_t heat[729] = {};   // heat value per candidate (0 nothing found)
  uint8_t diff[729] = {};   // difficulty byte of a node growth
  std::vector<CurvePoint> curve;
  int gs_solved = 0;

  // Names a stored find (method id and class text); installed by the engine.
  void (*name_find)(Engine& e, int pathno) = nullptr;
  // Shows progress (a find was stored); installed by the engine, may be null.
  void (*show_find)(Engine& e) = nullptr;
};

// ---- search.cpp ----
void find_permutations(Engine& e);
int solve_path(Engine& e, int first, int last, int loops);
void search_done(Engine& e);
void clear_dead_candidates(Engine& e);
void preset_virtual_node(Engine& e);
int64_t search_ms();  // a millisecond clock
uint64_t grid_stamp(const Engine& e);  // a hash of the grid's live candidates
// The limit switches and their values as set (for the cli and tests).
bool ck(const Engine& e, int32_t bit);

// ---- search_ring.cpp ----
void perm_init(Engine& e, int keep);   // keep: per-set flags to keep (e.g. SF_TRACED)
void ring_start(Engine& e, const Mask320* first);  // one permutation (empty when null)
// 0; 1 on "(zero perms)" / "APMAX!"; 2 stopped; 3 the generation passed gen_cap.
int add_perm(Engine& e, int set);
int mul_perm(Engine& e, int set, const Mask320& keep);  // 0, 'Z', '*'
int next_permin(Engine& e, int skip, int flags);
int next_permint(Engine& e, int skip, int start, int order);
// Live compact candidates of a set.
int set_members(const Engine& e, int set, int* out);
// Calls f(mask) for every permutation of the current generation.
template <class F>
void for_each_perm(SearchState& s, F f) {
  for (uint32_t i = s.nPe; i != s.nP; i = (i + 1) & s.ring_mask) f(s.R.slot(i));
}

// ---- search_grow.cpp ----
int solve_sets(Engine& e, int start, int flags);
int solve_nodes(Engine& e, int n, int mode, int flags);

// ---- search_xlp.cpp ----
void save_xlpath(Engine& e, int length, int key);
bool have_xlpath(const Engine& e, const XlPath& x);
void get_xlpath(Engine& e, int entry);
int choose_xlpath(Engine& e);

// ---- search_trace.cpp ----
int pp_trace(Engine& e, int entry, int index);
int pp_retrace(Engine& e, int entry, int index);
int PB_solution(Engine& e, const int16_t* houses, int count);
int check_assign(Engine& e, int single);
int tr_recheck(Engine& e);
int store_candidate(Engine& e, int key);
// The i-th result candidate (compact) of an entry, -1 when none.
int xlp_result(const XlPath& x, int index);

// ---- search_marks.cpp ----
void make_marks(Engine& e, int first, int last);
void make_marks2(Engine& e, int first, int last);

// ---- search_solver.cpp ----
void grid_solver(Engine& e, int first, int last);
// "Save": the heat map to the grid view.
void grid_solver_save(Engine& e);
// Takes a saved heat map off the grid view (undo, "Remove All Assumptions",
// a new grid); the analysis states of the shown path stay.
void grid_solver_clear(Engine& e);

}  // namespace kelvo
