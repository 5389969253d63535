/*
 * Builds a space-separated list of the names of live candidates whose kzbit carries a given bit.
 */
#include "cli/logic_input.h"

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo::cli {

std::string candidates_with(const Engine& e, uint8_t bit) {
  std::string out;
  for (int n = 0; n < NCAND; ++n) {
    // A candidate is skipped unless both tests pass.
    if (!(e.cube.G99[n] & CUBE_LIVE) || !(e.perm.kzbit[n] & bit)) continue;
    out += ' ';
    out += p2xp_out(e, n, 0);
  }
  return out;
}

}  // namespace kelvo::cli
