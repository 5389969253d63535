#include "engine/pending.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/undo.h"

namespace kelvo {

void menu_set(Engine&, int) {}
void lock_tops(Engine&, int, int) {}
void set_cursor(Engine&) {}
void frate_malloc(Engine&) {}
void load_cross_reference(Engine&) {}
void gr_startup(Engine& e) { e.loop.g_pathcount = 0; }
void clean_busets(Engine&) {}
void reinsert_path(Engine&, int, int) {}
int new_path(Engine& e, int) {
  e.loop.g_pathcount = 1;
  return 0;
}
void clear_buffer(Engine&) {}
void send_path_to_buffer(Engine&) {}
void find_permutations(Engine&) {}
void tr_master_solve(Engine&, int) {}
void search_done(Engine&) {}
void PM_clear_excess_sets(Engine&, int) {}
void clear_dead_candidates(Engine&) {}
void clear_grave(Engine&) {}
void step_path(Engine&, int) {}
void make_new_game(Engine&) {}
void ascii_sets(Engine&, int) {}
void ascii_nrct(Engine&) {}
void ascii_nice(Engine&) {}
void ascii_eurk(Engine&, int) {}
void ascii_ribbon(Engine&) {}
void chain_display(Engine&) {}

// Placeholders for the grid edits and the undo slot's logic (engine/undo.h).
void clear_can_sets(Engine&, int) {}
void remove_dead_candidate(Engine&, int) {}
bool is_elimination(Engine&, int) { return false; }
void preset_PB_assume(Engine&, int, int) {}
void clear_PB_assume(Engine&) {}
void ud_save_logic(Engine&, UdLogic& out) { out = UdLogic{}; }
void ud_restore_logic(Engine&, const UdLogic&) {}
void mud_save_logic(Engine&, UdLogic& out) { out = UdLogic{}; }
void mud_restore_logic(Engine&, const UdLogic&) {}
void sstep_save(Engine&, uint8_t* out) { std::memset(out, 0, SSTEP_BYTES); }
void sstep_restore(Engine&, const uint8_t*) {}

}  // namespace kelvo
namespace kelvo { void preset_virtual_node(Engine&) {} }
