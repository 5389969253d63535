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
void PM_clear_excess_sets(Engine&, int) {}
void clear_dead_candidates(Engine&) {}
void set_path_class(Engine&, int, const char*) {}
void make_new_game(Engine&) {}
int fix_nrct_whip(Engine&, int, int, int) { return 0; }

// Placeholder for the link removal (logic/cover.h) until the cover conversions
// arrive: keeps every listed link (role 0x08) and returns links minus truths.
// Weak, so the real procedure replaces it as soon as it is linked.
__attribute__((weak)) int remove_coversets_dlx(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount || pathno >= NPATHSLOT) return ANAL_FAIL;
  const SudPath& p = e.ebuf.sudpath[pathno];
  if (p.lsets < 0 || p.lsets + p.nlsets > LSDSIZE || p.nlsets < 0) return ANAL_FAIL;
  for (int i = 0; i < p.nlsets; ++i) {
    const int id = e.ebuf.lsd[p.lsets + i] & 0x1FF;
    if (id < NSETID) e.perm.fco[id] = FCO_LINK;
  }
  return p.nlsets - p.nsets;
}

// Pointer handling placeholders (display/pointer.h).
bool train_running(const Engine&) { return false; }
int diagram_click(Engine&, int, int, int) { return 0; }
void chain_click(Engine&, int) {}
void morph_drag(Engine&, int) {}
void save_region_image(Engine&, int, int, int, int) {}
bool cube_screen_pos(const Engine&, const int16_t**, const int16_t**) { return false; }

// Placeholders for the grid edits and the undo slot's logic (engine/undo.h).
void sstep_save(Engine&, uint8_t* out) { std::memset(out, 0, SSTEP_BYTES); }
void sstep_restore(Engine&, const uint8_t*) {}

}  // namespace kelvo
namespace kelvo { void preset_virtual_node(Engine&) {} }
