#include "cli/logic_input.h"

#include "control/engine.h"
#include "model/singles.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo::cli {

bool load_grid(Engine& e, const std::string& text, std::string& err) {
  err = read_puzzle_text(text, e.cube.G99);
  if (!err.empty()) return false;
  fix_ones_3d(e);  // works on the cube alone: the numbering sees the cleared grid only
  loadall(e);
  return true;
}

std::string candidates_with(const Engine& e, uint8_t bit) {
  std::string out;
  for (int n = 0; n < NCAND; ++n) {
    if (!(e.cube.G99[n] & CUBE_LIVE) || !(e.perm.kzbit[n] & bit)) continue;
    out += ' ';
    out += p2xp_out(e, n, 0);
  }
  return out;
}

}  // namespace kelvo::cli
