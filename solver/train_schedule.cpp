// The native schedule of the master solve (algorithm): which ribbon searches
// run, with which parameters, for which truth counts, and when to stop; and
// the loops below it (run_algorithm over sizes and targets, run_solver's
// dispatch to the search kinds).
#include <algorithm>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"

namespace kelvo {

namespace {

struct Phase {
  // The fields map in order onto TrParams, with pmin and pmax becoming p_minim and p_limit.
  int t_prob, t_bars, kind, average, adapter, usegold, max_can, rll_can, pmin, pmax;
};

// Besides the phase values, this clears fish, potential, reduction and bit 0 of get_r0. Callers
// must set those after calling it.
void set_phase(TrainState& T, int rule, const Phase& f) {
  TrParams& P = T.P;
  P.t_rule = rule;
  P.t_prob = f.t_prob;
  P.t_bars = f.t_bars;
  P.SOLVER = f.kind;
  P.AVERAGE = f.average;
  P.ADAPTER = f.adapter;
  P.USEGOLD = f.usegold;
  P.MAX_CAN = f.max_can;
  P.RLL_CAN = f.rll_can;
  P.p_minim = f.pmin;
  P.p_limit = f.pmax;
  P.t_fish = 0;
  P.USE_POT = 0;
  P.USE_RED = 0;
  P.get_r0 &= ~1;
  // The manual schedule keeps the user's filters in every phase.
  if (!(T.S.t_opts & SO_AUTO)) {
    P.t_prob = T.S.g_mark_prob;
    P.t_bars |= T.P.t_bars_user;
  }
}

}  // namespace

int paths_found(const Engine& e) { return e.loop.g_pathcount; }

// Search kind 1 ranks, 2 steps, and any other value permutes.
int run_solver(Engine& e, int t, int size, int limit) {
  TrainState& T = train(e);
  T.t_step = T.t_step;
  switch (T.P.SOLVER) {
    case 1:
      return fast_ribbon_rank(e, t, size, limit);
    case 2:
      return fast_ribbon_step(e, t, size, limit);
    default:
      return fast_ribbon_perm(e, t, size, limit);
  }
}

int run_algorithm(Engine& e, int from, int to) {
  TrainState& T = train(e);
  const int before = paths_found(e);
  // When collecting, each call asks for the paths still missing up to ruz_get (at least 1);
  // otherwise one per call.
  const TargetLoop loop{
      [&] { return T.collect ? std::max(1, T.P.ruz_get - paths_found(e)) : 1; },
      [&] { return paths_found(e) >= T.P.ruz_get; }};
  for (int a = from; a <= to; ++a) {
    bool any = false;
    // Any end other than all stops the size loop at once.
    if (run_targets(e, a, loop, any) != TargetsEnd::all) return paths_found(e) - before;
    // Lowering to ends the loop after this size.
    if (any && paths_found(e) > before) to = a;  // logic of this size: no bigger size
  }
  return paths_found(e) - before;
}

// Walks truth sizes j (with i=j+2) through the special phases, then the general ones. c starts at
// 50 and, at the first success, becomes j, or i under SO_BIGGER. The loop ends once j+1 passes c.
// For example, a first success at j=4 with bigger sets c=6, so sizes 5 and 6 still run.
int algorithm(Engine& e, int collect) {
  TrainState& T = train(e);
  TrParams& P = T.P;
  const bool native = T.nrctz_flag == 0;
  const bool more = native && (T.S.t_opts & SO_MORE);
  const bool bigger = native && (T.S.t_opts & SO_BIGGER);
  const bool manual = !(T.S.t_opts & SO_AUTO);
  P.ruz_get = more ? 100 : 10;
  const int ruz_base = P.ruz_get;
  int c = 50, d = 0;
  const int first = manual ? std::max(1, P.lower_lim) : 1;
  // Sizes stop at 49 whatever the upper limit.
  const int last = std::min(P.upper_lim, 49);
  bool succeeded = false;
  bool done = false;
  const int blis0 = P.NO_BLIS;

  for (int j = first; j <= last && !done; ++j) {
    const int i = j + 2;
    // From size 9 up only one path is wanted, or d+3 with SO_MORE.
    if (j + 1 > 9) P.ruz_get = more ? d + 3 : 1;
    else P.ruz_get = ruz_base;
    const bool hard = P.H_HARD && j > 7;
    if (hard && P.NO_BLIS == 0) P.NO_BLIS = 2;
    int goto_e = 0;
    // Runs one phase over sizes from..to; the bookkeeping after every phase.
    auto phase = [&](int rule, const Phase& f, int from, int to, int temp_ruz, int c_first) {
      if (goto_e || done) return;
      const int keep = P.ruz_get;
      set_phase(T, rule, f);
      if (temp_ruz) P.ruz_get = temp_ruz;
      if (from <= to) run_algorithm(e, from, to);
      P.ruz_get = keep;
      if (stop_requested(e)) {
        done = true;
        return;
      }
      if (paths_found(e) > 0 && !succeeded) {
        succeeded = true;
        c = c_first ? c_first : (bigger ? i : j);
      }
      if (paths_found(e) >= P.ruz_get) goto_e = 1;
    };
    const int special_ruz = collect ? 0 : 3;
    if (P.WRINGS && j == 3)
      phase(1, {126, 0, 3, 0, 1, 1, 3, 2, 3, 4}, 3, 3, collect ? 100 : 3, bigger ? 5 : 3);
    if (P.H_FISH && j >= 2 && j <= 9) {
      // Fish search covers sizes j..6, or j..j+2 capped at 6 for the bigger size c. It is written
      // out because set_phase clears t_fish and USE_POT.
      const int to = (j == c && bigger) ? std::min(j + 2, 6) : std::min(j, 6);
      if (!goto_e && !done) {
        const int keep = P.ruz_get;
        set_phase(T, 2, {60, 4, 3, 0, 0, 0, 3, 2, 1, 4});
        P.t_fish = 1;
        P.USE_POT = 1;
        P.ruz_get = collect ? 100 : 3;
        if (j <= to) run_algorithm(e, j, to);
        P.ruz_get = keep;
        P.t_fish = 0;
        P.USE_POT = 0;
        if (stop_requested(e)) done = true;
        if (paths_found(e) > 0 && !succeeded) succeeded = true, c = bigger ? i : j;
        if (paths_found(e) >= P.ruz_get) goto_e = 1;
      }
    }
    if (P.FINDALS && j > 2 && !goto_e && !done) {
      const int keep = P.ruz_get;
      set_phase(T, 3, {60, 11, 3, 0, 1, 0, 3, 2, 1, 4});
      P.USE_RED = 1;
      if (special_ruz) P.ruz_get = special_ruz;
      run_algorithm(e, j, j);
      P.ruz_get = keep;
      P.USE_RED = 0;
      if (stop_requested(e)) done = true;
      if (paths_found(e) > 0 && !succeeded) succeeded = true, c = bigger ? i : j;
      if (paths_found(e) >= P.ruz_get) goto_e = 1;
    }
    if (P.FIND_R0 && j > 2 && !goto_e && !done) {
      const int keep = P.ruz_get;
      // Reuses the current solver parameters but switches to kind 2 with filter 124.
      set_phase(T, 4, {124, 0, 2, P.AVERAGE, P.ADAPTER, P.USEGOLD, P.MAX_CAN, P.RLL_CAN, P.p_minim,
                       P.p_limit});
      P.get_r0 |= 1;
      P.NEW_OLD = 0;
      P.OVERLAP = 0;
      P.BOXLINE = 1;
      if (special_ruz) P.ruz_get = special_ruz;
      run_algorithm(e, j, j);
      P.ruz_get = keep;
      P.get_r0 &= ~1;
      P.BOXLINE = 0;
      if (stop_requested(e)) done = true;
      if (paths_found(e) > 0 && !succeeded) succeeded = true, c = bigger ? i : j;
      if (paths_found(e) >= P.ruz_get) goto_e = 1;
    }
    if (hard) {
      // Hard puzzles use rules 10..15; others use rules 21..25. i in 10..21 means j in 8..19.
      if (j <= 12) phase(10, {62, 0, 3, 1, 1, 0, 2, 1, 3, 40}, j, j, 0, 0);
      if (i >= 10 && i <= 21) {
        phase(11, {62, 11, 3, 1, 1, 1, 3, 3, 2, 100}, j, j, 0, 0);
        phase(12, {62, 7, 3, 1, 1, 1, 3, 3, 2, 100}, j, j, 0, 0);
        phase(13, {62, 12, 3, 1, 1, 1, 3, 3, 2, 100}, j, j, 0, 0);
        if (i <= 14) phase(14, {62, 0, 3, 1, 1, 0, 3, 3, 3, 100}, j, j, 0, 0);
      }
      if (j >= 12 && j <= 19) phase(15, {62, 0, 3, 1, 1, 0, 3, 3, 3, 177}, j, j, 0, 0);
      if (j > 19) phase(15, {62, 0, 3, 1, 1, 1, 3, 3, 8, 500}, j, j, 0, 0);
    } else {
      if (j <= 12) phase(21, {62, 0, 3, 0, 1, 0, 2, 1, 3, 4}, j, j, 0, 0);
      if (i >= 10 && i <= 21) {
        phase(22, {62, 11, 3, 1, 1, 1, 3, 3, 2, 33}, j, j, 0, 0);
        phase(23, {62, 7, 3, 1, 1, 1, 3, 4, 1, 100}, j, j, 0, 0);
        phase(24, {62, 12, 3, 1, 1, 1, 3, 4, 1, 100}, j, j, 0, 0);
        phase(25, {62, 0, 3, 1, 1, 0, 3, 2, 2, 100}, j, j, 0, 0);
      }
    }
    if (P.NO_BLIS == 2 && blis0 == 0) P.NO_BLIS = 0;
    if (done) break;
    if (goto_e) {
      // E: enough paths.
      if (!bigger || d > 0 || c < j + 1) break;
      d = 3;
      continue;
    }
    if (c < j + 1) break;
  }
  // A starting value of 2 is left as 0.
  P.NO_BLIS = blis0 == 2 ? 0 : blis0;
  if (P.t_report == 2) P.t_report = 0;
  T.t_found = paths_found(e);
  if (manual)
    sim_logf(e, LOG_ENGINE, "R--algorithm_figman--- or=%03X tbar=%03X ll=%d  ul=%d t_prob=%02X\n",
             T.S.t_opts, P.t_bars_user, P.lower_lim, P.upper_lim, T.S.g_mark_prob);
  return T.t_found;
}

}  // namespace kelvo
