// "T Marks": the candidate marks that shorten one growth. Each live candidate
// in turn is marked and the growth run again; the mark stays when the growth
// reaches its result in fewer steps than with the marks kept so far.
#include <cstdio>

#include "control/engine.h"
#include "logic/search.h"
#include "model/trace.h"

namespace kelvo {

namespace {

void clear_all_marks(Engine& e, const char* text) {
  for (uint8_t& b : e.cube.G99) b &= static_cast<uint8_t>(~CUBE_CMARK);
  m_clear(e.srch.MARS);
  sim_log(e, text, LOG_ENGINE | LOG_SUCCESS);
}

// Steps the growth needs (999 when it found nothing).
template <class Grow>
void select_marks(Engine& e, Grow grow) {
  SearchState& s = e.srch;
  m_clear(s.MARS);
  int best = grow() == 0 ? s.g_first : 999;
  const int need = ck(e, CK_MARKS2X) ? 2 : 1;
  for (int n = 0; n < e.perm.g_inode; ++n) {
    if (stop_requested(e)) return;
    const int cand = e.perm.r_index[n];
    m_set(s.MARS, n);
    const int steps = grow() == 0 ? s.g_first : 999;
    if (steps <= best - need) {
      best = steps;
      e.cube.G99[cand] |= CUBE_CMARK;
      sim_trace(e, "P %s s%d <%d>", p2xp_out(e, cand, 0), steps, static_cast<int>(s.totalp));
    } else {
      m_clr(s.MARS, n);
    }
  }
}

}  // namespace

void make_marks(Engine& e, int, int) {
  if (!(e.cs.s_mode & SM_MARKS)) return clear_all_marks(e, "Marks Cleared\n");
  if (!ck(e, CK_ALLOW1) || e.cs.e_find1 < 0 || e.cs.e_find1 >= NCAND ||
      e.perm.p_index[e.cs.e_find1] == NO_INDEX) {
    sim_log(e, "Marks:Select 1 Node\n", LOG_ENGINE | LOG_ERROR);
    return;
  }
  const int n = e.perm.p_index[e.cs.e_find1];
  select_marks(e, [&] { return solve_nodes(e, n, 0, SS_KEEPMARS); });
}

void make_marks2(Engine& e, int first, int last) {
  if (!(e.cs.s_mode & SM_MARKS)) return clear_all_marks(e, "Marks 2 Cleared\n");
  if (first != last || ck(e, CK_ALLSETS)) {
    sim_log(e, "Marks:Use only 1 set\n", LOG_ENGINE | LOG_ERROR);
    return;
  }
  select_marks(e, [&] { return solve_sets(e, first, SS_KEEPMARS); });
}

}  // namespace kelvo
