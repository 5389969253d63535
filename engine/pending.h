// Entry points the engine loop calls whose modules are not built yet.
//
// Each is a placeholder that does nothing (or returns the neutral result) so
// the loop runs end to end today. A module that arrives deletes its
// placeholder here and provides the real procedure under the same name.
#pragma once

namespace kelvo {

struct Engine;

// Menus and tool buttons (the GUI reads their state; the engine only records requests).
void menu_set(Engine& e, int what);
void lock_tops(Engine& e, int mask, int value);
void set_cursor(Engine& e);

// Tables of the ribbon rating and the methods catalogue.
void frate_malloc(Engine& e);
void load_cross_reference(Engine& e);

// Logic edit buffer and its searches.
void find_permutations(Engine& e);
void tr_master_solve(Engine& e, int kind);
void search_done(Engine& e);
void PM_clear_excess_sets(Engine& e, int kind);
void clear_dead_candidates(Engine& e);
void clear_grave(Engine& e);
void step_path(Engine& e, int delta);
void preset_virtual_node(Engine& e);

// Placeholders for the permutation analysis and the AURs, called by the logic
// edit buffer (logic/edit_buffer.h).
int anal_path(Engine& e, int pathno);     // analyse a path whose lists are decoded
void clear_kill_flags(Engine& e, int n);  // kzbit of candidate n, or of all when n < 0
void aur_mark_nodes(Engine& e);           // mark the user AURs' candidates as nodes

// Maker and text import.
void make_new_game(Engine& e);
void ascii_nrct(Engine& e);
void ascii_nice(Engine& e);
void ascii_eurk(Engine& e, int kind);
void ascii_ribbon(Engine& e);
void chain_display(Engine& e);

// Placeholders for the grid edits (engine/edit.h): the logic edit buffer and
// the permutation analysis provide the real ones.
bool is_elimination(Engine& e, int n);          // n is an elimination of the current logic (kzbit)
void preset_PB_assume(Engine& e, int n, int mode);
void clear_PB_assume(Engine& e);

}  // namespace kelvo
