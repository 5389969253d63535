// The grid solver ("Solve"): a growth from every start point, its measure
// recorded as a curve and turned into a heat value per candidate.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/search.h"
#include "model/trace.h"

namespace kelvo {

namespace {

// Highlight states (hbg) of the saved heat map.
constexpr uint8_t HEAT_QUICK = 10, HEAT_MIDDLE = 5, HEAT_LONG = 8;

uint8_t heat_of(int64_t value) {
  const int64_t h = 126 - value / 200;
  return static_cast<uint8_t>(std::max<int64_t>(h, 3));
}

}  // namespace

void grid_solver(Engine& e, int first, int last) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  std::memset(s.heat, 0, sizeof s.heat);
  s.curve.clear();
  s.gs_solved = 0;
  if (ck(e, CK_NODES)) {
    for (int n = 0; n < p.g_inode; ++n) {
      if (stop_requested(e)) break;
      const int cand = p.r_index[n];
      if (ck(e, CK_ONLY1) && e.cs.e_find1 != NOTARGET && e.cs.e_find1 >= 0 &&
          e.cs.e_find1 != cand)
        continue;
      const bool sol = e.cube.have_solution == 1 && e.cube.SOL[cand / 9] == cand % 9 + 1;
      const int r = solve_nodes(e, n, 7, (sol && ck(e, CK_TRUE)) ? SN_ASSIGN : 0);
      if (r == 'X') break;
      if (r != 0) continue;
      ++s.gs_solved;
      s.curve.push_back({cand, s.g_first, s.totalp});
      s.heat[cand] = heat_of(s.totalp);
    }
  } else {
    for (int id = first; id <= last && id < NREAL; ++id) {
      if (id < 0 || p.setnp[id] == 0) continue;
      if (stop_requested(e)) break;
      const int r = solve_sets(e, id, SS_GRID);
      if (r == 'X') break;
      if (s.g_first == 999) continue;
      ++s.gs_solved;
      s.curve.push_back({id, s.g_first, s.totalp});
      const uint8_t h = heat_of(static_cast<int64_t>(s.g_first) * 200);
      m_foreach(p.SET[id], [&](int n) {
        uint8_t& slot = s.heat[p.r_index[n]];
        slot = std::max(slot, h);
      });
    }
  }
  sim_trace(e, "GS solved=%d\n", s.gs_solved);
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "GS solved=%d\n", s.gs_solved);
}

void grid_solver_save(Engine& e) {
  // The heat map becomes highlight states of the grid view, which the
  // analysis of the shown path leaves alone: yellow for candidates decided
  // within a few houses, orange for a middling growth, magenta for a long one.
  const SearchState& s = e.srch;
  for (int n = 0; n < NCAND; ++n) {
    if (!s.heat[n]) continue;
    e.cube.hbg[n] = s.heat[n] > 110 ? HEAT_QUICK : s.heat[n] > 60 ? HEAT_MIDDLE : HEAT_LONG;
  }
  e.loop.g_redraw = 1;
}

void grid_solver_clear(Engine& e) {
  for (uint8_t& h : e.cube.hbg)
    if (h == HEAT_QUICK || h == HEAT_MIDDLE || h == HEAT_LONG) h = 0;
  e.loop.g_redraw = 1;
}

}  // namespace kelvo
