/*
 * Loads the cube records, then the permutation sets, then all ALSs, and zeroes g_permno.
 */
#include "control/engine.h"
#include "logic/als.h"
#include "logic/perm.h"
#include "model/cube.h"

namespace kelvo {

void loadall(Engine& e) {
  load_cube_records(e);
  perm_load_sets(e);
  find_all_als(e);
  e.loop.g_permno = 0;
}

}  // namespace kelvo
