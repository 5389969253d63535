// Entry points of the solver subsystem: the ribbon-rating tables, the methods
// catalogue's cross reference, the master solve and the puzzle maker.
//
// Until the classifier, the step solver and the maker arrive these are
// placeholders that do nothing, so the engine loop runs end to end today.
#pragma once

namespace kelvo {

struct Engine;

// Tables of the ribbon rating and the methods catalogue.
void frate_malloc(Engine& e);
void load_cross_reference(Engine& e);
// The master solve: kind 0 find in grid, 1 solve.
void tr_master_solve(Engine& e, int kind);
// The puzzle maker.
void make_new_game(Engine& e);

}  // namespace kelvo
