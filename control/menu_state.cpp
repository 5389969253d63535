/*
 * Records menu requests in LoopState words, then posts CB_MENUS.
 */
#include "control/menu_state.h"

#include "control/engine.h"

namespace kelvo {

void menu_set(Engine& e, int edit) {
  e.loop.g_menu_edit = edit ? 1 : 0;
  callbackns(e, CB_MENUS, 0, "");
}

void lock_tops(Engine& e, int mask, int on) {
  const int32_t old = e.loop.g_menu_tops.load();
  // Only bits in mask change: old 7, mask 2, on 0 gives 5.
  e.loop.g_menu_tops = ((old & ~mask) | (on & mask)) & MENU_ALL_TOPS;
  callbackns(e, CB_MENUS, 1, "");
}

}  // namespace kelvo
