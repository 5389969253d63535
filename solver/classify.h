// Method classification: names an analysed logic path after the solving
// method it amounts to (a method id of the catalogue and a class text), with
// its class flags and its classified rank.
//
//   solver/class_stats.cpp    the statistics of a path's shape, RCB, the
//                             method vector and the cached shape tests
//   solver/classify.cpp       mm_classify, get_rank_cover, singles, subsets,
//                             the rank-2 and rank-n rules
//   solver/class_onedigit.cpp single-digit logic: fish, kites, chains, cycles
//   solver/class_rank0.cpp    multi-digit rank-0 logic
//   solver/class_rank1.cpp    multi-digit rank-1 logic: wings, chains, loops
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/perm.h"

namespace kelvo {

struct Engine;

constexpr int CLASS_MAXT = 40;    // truths the statistics take
constexpr int CLASS_MAXL = 300;   // links the statistics take
constexpr int CLASS_HIST = 16;    // histogram slots
constexpr int CLASSIC_SIZE = 200; // class text

// Class flags (CF).
enum : uint32_t {
  CF_GROUPED = 0x2,
  CF_ALS = 0x4,
  CF_AHS = 0x8,
  CF_NORMAL = 0x40,
  CF_FRANKEN = 0x80,
  CF_MUTANT = 0x100,
  CF_FINNED = 0x200,
  CF_SASHIMI = 0x400,
  CF_ONEDIGIT = 0x800,
  CF_CHAIN = 0x1000,
  CF_ONLYDIGIT = 0x2000,
  CF_ALC3 = 0x8000,
  CF_WRING = 0x10000,
  CF_MRING = 0x20000,
  CF_UNCOVERED = 0x40000,
  CF_XYWING = 0x400000,
  CF_XYRING = 0x1000000,
  CF_COMPLEX = 0x4000000,
  CF_CLASSIFIED = 0x20000000,
  CF_WINGUNKNOWN = 0x40000000,
};

// mm_classify options.
enum : int { MC_DISPLAY = 1, MC_SOLVER = 2 };

// Record flag: the path was classified.
constexpr uint32_t PF_CLASSIFIED = 0x100000u;

struct ClassState {
  // ---- results ----
  int ID = 0;
  uint32_t CF = 0;
  char classic[CLASSIC_SIZE] = {};
  std::vector<std::string> pclass;  // class name per path, grown on demand
  bool trace = false;               // classification trace in the log
  bool trace_option = false;        // the settings' trace option, for display calls
  bool als_report = false;          // ALS report in the log: the display's call with
                                    // "Highlight ALS and AHS" on
  bool display_logs = true;         // the display's call may write its trace and report
  uint64_t shown_sig = 0;           // what the display last classified (see below)
  bool rank0_mode = false;          // the solver runs with its rank-0 setting
  bool nopath = false;              // gm_nopath: the path display is off

  // ---- statistics ----
  int nset = 0, nlet = 0, nspan = 0, nlsat = 0;
  int16_t ssp[CLASS_MAXT] = {}, lsp[CLASS_MAXL] = {};
  Mask320 T[CLASS_MAXT] = {};  // truth candidates per truth (compact numbering)
  int tsize[CLASS_MAXT] = {};
  int nr = 0, nc = 0, nn = 0, nb = 0, lr = 0, lc = 0, ln = 0, lb = 0;
  int Ps[CLASS_HIST] = {}, Ps_r[CLASS_HIST] = {}, Ps_c[CLASS_HIST] = {}, Ps_n[CLASS_HIST] = {},
      Ps_b[CLASS_HIST] = {};
  int Pl[CLASS_HIST] = {}, Pl_r[CLASS_HIST] = {}, Pl_c[CLASS_HIST] = {}, Pl_n[CLASS_HIST] = {},
      Pl_b[CLASS_HIST] = {};
  int maxsp = 0, minsp = 0, maxlp = 0, minlp = 0;
  int bi_loc = 0, bi_val = 0;
  int r_bits = 0, c_bits = 0, n_bits = 0, b_bits = 0;
  int o_r = 0, o_c = 0, o_b = 0, onerbc = 0, ndigs = 0;
  int tripsets = 0, triplets = 0;
  bool uncovered = false;
  Mask320 CMASK = {}, LMASK = {}, KMASK = {};
  uint8_t nlink[MAXCANS] = {};  // links through each candidate
  int ulink[CLASS_HIST] = {}, blink[CLASS_HIST] = {}, rlink[CLASS_HIST] = {},
      llink[CLASS_HIST] = {}, qlink[CLASS_HIST] = {};
  int min_killet = 0, max_killet = 0, kill_digit_mask = 0;
  int nkill = 0, nlive = 0;
  int rank = 0, overlap = 0;
  int sameset = 0, samelet = 0, seto = 0;
  uint32_t vector = 0;
  int lock = 0;
  char RCB[256] = {};

  // ---- cached shape tests ----
  uint32_t doneflag = 0;
  int shoots = 0, oneshot = 0, fins = 0, kend = 0;
  // The best ALS cover (best_als_cover): its index (-1 none), ALS entries,
  // kinds used (bits 0-2 ALS, 3-5 AHS) and form.
  int alsbest = -1, als_nals = 0, alstype = 0, alsform = 0;
  int alsmask = -1;  // family mask of the covers the choice was made from
  uint32_t stamp = 0;
};

// Names path pathno, analysed just before. Returns 1 when it was classified,
// 0 when not (too many truths, no effect, overlapping truths, rank above maxrank).
int mm_classify(Engine& e, int pathno, int maxrank, int options);
// The rank of path p's logic, -1 when unknown; mode 1 skips the easy cover search.
int get_rank_cover(Engine& e, struct SudPath& p, int mode);
// Class name of a path ("" when none was stored).
const char* path_class(const Engine& e, int pathno);
// Sets the class name of a path the caller names itself (logic too big to
// analyse, for example); the method id is the caller's to set.
void set_class_name(Engine& e, int pathno, const char* name);
// Names a path a search has just stored and analysed (the analysis in hand,
// e.perm, must be that path's): mm_classify with maximum rank 99 and the
// given options (MC_SOLVER for the solver's saving, 0 for other searches).
// Returns mm_classify's result; 0 without classifying when the analysis in
// hand belongs to another path. The path then carries its method id, class
// name, class flags and classified rank; a path that is not classified keeps
// no class name from an earlier path of its slot.
int classify_stored_path(Engine& e, int pathno, int options);
// The display's step: classifies the current path (maximum rank 99, options 1).
void classify_display_path(Engine& e);

}  // namespace kelvo
