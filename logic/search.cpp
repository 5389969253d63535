// Starting a search and one loop of it: the scan over start sets or start
// candidates, the trace and retrace of its finds, and the run's results.
#include "logic/search.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/grave.h"
#include "model/trace.h"

namespace kelvo {

SearchState::SearchState() = default;

int64_t search_ms() {
  using namespace std::chrono;
  // This uses a steady clock, so only differences between two readings mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t grid_stamp(const Engine& e) {
  // Each live candidate's grid index is folded in by xor then multiply, in compact order, and the
  // count is mixed in at the end. Grids with different live candidates almost always get different
  // stamps.
  uint64_t h = 1469598103934665603ull;
  for (int n = 0; n < e.perm.g_inode; ++n) h = (h ^ static_cast<uint64_t>(e.perm.r_index[n])) * 1099511628211ull;
  return h ^ static_cast<uint64_t>(e.perm.g_inode);
}

bool ck(const Engine& e, int32_t bit) { return (e.cs.ck_values & bit) != 0; }

namespace {

void say(Engine& e, const char* text, int level) {
  sim_log(e, text, LOG_ENGINE | level);
}

// The candidate is its cell's solution digit.
bool is_solution(const Engine& e, int n) {
  const int cand = e.perm.r_index[n];
  // The candidate is the cell index times 9 plus the digit minus 1. For example, candidate 40 is
  // cell 4, digit 5. Without a known solution, no candidate counts.
  return e.cube.have_solution == 1 && e.cube.SOL[cand / 9] == cand % 9 + 1;
}

bool target_ok(const Engine& e, int n, int target) {
  // NOTARGET, or any value of NCAND or more, accepts every candidate. A negative target -d accepts
  // each candidate of digit d; for example, -3 accepts those with cand % 9 == 2. Any other target
  // accepts one exact candidate.
  if (target == NOTARGET || target >= NCAND) return true;
  const int cand = e.perm.r_index[n];
  return target < 0 ? cand % 9 + 1 == -target : cand == target;
}

void scan_nodes(Engine& e, int mode) {
  // Each candidate gets one growth. Solution candidates are skipped unless "Solve True" is on. 'X'
  // means the run was stopped. A result of 0 is a find: it tightens the best-minimum bound and is
  // saved under key 1000 + n.
  SearchState& s = e.srch;
  for (int n = 0; n < e.perm.g_inode; ++n) {
    if (is_solution(e, n) && !ck(e, CK_TRUE)) continue;
    if (ck(e, CK_ONLY1) && !target_ok(e, n, e.cs.e_find1)) continue;
    const int r = solve_nodes(e, n, mode, 0);
    sim_trace(e, "%s %c\n", p2xp_out(e, n, P2XP_ANALYSIS), r ? r : ' ');
    if (r == 'X') return;
    if (r == 0) {
      s.bound = s.g_first;
      if (s.g_first < 199) save_xlpath(e, s.g_first + 1, 1000 + n);
      if (s.nxlp >= MAXXLP) return;
    }
  }
}

void scan_sets(Engine& e, int first, int last) {
  SearchState& s = e.srch;
  const bool singles = e.cs.a_options & OPT_IGNORE_SINGLES;
  // Ids past NREAL are never scanned. Empty sets are skipped, and so are one-candidate sets under
  // OPT_IGNORE_SINGLES.
  for (int id = first; id <= last && id < NREAL; ++id) {
    if (id < 0 || e.perm.setnp[id] == 0 || (singles && e.perm.setnp[id] < 2)) continue;
    const int r = solve_sets(e, id, 0);
    sim_trace(e, "%s %c\n", s2xs(id), r ? r : ' ');
    if (r == 'X') return;
    if (r == 0) {
      s.bound = s.g_first;
      if (s.g_first < 199) save_xlpath(e, s.g_first, id);
      if (s.nxlp >= MAXXLP) return;
    }
  }
}

void trace_phase(Engine& e) {
  SearchState& s = e.srch;
  choose_xlpath(e);
  // ALIVE and DEAD collect the results of every retrace that succeeds, so they start empty here.
  m_clear(s.ALIVE);
  m_clear(s.DEAD);
  const int mode = e.cs.r_mode & 3;
  for (int k = 0; k < s.nxpp; ++k) {
    const int entry = s.xlp[k];
    get_xlpath(e, entry);
    // Under RM_FIRST the trace looks for result 0. Otherwise -1 lets it pick.
    const int r = pp_trace(e, entry, mode == RM_FIRST ? 0 : -1);
    sim_trace(e, "trace %d %c\n", entry, r);
    if (r == 'X' || stop_requested(e)) return;
    // A result letter below 'a' stands for a trace that failed. A letter from 'a' upward names the
    // result bit r - 'a'.
    if (r < 'a') continue;
    const int key = s.XLP[entry].key;
    if (mode == RM_AUTON) {
      // RM_AUTON retraces every bit that traced, from the highest bit down, and each retrace that
      // returns ' ' stores its find.
      for (int b = 31; b >= 0; --b)
        if (s.tr_mask & (1u << b))
          if (pp_retrace(e, entry, b) == ' ') store_candidate(e, key);
    } else {
      int bit = r - 'a';
      if (mode == RM_ALL) bit = 0;
      const int rr = pp_retrace(e, entry, bit);
      sim_trace(e, "retrace %d %c\n", entry, rr);
      if (rr == ' ') store_candidate(e, key);
    }
    if (stop_requested(e)) return;
  }
}

// The union of the run's results goes to the result map.
void mark_results(Engine& e) {
  SearchState& s = e.srch;
  // The old grave marks are cleared first, so that only this run's results remain.
  clear_grave(e);
  GraveState& g = e.grave;
  m_foreach(s.ALIVE, [&](int n) { g.grave[e.perm.r_index[n]] |= GRAVE_TRUE; });
  m_foreach(s.DEAD, [&](int n) { g.grave[e.perm.r_index[n]] |= GRAVE_NEVER; });
  g.g_live = m_count(s.ALIVE);
  g.g_dead = m_count(s.DEAD);
  g.g_kill = 0;
}

void path_report(Engine& e) {
  const BestFind& b = e.srch.ELIM;
  if (b.len == 0) return;
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "Best: path %d, %d sets, %d elim., %d assign.\n",
           b.pathno + 1, b.len, b.nkill, b.nlive);
}

}  // namespace

int solve_path(Engine& e, int first, int last, int) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  s.ELIM = BestFind{};
  s.stored = 0;
  s.first_path = e.loop.g_pathcount;
  m_clear(s.KALL);
  m_clear(s.AALL);
  // Bit 0 of the mode scans for finds and bit 1 traces them. Modes 7 and 5 are the grid solver and
  // the marks, and they return right away. For example, mode 3 scans and then traces, while mode 2
  // only traces the list an earlier scan left.
  const int mode = e.loop.p_mscan;
  sim_trace(e, "Chaos %02d.%03d.%d\n", p.g_assign, p.g_inode, e.cs.s_mode & 3);
  if (p.g_inode == 0) {
    // A solved grid ends the search; the program and the user's work stay.
    say(e, "puzzle solved\n", LOG_SUCCESS);
    return e.loop.exitflag.load();
  }
  if (mode & 1) {
    s.nxlp = 0;
    s.xlp_grid = grid_stamp(e);
    // The bound starts at the length limit when that limit is on, otherwise at 288. Each find then
    // lowers it to that find's length.
    s.bound = ck(e, CK_LENGTH1) ? e.cs.e_slim1 : 288;
    if (mode == 7) {
      grid_solver(e, first, last);
      return e.loop.exitflag.load();
    }
    if (ck(e, CK_NODES)) {
      if (mode == 5) {
        make_marks(e, first, last);
        return e.loop.exitflag.load();
      }
      scan_nodes(e, mode);
    } else {
      if (mode == 5) {
        make_marks2(e, first, last);
        return e.loop.exitflag.load();
      }
      scan_sets(e, first, last);
    }
    sim_trace(e, "Scan: %d finds\n", s.nxlp);
  }
  // Finds of a scan on another grid name other candidates: they are dropped.
  if ((mode & 2) && s.xlp_grid != grid_stamp(e)) s.nxlp = 0;
  if ((mode & 2) && !stop_requested(e)) trace_phase(e);
  mark_results(e);
  path_report(e);
  // The run's counts are stored in fixed order: growths, duplicates, rejected paths, traced
  // entries, stored finds, dead candidates, alive candidates, and live candidates left.
  int32_t* c = e.loop.search_count;
  c[0] = s.growths;
  c[1] = e.ebuf.g_path_dup;
  c[2] = e.ebuf.g_path_rej;
  c[3] = s.nxpp;
  c[4] = s.stored;
  c[5] = m_count(s.DEAD);
  c[6] = m_count(s.ALIVE);
  c[7] = p.g_inode;
  // p refers to e.perm itself, so this check sees the count as the run left it.
  if (p.g_inode == 0) say(e, "puzzle solved\n", LOG_SUCCESS);
  return e.loop.exitflag.load();
}

void find_permutations(Engine& e) {
  SearchState& s = e.srch;
  // The mode bits are replaced by OPT_TRUTHS. perm_init with keep 0 then clears every per-set flag
  // before the run.
  e.cs.a_options = (e.cs.a_options & ~OPT_MODE_BITS) | OPT_TRUTHS;
  perm_init(e, 0);
  stop_begin(e);
  int mode = e.loop.p_mscan;
  if (mode == 9) {
    grid_solver_save(e);
    // Mode 9 only saves the heat map and resets the mode to a plain scan.
    e.loop.p_mscan = 1;
    e.loop.exitflag = 1;
    return;
  }
  if (perm_refused(e)) {
    e.loop.exitflag = 1;
    return;
  }
  if (e.perm.g_inode == 0) {
    // Nothing left to search: the edit buffer keeps the user's paths.
    say(e, "puzzle solved\n", LOG_SUCCESS);
    e.loop.exitflag = 1;
    return;
  }
  if (mode & 2) gr_startup(e);
  s.first_path = e.loop.g_pathcount;
  s.growths = 0;
  s.extensions = 0;
  const bool all = ck(e, CK_ALLSETS);
  // "All Sets" scans every real set. Otherwise only g_seto..g_setn are scanned.
  const int first = all ? 0 : e.cs.g_seto;
  const int last = all ? NREAL - 1 : e.cs.g_setn;
  solve_path(e, first, last, 1);
  // A finished grid-solver run moves from mode 7 to 8 only when the mode was not changed during
  // the run.
  if (mode == 7 && e.loop.p_mscan == 7) e.loop.p_mscan = 8;
  e.perm.last_path = -1;  // the display analyses its path afresh
  e.loop.exitflag = 1;
}

void search_done(Engine&) {}

void clear_dead_candidates(Engine& e) {
  // Every candidate's kill bits, and both counts, are reset together.
  std::memset(e.perm.kzbit, 0, sizeof e.perm.kzbit);
  e.perm.g_kill = e.perm.g_live = 0;
}

void preset_virtual_node(Engine&) {}

}  // namespace kelvo
