// "Apply Visible Assignments and Eliminations": the results of the last
// analysis become facts of the grid, as one undoable step.
#include <algorithm>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/perm.h"

namespace kelvo {

int fixall_ss(Engine& e) {
  PermState& s = e.perm;
  if (perm_refused(e)) return 0;
  const int N = std::min(s.g_inode, MAXCANS);
  bool any = false;
  for (int n = 0; n < N && !any; ++n)
    any = s.kzbit[s.r_index[n]] & (KZ_ELIM | KZ_TRUTHELIM | KZ_ASSIGN);
  if (!any) return 0;
  ud_push(e);
  int changed = 0;
  uint8_t* g = e.cube.G99;
  for (int n = 0; n < N; ++n) {
    const int c = s.r_index[n];
    if (!(g[c] & CUBE_LIVE)) continue;
    const uint8_t k = s.kzbit[c];
    if (k & (KZ_ELIM | KZ_TRUTHELIM)) {
      g[c] = CUBE_FALSE;
      ++changed;
    } else if (k & KZ_ASSIGN) {
      g[c] = CUBE_TRUE;
      ++changed;
    }
  }
  s.g_live = s.g_kill = 0;
  e.loop.g_kill = e.loop.g_assign = 0;
  e.loop.o_command.fetch_or(O_ANALYSE);  // re-analyse on the changed grid
  e.loop.g_redraw = 1;
  return changed;
}

}  // namespace kelvo
