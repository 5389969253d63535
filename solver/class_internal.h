// Shared by the classifier's files: the sub-classifiers and shape tests.
#pragma once

#include <cstdarg>

#include "solver/classify.h"

namespace kelvo {

struct Engine;

// Fish size names and the id table of the single-digit rules.
enum FishRow { FR_BASIC, FR_FRANKEN, FR_SASHIMI, FR_FINNED, FR_ENDO, FR_REDUCED, FR_COMPLEX };
extern const char* const fish_name[7];
int fish_id(FishRow row, int s);
extern const char* const subset_name[5];
extern const int hidden_id[5];

// Sets the result: id and text (printf format).
void class_set(Engine& e, int id, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void class_append(Engine& e, const char* text);
void class_trace(Engine& e, const char* name);

// Statistics of the path's sets (truths, links, histograms, connections).
// False when a truth id is outside 0-323 (logged; the truth is skipped).
void get_gstats(Engine& e, int pathno);
// Elimination statistics: min_killet, max_killet, kill_digit_mask.
void get_kill_stats(Engine& e);
void make_vector(Engine& e);
void rcb_type(Engine& e, int pathno);

// Cached shape tests.
int getshoots(Engine& e);
int oneshoot(Engine& e);
int get_fins(Engine& e);
int kraken_end(Engine& e);
int see3pp_nodes(Engine& e);
// Family of a set id: 0 row, 1 column, 2 cell, 3 box.
inline int set_family(int id) { return id / 81; }
// Digit of a truth candidate mask etc.
int cand_of(const Engine& e, int compact);  // candidate index 0..728

// The sub-classifiers: 1 when they named the logic.
int class_single(Engine& e, int flag);
int class_onedigit(Engine& e);
int class_rank0(Engine& e);
int class_rank1(Engine& e);
int class_rank2(Engine& e);
int class_rankn(Engine& e);
int class_kraken_set(Engine& e);
int class_r1_kraken(Engine& e);
int class_r2_kraken(Engine& e);

// ALS logic (class_als.cpp).
int als_cover_search(Engine& e, int mask);
int best_als_cover(Engine& e);
int death_blossom(Engine& e);
// Clears the grid's ALS cell marks.
void clear_als_marks(Engine& e);
// Marks the cells of the best ALS cover's entries in the grid's ALS cell marks.
void highlight_als_rc(Engine& e);
int class_rank1_als_nn_pro(Engine& e);
int class_rank1_als_nn(Engine& e);
int class_rank1_als_rcnb(Engine& e);
void class_rank0_als(Engine& e);
int class_rank0_als_rcnb(Engine& e);

}  // namespace kelvo
