// Cover search and set conversion: automatic linking, candidate-mode analysis,
// link removal and truth conversion.
//
// Everything here runs on one generic analysis, DLX_anal2, of an explicit set
// list whose roles sit in e.perm.fco:
//   0x01 truth, 0x02 link, 0x08 link that takes part (kept), 0x10 examined,
//   0x20 left out of the current trial.
// A truth is 0x01, a link 0x0A. A trial removal of a link writes
// (role & 0xC7) | 0x30 and its restoration (role & 0xD7) | 0x08; a trial
// conversion of a truth writes (role & 0xE4) | 0x1A, its restoration
// (role & 0xF4) | 0x01.
//
// Trials run in check mode: a baseline analysis records every result the logic
// proves (DKILL, DLIVE), and each trial enumeration stops at the first
// permutation that makes a required elimination true or a required assignment
// false, instead of enumerating everything. The required masks are handed to
// the enumeration through e.perm.chk_elim / chk_assign.
//
//   logic/cover_anal.cpp     DLX_anal2, NA_getset_fill, DLX_fill, NA_anal
//   logic/cover_convert.cpp  remove_coversets_dlx, convert_coversets_dlx, the
//                            visualiser, PM_clear_excess_sets, get_all_eliminations,
//                            remove_linksets, fix_nrct_whip
#pragma once

#include <cstdint>

#include "logic/perm.h"

namespace kelvo {

struct Engine;
struct SudPath;

constexpr int MAXCOSET = 600;  // sets a working list holds

// Roles in e.perm.fco.
enum : uint8_t {
  ROLE_TRUTH = 0x01,
  ROLE_LINK = 0x02,
  ROLE_KEPT = 0x08,
  ROLE_DONE = 0x10,
  ROLE_OUT = 0x20,
};

// DLX_anal2 flags.
enum : int {
  DA2_REQUIRE = 0x02,  // record the results as the required results
  DA2_CHECK = 0x04,    // check mode against the required results
  DA2_COVERED = 0x10,  // refuse truth candidates outside every link
  DA2_MAXFILL = 0x20,  // the permutation limit counts as a result
};

// DLX_anal2 results besides ANAL_FAIL and the PB_mark_dead bits.
enum : int {
  DA2_EMPTY = 0x1000000,
  DA2_UNCOVERED = 0x8000,
};

// The visualiser.
constexpr int VIS_SLOW_PERMS = 50000;       // a trial this slow turns the slow-step visualiser on
constexpr int VIS_FIRST_TRIALS = 3;         // trials watched for slowness
constexpr int VIS_TRUTHPOS = 20000;         // list positions of the visualiser's path
constexpr int VIS_LINKPOS = 100000;

struct CoverState {
  // The working set list and the number of links at its head.
  uint16_t coset[MAXCOSET] = {};
  int ntos = 0;
  int nlinks = 0;

  // Required results of check mode.
  Mask320 DKILL = {}, DLIVE = {};
  int chkbits = 0;
  bool chkmode = false;

  // Stamps: a set or candidate belongs to the logic being filled when its
  // stamp equals icode.
  uint32_t scode[326] = {};
  uint32_t ccode[729] = {};
  uint32_t icode = 0;

  // Kill flags of the baseline, restored when the last trial ran without a needed set.
  uint8_t tmpkz[729] = {};

  // Visualiser: trials done and planned in the running loop.
  bool vis_on = false;
  // Draws and shows one frame of the trial being searched, laid out as the
  // scratch path pathno with trial_set tried; the display sits above this
  // layer, so the engine installs it when it is built.
  void (*vis_draw)(Engine& e, int pathno, int trial_set) = nullptr;
  int vis_done = 0, vis_total = 0;

  // Measurements: trial analyses run and permutations they enumerated.
  int64_t trials = 0;
  int64_t trial_perms = 0;
  // Test and benchmark hook: trials enumerate fully and compare counts only,
  // the way the results would be checked without check mode.
  bool full_trials = false;
};

// ---- cover_anal.cpp ----
// Analyses an explicit list of sets whose roles are in e.perm.fco. Returns
// DA2_EMPTY for an empty list, ANAL_FAIL on a size limit, a bad assumption or
// illegal logic, DA2_UNCOVERED (flag 0x10), DLX_CHECKFAIL, DLX_STOPPED, DLX_LIMIT
// (flag 0x20), else the PB_mark_dead result.
int DLX_anal2(Engine& e, SudPath& rec, const uint16_t* sets, int count, int flags);
// True when a DLX_anal2 result is a completed analysis (the PB_mark_dead bits)
// and no stop was requested.
bool anal2_ok(const Engine& e, int r);
// mode 1: every house through a truth candidate becomes a link; mode 2: links
// with fewer than two stamped candidates are dropped.
void NA_getset_fill(Engine& e, SudPath& p, int mode);
// Automatic linking; ANAL_FAIL when nothing is found, else the rank left.
int DLX_fill(Engine& e, int pathno, int keep);
// Candidate-mode analysis: 1, or 0 when no set is complete.
int NA_anal(Engine& e, int pathno);
// What the display does before it analyses path n: in mode C the candidate-mode
// analysis, in mode A (or for a path marked for automatic links) the automatic
// linking; then the path's lists are decoded with the links it kept. False in
// every other mode: the caller decodes as usual.
bool cover_display_links(Engine& e, int n);

// ---- cover_convert.cpp ----
// ANAL_FAIL, or kept links minus truths.
int remove_coversets_dlx(Engine& e, int pathno);
// ANAL_FAIL, or the number of truths converted.
int convert_coversets_dlx(Engine& e, int pathno);
// The menu commands on the current path: 1 convert truths, 2 find base/cover
// sets, 4 remove unused links, 5 cover groups, 7 find all eliminations.
void PM_clear_excess_sets(Engine& e, int what);
int get_all_eliminations(Engine& e, int pathno);
int remove_linksets(Engine& e, int pathno);
// Completes imported or solver logic: automatic linking, then with mode bit 1
// unneeded truths become links, with mode bit 2 unused links go.
int fix_nrct_whip(Engine& e, int pathno, int mode, int keep);

// Roles from the path's decoded lists: truths 0x01, active links 0x0A.
void cover_roles_from_lists(Engine& e, SudPath& p);
// Writes the path's lists back into its bitmaps; every listed link is active.
void cover_write_lists(Engine& e, int pathno);

}  // namespace kelvo
