/*
 * Creates the solver state with its search state allocated up front, marks every candidate's
 * open-candidate index unset, and bounds the window settings to the ranges the solve reads.
 */
#include "solver/solver_state.h"

#include <algorithm>

#include "solver/train.h"

namespace kelvo {

SolverState::SolverState() : tr(std::make_unique<TrainState>()) {}
SolverState::~SolverState() = default;

TrainState::TrainState() {
  for (int16_t& x : p_id) x = -1;
}

void solver_settings_clamp(SolverSettings& s) {
  auto clamp = [](int& v, int lo, int hi) { v = std::clamp(v, lo, hi); };
  clamp(s.upper_lim, 1, 40);
  clamp(s.lower_lim, 1, 39);
  clamp(s.maxfind_manual, 1, 99);
  clamp(s.big, 10, 50);
  clamp(s.max_can, 1, 5);
  clamp(s.rll_can, 1, 5);
  clamp(s.p_minim, 1, 50);
  clamp(s.p_limit, 1, 2000);
  // An out-of-range mode or truth type falls back to native mode and all truth types.
  if (s.nrctz_flag < 0 || s.nrctz_flag > 3) s.nrctz_flag = 0;
  if (s.truth_type < 0 || s.truth_type > 3) s.truth_type = 0;
}

}  // namespace kelvo
