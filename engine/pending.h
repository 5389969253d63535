// Entry points the engine loop calls whose modules are not built yet.
//
// Each is a placeholder that does nothing (or returns the neutral result) so
// the loop runs end to end today. A module that arrives deletes its
// placeholder here and provides the real procedure under the same name.
#pragma once

#include <cstdint>

#include "engine/menu_state.h"  // menu_set, lock_tops moved there
#include "logic/perm.h"         // anal_path, clear_kill_flags, is_elimination, assumptions moved there

namespace kelvo {

struct Engine;

void set_cursor(Engine& e);

// Tables of the ribbon rating and the methods catalogue.
void frate_malloc(Engine& e);
void load_cross_reference(Engine& e);

// Logic edit buffer and its searches.
void find_permutations(Engine& e);
void tr_master_solve(Engine& e, int kind);
void search_done(Engine& e);
void clear_dead_candidates(Engine& e);
void preset_virtual_node(Engine& e);


// Placeholder for the classifier: the class name of a path (200 characters).
void set_path_class(Engine& e, int pathno, const char* name);

// Maker and text import.
void make_new_game(Engine& e);

// Placeholders for the pointer handling (display/pointer.h) until their
// modules arrive: the solver's running flag, the logic matrix diagram (kind 0
// click, 1 double click, 2 button up; 1 when the diagram took the event), the
// chain display's click, the morph drag, saving a framed image region, and the
// 3D cube's projected candidate positions (false while no cube is drawn).
bool train_running(const Engine& e);
void chain_click(Engine& e, int right);
void morph_drag(Engine& e, int on);
void save_region_image(Engine& e, int x0, int y0, int x1, int y1);
bool cube_screen_pos(const Engine& e, const int16_t** X, const int16_t** Y);

// Placeholders for the grid edits (engine/edit.h): the logic edit buffer and
// the permutation analysis provide the real ones.

}  // namespace kelvo
