/*
 * Gives the engine loop empty bodies for these entry points: each returns at once, the queries
 * answer false, and sstep_save fills SSTEP_BYTES bytes of its output with zeros.
 */
#include "engine/pending.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/undo.h"

namespace kelvo {

void set_cursor(Engine&) {}
void frate_malloc(Engine&) {}
void load_cross_reference(Engine&) {}
void find_permutations(Engine&) {}
void tr_master_solve(Engine&, int) {}
void search_done(Engine&) {}
void clear_dead_candidates(Engine&) {}
void preset_virtual_node(Engine&) {}
void set_path_class(Engine&, int, const char*) {}
void make_new_game(Engine&) {}

// Pointer handling placeholders (display/pointer.h).
bool train_running(const Engine&) { return false; }
void chain_click(Engine&, int) {}
void morph_drag(Engine&, int) {}
void save_region_image(Engine&, int, int, int, int) {}
// Returns false without writing through X or Y, so *X and *Y keep whatever the caller held.
bool cube_screen_pos(const Engine&, const int16_t**, const int16_t**) { return false; }

// Placeholders for the grid edits and the undo slot's logic (engine/undo.h).
void sstep_save(Engine&, uint8_t* out) { std::memset(out, 0, SSTEP_BYTES); }
// The saved bytes are ignored and the engine state is left as it was.
void sstep_restore(Engine&, const uint8_t*) {}

}  // namespace kelvo
