// The result map.
#include "logic/grave.h"

#include <cstring>

#include "control/engine.h"

namespace kelvo {

// Marks are OR-ed in, so earlier calls' bits stay; within one call a live candidate gets one new
// bit, with an assignment taking precedence over a never-true proof and that over a link
// elimination.
void bury_the_dead(Engine& e) {
  GraveState& g = e.grave;
  const uint8_t* kz = e.perm.kzbit;
  for (int n = 0; n < NCAND; ++n) {
    if (!(e.cube.G99[n] & CUBE_LIVE)) continue;
    if (kz[n] & KZ_ASSIGN)
      g.grave[n] |= GRAVE_TRUE;
    else if (kz[n] & KZ_TRUTHELIM)
      g.grave[n] |= GRAVE_NEVER;
    else if (kz[n] & KZ_ELIM)
      g.grave[n] |= GRAVE_LINKELIM;
  }
  // The counts are rebuilt from the whole map, so they include marks left by earlier calls.
  g.g_live = g.g_dead = g.g_kill = 0;
  for (uint8_t b : g.grave) {
    g.g_live += (b & GRAVE_TRUE) != 0;
    g.g_dead += (b & GRAVE_NEVER) != 0;
    g.g_kill += (b & GRAVE_LINKELIM) != 0;
  }
}

void clear_grave(Engine& e) {
  std::memset(e.grave.grave, 0, sizeof e.grave.grave);
  e.grave.g_live = e.grave.g_dead = e.grave.g_kill = 0;
}

}  // namespace kelvo
