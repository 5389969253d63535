#include "engine/pending.h"

#include "engine/engine.h"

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
void check_for_errors(Engine&) {}
int restore_saved_puz(Engine&) { return 0; }
void ud_push(Engine&) {}
void ud_undo(Engine&) {}
void ud_redo(Engine&) {}
void _ud_clear(Engine&, int) {}
void prob_entry(Engine&, int) {}
void clear_game_state(Engine&) {}
void make_new_game(Engine&) {}
void ascii_multiple(Engine&) {}
void ascii_sets(Engine&, int) {}
void ascii_nrct(Engine&) {}
void ascii_nice(Engine&) {}
void ascii_eurk(Engine&, int) {}
void ascii_ribbon(Engine&) {}
void chain_display(Engine&) {}

}  // namespace kelvo
namespace kelvo { void preset_virtual_node(Engine&) {} }
