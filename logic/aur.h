// User AURs: unique rectangles and certified larger uniqueness patterns.
//
// The AUR corners are candidates the user marked (cube flag CUBE_AUR). At
// every renumbering perm_load_sets hands them to make_aurs, which builds the
// AUR records here and the masks and thresholds the enumeration filters by
// (PermState::UR, ur_threshold, nsudur in logic/perm.h). With "Apply AURs" on,
// a permutation holding more true candidates of an AUR than its threshold
// would complete a second solution and is rejected.
//
//   logic/aur.cpp        make_aurs (ordinary URs from pairs of corners, one
//                        generalized pattern from ten or more), certify_aur_lsets,
//                        set_auf, clear_aurs, aur_mark_nodes, the summary text
//   logic/aur_perms.cpp  DLX_getperm_sets, DLX_getperm_sets_xxx: the pattern's
//                        own solutions, written to the permutation store
#pragma once

#include <cstdint>

#include "logic/perm.h"

namespace kelvo {

struct Engine;

constexpr int MAXAURCAND = 64;  // corners taken, candidates of one record
constexpr int MAX_AUSET = 200;  // distinct houses of a generalized pattern
constexpr int MAXFOOTPRINT = 4000;

enum : uint8_t { AUR_UR = 2, AUR_PATTERN = 3 };

struct AurRecord {
  int16_t cand[MAXAURCAND];  // candidate indices
  uint8_t family[4];         // pattern houses per family (generalized pattern)
  // UR: larger row, smaller row, larger column, smaller column, larger digit,
  // smaller digit. Pattern: smallest/largest row, column, digit (10 and 0 when empty).
  uint8_t bounds[6];
  uint8_t threshold;
  uint8_t count;
  uint8_t kind;
  uint8_t minfamily;
};

struct AurState {
  AurRecord AUR[MAXUR] = {};
  int aur_type = 0;  // 1 URs, 2 MUG, 3 pMUG, 4 BUG-Lt, 5 BUG; 0x100: pattern had no solution
  int fnodes = 0;    // true candidates in one solution of the pattern
};

// ---- aur.cpp ----
// list: AUR-corner candidate indices in index order, n of them (at most 64 are read).
void make_aurs(Engine& e, const int* list, int n);
// Classifies the generalized pattern in rec; sets aur_type and fnodes. Returns
// aur_type, 0 when the pattern is rejected.
int certify_aur_lsets(Engine& e, AurRecord& rec);
// 1 when some AUR has more than 3 of its candidates in m.
int set_auf(const Engine& e, const Mask320& m);
void clear_aurs(Engine& e);
// Marks the candidates of every AUR as nodes of the grid ("Apply AURs" in candidate mode).
void aur_mark_nodes(Engine& e);
// The statistics line "AURs found": "--", "%d URs", "MUG", "pMUG", "BUG-Lt", "BUG", "-0" after.
void aur_summary(const Engine& e, char* out, int size);

// ---- aur_perms.cpp ----
// The pattern's solutions as an exact cover: houses wholly inside the pattern
// take exactly one true candidate, the others at most one. Solutions go to the
// permutation store. Returns their number (size in *fnodes), -1 when their
// sizes differ, -3 when a house cannot be entered.
int DLX_getperm_sets(Engine& e, const int16_t* sets, int nsets, int* fnodes, const Mask320& pmask);
// The same with the houses of surplus families optional; every footprint (the
// surplus houses a solution touches) must come up twice. Returns the number of
// solutions, -1 sizes differ, -2 open footprint, 0 on the surplus-house limit.
int DLX_getperm_sets_xxx(Engine& e, const int16_t* sets, int nsets, int* fnodes,
                         const AurRecord& rec, const Mask320& pmask);

}  // namespace kelvo
