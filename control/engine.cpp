/*
 * Construction points the subsystems' hooks at engine procedures, and destruction stops the worker
 * threads if any pool slot is still joinable.
 */
#include "control/engine.h"
#include "control/search_names.h"

namespace kelvo {

Engine::Engine() {
  cover.vis_draw = render_trial;
  maker.stats = [](Engine& e) {
    display_statso(e, 2);
    display_stats(e, 2);
    callbackn(e, CB_STATS, 1);
  };
  maker.show = render_frame;
  srch.name_find = search_name_find;
  undo.logic = {ud_save_logic, ud_restore_logic, mud_save_logic, mud_restore_logic};
}

Engine::~Engine() {
  // A joinable slot means a worker thread still exists, so the threads are stopped here, before
  // any member state is destroyed.
  for (const auto& t : pool.slot)
    if (t.joinable()) {
      stop_cpu_threads(*this);
      break;
    }
}

}  // namespace kelvo
