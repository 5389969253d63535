#include "control/engine.h"
#include "control/search_names.h"

namespace kelvo {

Engine::Engine() {
  cover.vis_draw = render_trial;
  srch.name_find = search_name_find;
  undo.logic = {ud_save_logic, ud_restore_logic, mud_save_logic, mud_restore_logic};
}

Engine::~Engine() {
  for (const auto& t : pool.slot)
    if (t.joinable()) {
      stop_cpu_threads(*this);
      break;
    }
}

}  // namespace kelvo
