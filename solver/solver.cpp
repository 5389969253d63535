// tr_master_solve: the set-up shared by "Find in Grid" and "Solve Puzzle",
// the find (collect and rank the logic of the current grid) and the solve
// (step by step until the grid is solved, no logic is found, 255 steps are
// made or a stop is requested).
#include "solver/solver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/bits.h"
#include "model/stop.h"
#include "model/undo.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/train.h"

namespace kelvo {

TrainState& train(Engine& e) { return *e.solv.tr; }

void frate_malloc(Engine& e) { start_train(e); }

namespace {

// Solution digits from the backtracker; the number of solutions (up to 2).
int find_solution(Engine& e) {
  TrainState& T = train(e);
  const int n = backtrack(e, 2);
  if (n >= 1) std::memcpy(T.sol, e.bt.BS2[0], 81);
  else std::memset(T.sol, 0, 81);
  return n;
}

// Steps 1-3 of the set-up: the window's settings into the search parameters.
void tr_setup(Engine& e) {
  TrainState& T = train(e);
  T.S = e.solv.set;
  solver_settings_clamp(T.S);
  const SolverSettings& S = T.S;
  const uint16_t o = S.t_opts;
  TrParams P;
  T.nrctz_flag = S.nrctz_flag;
  P.lower_lim = S.lower_lim;
  P.upper_lim = S.upper_lim;
  P.p_minim = S.p_minim;
  P.p_limit = S.p_limit;
  P.t_prob = S.g_mark_prob;
  switch (S.truth_type) {
    case TT_DIGIT:
      P.t_bars = 4;
      P.t_fish = 1;
      break;
    case TT_CELLS:
      P.t_bars = 11;
      break;
    case TT_CHOSEN:
      P.t_bars = ~(o >> 8) & 15;
      break;
    default:
      P.t_bars = 0;
  }
  P.BOXLINE = (o & SO_MODE_BIT2) ? 1 : 0;
  P.NEW_OLD = (o & SO_MODE_BIT3) ? 1 : 0;
  P.OVERLAP = P.USEGOLD = (o & SO_MODE_BIT4) ? 1 : 0;
  P.REVERSE = (o & SO_MODE_BIT6) ? 1 : 0;
  if (o & SO_MODE_BIT6) P.MAX_CAN = S.max_can;
  if (o & SO_MODE_BIT7) P.RLL_CAN = S.rll_can;
  P.AVERAGE = (o & SO_MODE_BIT2) ? 0 : 1;
  P.ADAPTER = (o & SO_MODE_BIT3) ? 0 : 1;
  P.NO_BLIS = (e.cs.a_options & OPT_SKIP_BOXLINE) ? 1 : 0;
  if (T.nrctz_flag == NRC_NATIVE) {
    // Favoured methods open their special phases.
    for (int i = 0; i < NMETHID; ++i) {
      const auto entry = static_cast<uint16_t>(e.defs.mor_set[i]);
      const int r = mor_record(entry);
      if (r < 0 || (entry & 63) != MS_FAVOURED) continue;
      const uint32_t f = methname[r].flags;
      if (f & MF_FISH) P.H_FISH = 1;
      if (f & MF_WINGS) P.WRINGS = 1;
      if (f & MF_ALS) P.FINDALS = 1;
      if (f & MF_RANK0) P.FIND_R0 = 1;
      if (f & MF_SKLOOP) P.H_HARD = 1;
    }
    if (o & SO_TOUGHER) P.H_HARD = 1;
  } else {
    P.H_HARD = 0;
  }
  if (o & SO_AUTO) {
    P.t_bars = 0;
    P.t_prob = 126;
    P.upper_lim = 35;
    P.t_fish = 0;
  }
  if (P.lower_lim < 1) P.lower_lim = 1;
  if ((o & SO_RANK0) && !(o & SO_AUTO)) P.get_r0 = 2;
  P.t_bars_user = (o & SO_AUTO) ? 0 : P.t_bars;
  T.P = P;
  T.uccc = 0;
  T.tot_path = 0;
  T.dup_run = T.rej_run = 0;
  T.rate_only = false;
  e.solv.cls.rank0_mode = P.get_r0 != 0;
}

// Empties the buffer and the per-path tables for a new search.
void clear_paths(Engine& e) {
  TrainState& T = train(e);
  gr_startup(e);
  T.psperm.clear();
  T.ptarget.clear();
  T.pskill.clear();
  T.pfig.clear();
  T.pdead.clear();
  T.prc.clear();
  e.solv.cls.pclass.clear();
}

// The search grid and its tables from the cube as it is now.
void reload(Engine& e) {
  loadall(e);
  load_train(e, 3);
  if (train(e).overflow) sim_log(e, "Too many candidates for the solver\n", LOG_ENGINE | LOG_ERROR);
}

// The search grid's live candidates per set agree with the cube's.
bool in_sync(Engine& e) {
  const TrainState& T = train(e);
  if (T.overflow) return true;
  uint8_t cube[324] = {};
  for (int n = 0; n < NCAND; ++n)
    if ((e.cube.G99[n] & CUBE_STATE) == CUBE_LIVE && !T.Tv[n / 9])
      for (int f = 0; f < 4; ++f) ++cube[bu_candset(n, f)];
  return std::memcmp(cube, T.setnc, sizeof cube) == 0;
}

// Ribbon modes: sizes from..to, each open target, until the first success.
int ribbon_sizes(Engine& e, int from, int to, int limit, bool widen) {
  TrainState& T = train(e);
  const TargetLoop loop{[limit] { return limit; }, [&] { return !T.collect && paths_found(e) > 0; }};
  for (int a = from; a <= to; ++a) {
    bool any = false;
    if (run_targets(e, a, loop, any) != TargetsEnd::all) return paths_found(e);
    if (any && paths_found(e) > 0 && to > a) to = std::min(50, widen ? a + 2 : a);
  }
  return paths_found(e);
}

int find_in_grid(Engine& e) {
  TrainState& T = train(e);
  T.t_fig = 1;
  T.collect = 1;
  T.t_step = 0;
  clear_paths(e);
  if (!tr_g99_to_Xva(e)) return 0;
  reload(e);
  const bool autom = T.S.t_opts & SO_AUTO;
  if (T.nrctz_flag != NRC_NATIVE) {
    T.P.SOLVER = T.nrctz_flag == NRC_RANK ? 1 : T.nrctz_flag == NRC_STEP ? 2 : 3;
    T.P.t_rule = 32;
    if (autom)
      ribbon_sizes(e, 1, 50, 100, T.S.t_opts & SO_MODE_BIT5);
    else
      ribbon_sizes(e, T.P.lower_lim, T.P.upper_lim, 1, false);
  } else {
    algorithm(e, 1);
  }
  // The ranked list: score, the class name's first two letters, target.
  const int n = std::min(paths_found(e), TR_DESCR);
  auto key2 = [&](int p) {
    const char* c = path_class(e, p);
    int k = 0;
    for (int i = 0; i < 2; ++i) {
      const int ch = c[0] && (i == 0 || c[1]) ? std::toupper(static_cast<unsigned char>(c[i])) : 0;
      k = k << 7 | (ch & 127);
    }
    return k;
  };
  T.prc.clear();
  for (int p = 0; p < n; ++p) T.prc.push_back(p);
  std::stable_sort(T.prc.begin(), T.prc.end(), [&](int a, int b) {
    const SudPath& pa = e.ebuf.sudpath[a];
    const SudPath& pb = e.ebuf.sudpath[b];
    if (pa.score != pb.score) return pa.score < pb.score;
    const int ka = key2(a), kb = key2(b);
    if (ka != kb) return ka < kb;
    return T.ptarget[a] < T.ptarget[b];
  });
  T.t_found = paths_found(e);
  if (T.t_found > 0) {
    select_path(e, T.prc[0]);
    e.cs.g_pathno = T.prc[0];
  } else {
    new_path(e, 1);
  }
  e.loop.g_redraw = 1;
  return T.t_found;
}


int solve(Engine& e) {
  TrainState& T = train(e);
  T.t_fig = 0;
  T.collect = 0;
  T.t_step = 0;
  UndoState& u = e.undo;
  const uint32_t saved_opt = e.cs.a_options & OPT_IGNORE_SINGLES;
  e.cs.a_options &= ~OPT_IGNORE_SINGLES;
  clear_paths(e);
  new_path(e, 1);
  if (!tr_g99_to_Xva(e)) {
    sim_log(e, "Fail at Singles\n", LOG_ENGINE | LOG_ERROR);
    e.cs.a_options |= saved_opt;
    return TR_FAILED;
  }
  // The start of the solution.
  const bool window = u.mud_enabled;
  const int start = u.mud_head;
  T.summary.clear();
  T.assign_recorded = T.t_assign;
  fixall_tr(e, "", 0, 0);
  // Until a step ends the solve otherwise: the steps ran out, or the grid is solved.
  int result = TR_STEPLIMIT;
  const int before = T.t_assign;
  int r = tr_singles(e);
  if (r < 0) {
    if (stop_requested(e)) {
      fixall_tr(e, "Exit...", 0, 0);
      result = TR_STOPPED;
    } else {
      sim_log(e, "Fail at Singles\n", LOG_ENGINE | LOG_ERROR);
      result = TR_FAILED;
    }
  } else {
    xa_to_g99(e);
    if (T.t_assign > before) fixall_tr(e, "Single assignments", 0x20000, 0);
    for (int step = 0; step < TR_MAXSTEP && T.t_assign < 81; ++step) {
      T.t_step = step + 1;
      T.P.t_rule = 32;
      clear_paths(e);
      reload(e);
      if (!in_sync(e))
        sim_logf(e, LOG_ENGINE | LOG_ERROR, "Sync(%d) p(%d) mud(%d)\n", 3, e.cs.g_pathno, u.mud_tops);
      if (T.nrctz_flag != NRC_NATIVE) {
        T.P.SOLVER = T.nrctz_flag == NRC_RANK ? 1 : T.nrctz_flag == NRC_STEP ? 2 : 3;
        ribbon_sizes(e, 1, T.P.upper_lim, 1, false);
      } else {
        algorithm(e, 0);
      }
      if (stop_requested(e)) {
        fixall_tr(e, "Exit...", 0, 0);
        result = TR_STOPPED;
        break;
      }
      if (paths_found(e) == 0) {
        sim_log(e, "No Path \n", LOG_ENGINE);
        fixall_tr(e, "No Path...", 0, 0);
        result = T.overflow ? TR_TOOMANY : TR_NOPATH;
        break;
      }
      const int k = tr_choose_path(e);
      e.cs.g_pathno = k;
      select_path(e, k);
      SudPath& p = e.ebuf.sudpath[k];
      const int target = T.ptarget[k];
      // Eliminations: what the analysis proved, or only the target for big logic.
      const uint32_t bits = static_cast<uint32_t>(p.svalue[1]);
      const bool full = T.nrctz_flag != NRC_NATIVE || p.nsets < 10 ||
                        (p.nsets <= 14 && (bits & TB_SMALL) && !(bits & (TB_BIG | TB_ONLYTARGET)));
      int elims[NCAND], ne = 0;
      if (full || paths_found(e) == 1)
        for (int c = 0; c < NCAND; ++c)
          if (p.kill[c] == 1) elims[ne++] = c;
      if (ne < 2) {
        tr_clear_can(e, target);
      } else {
        for (int i = 0; i < ne; ++i) tr_clear_can(e, elims[i]);
      }
      fixall_tr(e, nullptr, 0, 0);
      const int had = T.t_assign;
      r = tr_singles(e);
      if (r < 0) {
        if (stop_requested(e)) {
          fixall_tr(e, "Exit...", 0, 0);
          result = TR_STOPPED;
        } else {
          sim_log(e, "Fail at Singles\n", LOG_ENGINE | LOG_ERROR);
          result = TR_FAILED;
        }
        break;
      }
      xa_to_g99(e);
      if (T.t_assign > had) {
        fixall_tr(e, "Single assignments", 0x20000, 0);
        if (T.S.t_opts & SO_MODE_BIT5) {
          char line[32];
          std::snprintf(line, sizeof line, "%3d Singles.. \n", step + 1);
          dump_string(e, line, 0);
        }
      }
    }
    if (result == TR_STEPLIMIT && T.t_assign >= 81) {
      fixall_tr(e, "Solution", 0x800, 1);
      result = TR_SOLVED;
    }
  }
  // Back to where the solution starts, for the solver window to step through.
  if (window) mud_goto(e, start);
  e.cs.a_options |= saved_opt;
  if (T.uccc) sim_logf(e, LOG_ENGINE, "uccc=%d\n", T.uccc);
  return result;
}

}  // namespace

int tr_choose_path(Engine& e) {
  const int n = paths_found(e);
  int best = 0;
  for (int p = 1; p < n; ++p)
    if (e.ebuf.sudpath[p].score < e.ebuf.sudpath[best].score) best = p;
  return best;
}

int last_solve_end(const Engine& e) { return e.solv.tr->solve_end; }

int tr_master_solve(Engine& e, int kind) {
  TrainState& T = train(e);
  start_train(e);
  tr_setup(e);
  e.solv.train_running = true;
  // Logic is found as truths; its links are derived as in edit mode A.
  const uint32_t mode = e.cs.a_options & OPT_MODE_ALL;
  e.cs.a_options = (e.cs.a_options & ~OPT_MODE_ALL) | OPT_TRUTHS | OPT_AUTO;
  int result = 0;
  const int nsol = find_solution(e);
  if (nsol != 1) sim_log(e, "Multi-solution puzzle\n", LOG_ENGINE);
  if (nsol == 0) {
    result = kind == TR_FIND ? 0 : TR_NOSOLUTION;
  } else if (kind == TR_FIND) {
    result = find_in_grid(e);
  } else {
    result = solve(e);
  }
  if (kind != TR_FIND) T.solve_end = result;
  e.cs.a_options = (e.cs.a_options & ~OPT_MODE_ALL) | mode;
  e.solv.train_running = false;
  return result;
}

}  // namespace kelvo
