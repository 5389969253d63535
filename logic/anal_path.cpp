// Analysing a path of the edit buffer, the display's analysis of the path it
// shows, and the full analysis of the current path (perm_full.h).
#include <cstring>

#include "control/engine.h"
#include "model/stop.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "logic/perm_full.h"

namespace kelvo {

namespace {

// The figures the statistics, the status line and the grid show.
void publish_current(Engine& e, const SudPath& p) {
  const PermState& s = e.perm;
  LoopState& L = e.loop;
  L.g_kill = s.g_kill;
  L.g_assign = s.g_live;
  L.g_nperm = p.nperm;
  if (L.g_permno >= L.g_nperm || L.g_permno < 0) L.g_permno = 0;
  PB_show_results(e);
}

// The current path's links as the display shows them, then the analysis.
void analyse_shown(Engine& e, int n) {
  SudPath& p = e.ebuf.sudpath[n];
  if (!cover_display_links(e, n)) save_linksets_new(e, p, 2);
  PB_display_cover(e, p);  // the cover-group view shows one group's links
  anal_path(e, n, DA_DISPLAY);
  make_spanning(e, &p);
}

}  // namespace

int anal_path(Engine& e, int pathno, int flags) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount || pathno >= NPATHSLOT) return ANAL_FAIL;
  SudPath& p = e.ebuf.sudpath[pathno];
  p.flags &= ~(PF_ILLEGAL | PF_ELIMS | PF_LIMIT | PF_ZONES | PF_ANALYSED | PF_BADASSUME);
  p.nkill = p.nlive = p.nzone = 0;
  p.nrank0 = p.ntcand = 0;
  p.nperm = 0;
  p.aurcause = 0;
  clear_Lflags(e, LF_RANK0);

  // A display analysis runs as an operation of its own: it may be stopped, and
  // the idle state comes back afterwards. Inside a running search the search's
  // stop state is left alone, so that a stop reaches it; after a stop of the
  // current command it ends at its first poll.
  const int before = e.loop.exitflag.load();
  if (flags) stop_begin(e);
  const int r = DLX_anal(e, pathno, flags);
  if (flags && before != 0) e.loop.exitflag = before;

  if ((flags & DA_DISPLAY) && pathno == e.cs.g_pathno) publish_current(e, p);
  return r;
}

void perm_display_path(Engine& e) {
  PermState& s = e.perm;
  const int n = e.cs.g_pathno;
  if (e.loop.g_pathcount <= 0 || n < 0 || n >= e.loop.g_pathcount || n >= NPATHSLOT) {
    clear_kill_flags(e, -1);
    s.last_path = -1;
    PB_show_results(e);
    make_spanning(e, nullptr);
    return;
  }
  SudPath& p = e.ebuf.sudpath[n];
  if ((p.flags & PF_ANALYSED) && s.last_path == n && !PB_cover_moved(e, p)) {
    PB_show_results(e);
    make_spanning_kept(e, &p);  // analysed by the engine pass: build once, keep a drag
    return;
  }
  // Very large logic shows the kill map the solver saved with it.
  if (p.nsets > MAXANALPATH) {
    clear_kill_flags(e, -1);
    for (int c = 0; c < NCAND; ++c) {
      if (p.kill[c] == 1) s.kzbit[c] = KZ_ELIM;
      if (p.kill[c] == 4) s.kzbit[c] = KZ_ASSIGN;
    }
    m_clear(s.SMASK);
    s.last_path = n;
    PB_show_results(e);
    make_spanning_kept(e, &p);  // shown every frame: keep a dragged order
    return;
  }
  analyse_shown(e, n);
}

void perm_analyse_current(Engine& e) {
  const int n = e.cs.g_pathno;
  if (e.loop.g_pathcount <= 0 || n < 0 || n >= e.loop.g_pathcount || n >= NPATHSLOT) {
    perm_display_path(e);
    return;
  }
  analyse_shown(e, n);
}

}  // namespace kelvo
