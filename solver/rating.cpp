// tr_rate_puzzle: solves the puzzle step by step in the search grid, each
// step removing one false candidate with the smallest logic the stepped
// ribbon search finds for it, and rates it by its hardest step.
#include "solver/rating.h"

#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/bits.h"
#include "model/stop.h"
#include "solver/train.h"

namespace kelvo {

double get_score(const int* histogram, int n) {
  if (n <= 0) return 0;
  int taken = 0, sum = 0, all = 0, allsum = 0;
  for (int s = RATE_HIST - 1; s >= 1; --s) {
    const int h = std::max(histogram[s], 0);
    all += h;
    allsum += h * s;
    const int take = std::min(h, n - taken);
    taken += take;
    sum += take * s;
  }
  if (taken >= n) return static_cast<double>(sum) / n;
  return all ? static_cast<double>(allsum) / all : 0;
}

const char* rate_reason(RateEnd end) {
  switch (end) {
    case RateEnd::rated: return "";
    case RateEnd::no_unique_solution: return "no-unique-solution";
    case RateEnd::too_many_candidates: return "too-many-candidates";
    case RateEnd::stopped: return "stopped";
  }
  return "";
}

Rating tr_rate(Engine& e, const char* puzzle, const char* sol) {
  auto unrated = [](RateEnd end) { return Rating{end, 0}; };
  if (!puzzle || std::strlen(puzzle) < 81) return unrated(RateEnd::no_unique_solution);
  TrainState& T = train(e);
  // A unique solution is required.
  BtState& b = e.bt;
  for (int i = 0; i < 81; ++i) {
    const char c = puzzle[i];
    b.BTv[i] = static_cast<uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
  }
  stop_begin(e);
  const int solutions = backtrack2d(e);
  if (b.bt_stopped) return unrated(RateEnd::stopped);
  if (solutions != 1) return unrated(RateEnd::no_unique_solution);
  std::memcpy(T.sol, b.BS2[0], 81);
  (void)sol;  // the backtracker's solution is the one the puzzle has

  start_train(e);
  const TrParams keep = T.P;
  T.P = TrParams{};
  T.P.NEW_OLD = T.P.OVERLAP = T.P.BOXLINE = 0;
  T.P.t_flag = 2;
  T.P.t_bars = 0;
  T.P.t_fish = 0;
  T.P.t_prob = 60;
  T.rate_only = true;
  T.t_step = 0;
  int hist[RATE_HIST] = {};
  auto done = [&](Rating r) {
    T.rate_only = false;
    T.P = keep;
    return r;
  };
  // A unique puzzle whose givens load and whose singles do not contradict.
  if (!tr_load_puzzle(e, puzzle)) return done(unrated(RateEnd::no_unique_solution));
  int r = tr_singles(e);
  if (r < 0) return done(unrated(RateEnd::no_unique_solution));
  if (r >= 81) return done(Rating{RateEnd::rated, 0});
  for (int step = 0; step < TR_MAXSTEP; ++step) {
    T.t_step = step + 1;
    load_train(e, 0);
    if (T.overflow) return done(unrated(RateEnd::too_many_candidates));
    // No target left while cells are open: nothing a step of 30 truths removes.
    if (!m_any(T.TARGETS)) return done(Rating{RateEnd::rated, double(RATE_NO_STEP)});
    // The first success over truth counts 1 to 30 and the targets in order.
    int cand = -1;
    const int d = tr_step_min(e, cand);
    if (stop_requested(e)) return done(unrated(RateEnd::stopped));
    // No step up to 30 truths: the hardest step needs 31 or more.
    if (d == 0) return done(Rating{RateEnd::rated, double(RATE_NO_STEP)});
    ++hist[std::min(d, RATE_HIST - 1)];
    tr_clear_can(e, T.r_id[cand]);
    r = tr_singles(e);
    if (r < 0) return done(unrated(RateEnd::no_unique_solution));
    if (r >= 81) break;
  }
  return done(Rating{RateEnd::rated, get_score(hist, 1)});
}

double tr_rate_puzzle(Engine& e, const char* puzzle, const char* sol) {
  const Rating r = tr_rate(e, puzzle, sol);
  return r.rated() ? r.value : -1;
}

}  // namespace kelvo
