/*
 * Sets compact display when x_level is 0, otherwise flips it, and returns the new state.
 */
#include "display/compact.h"

#include "control/engine.h"
#include "model/defaults_record.h"

namespace kelvo {

bool toggle_compact(Engine& e, int x_level) {
  uint16_t w = dfs_u16(e, DFS_DISPLAY);
  if (x_level == 0)
    w |= DISP_COMPACT;
  else
    w ^= DISP_COMPACT;
  dfs_set_u16(e, DFS_DISPLAY, w);
  return (w & DISP_COMPACT) != 0;
}

}  // namespace kelvo
