// Editing the sets of the current path: cleaning the bitmaps, toggling one or
// several sets, toggling candidates of the drawing, and clearing the logic.
//
// Every edit the user sees pushes one undo step first and ends by asking the
// engine for a redraw with re-analysis (O_ANALYSE).
#include <cstring>

#include "control/engine.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

void request_reanalysis(Engine& e) {
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
}

// Keeps the grid's node marks equal to the drawing: undo restores the drawing from them.
void sync_node(Engine& e, int n, bool on) {
  uint8_t& g = e.cube.G99[n];
  if (on && (g & CUBE_LIVE))
    g |= CUBE_NODE;
  else
    g &= static_cast<uint8_t>(~CUBE_NODE);
}

}  // namespace

void clean_busets(Engine& e) {
  EditBuffer& b = e.ebuf;
  bool marked[NCAND] = {};
  int list[NCAND];
  for (int s = 0; s <= VSET; ++s) {
    if (!bu_test(b.buset, s)) continue;
    const int k = set_live(e, s, list);
    for (int i = 0; i < k; ++i) marked[list[i]] = true;
  }
  // The virtual set takes part whether or not it is a truth.
  const int kv = set_live(e, VSET, list);
  for (int i = 0; i < kv; ++i) marked[list[i]] = true;

  for (int s = 0; s < NSETID; ++s) {
    const bool t = bu_test(b.buset, s), l = bu_test(b.buseto, s);
    if (!t && !l) continue;
    const int k = set_live(e, s, list);
    if (k == 0) {
      bu_clr(b.buset, s);
      bu_clr(b.buseto, s);
    } else if (t && l) {
      bu_clr(b.buseto, s);
    } else if (l) {
      bool touches = false;
      for (int i = 0; i < k && !touches; ++i) touches = marked[list[i]];
      if (!touches) bu_clr(b.buseto, s);
    }
  }
}

int _place_one_set(Engine& e, int id, int kind) {
  EditBuffer& b = e.ebuf;
  if (id < 0 || id > VSET) return 0;
  if (e.cs.a_options & OPT_CANDS) {
    _place_candidate_set(e, id, kind, b.g_ptrcand);
    return 0;
  }
  uint8_t* on = kind ? b.buseto : b.buset;
  uint8_t* off = kind ? b.buset : b.buseto;
  bu_clr(off, id);
  bu_flip(on, id);
  b.Lflag[id] &= LF_USER;
  return bu_test(on, id);
}

void _place_candidate_set(Engine& e, int id, int kind, int pointed) {
  EditBuffer& b = e.ebuf;
  int list[NCAND];
  const int k = set_live(e, id, list);
  if (k == 0 || !b.g_can) return;
  int part[NCAND];
  int np = 0;
  if (kind == 1) {
    // Only the candidate under the pointer and the one pointed before, when in the set.
    for (int i = 0; i < k; ++i)
      if (list[i] == pointed || list[i] == b.g_prevcand) part[np++] = list[i];
  } else {
    for (int i = 0; i < k; ++i) part[np++] = list[i];
  }
  int drawn = 0;
  for (int i = 0; i < np; ++i) drawn += can_test(b.g_can, part[i]);
  const bool cut = drawn > k / 2;
  for (int i = 0; i < np; ++i) {
    if (cut)
      can_clr(b.g_can, part[i]);
    else
      can_set(b.g_can, part[i]);
    sync_node(e, part[i], !cut);
  }
  if (e.cs.a_options & OPT_DETAIL)
    sim_logf(e, LOG_PLAIN, cut ? "Cut %d Can. from %s\n" : "Put %d Can. in %s\n", k, s2xs(id));
}

int place_one_set(Engine& e, int id, int kind) {
  ud_push(e);
  _place_one_set(e, id, kind);
  clean_busets(e);
  request_reanalysis(e);
  if (e.cs.a_options & OPT_CANDS || id < 0 || id > VSET) return 0;
  return bu_test(kind ? e.ebuf.buseto : e.ebuf.buset, id);
}

void place_all_sets(Engine& e, int family, int kind) {
  if (family < 0 || family > 3) return;
  ud_push(e);
  // Several marked candidates in one set toggle that set once.
  bool seen[NREAL] = {};
  for (int n = 0; n < NCAND; ++n) {
    if (!e.cube.cur3d[n]) continue;
    const int s = bu_candset(n, family);
    if (seen[s]) continue;
    seen[s] = true;
    _place_one_set(e, s, kind);
  }
  clean_busets(e);
  request_reanalysis(e);
}

int make_node(Engine& e, int n) {
  EditBuffer& b = e.ebuf;
  if (n < 0 || n >= NCAND || !b.g_can) return 0;
  ud_push(e);
  const bool now = !can_test(b.g_can, n);
  if (now)
    can_set(b.g_can, n);
  else
    can_clr(b.g_can, n);
  sync_node(e, n, now);
  if (e.cs.a_options & OPT_DETAIL)
    sim_logf(e, LOG_PLAIN, now ? "Put (%d)r%dc%d\n" : "Cut (%d)r%dc%d\n", n % 9 + 1, n / 81 + 1,
             n % 81 / 9 + 1);
  request_reanalysis(e);
  return 1;
}

void clear_can_sets(Engine& e, int n) {
  EditBuffer& b = e.ebuf;
  if (n < 0 || n >= NCAND || !b.buset) return;
  for (int f = 0; f < 4; ++f) {
    const int s = bu_candset(n, f);
    bu_clr(b.buset, s);
    bu_clr(b.buseto, s);
  }
}

void clr_set_log_nopush(Engine& e) {
  std::memset(e.cs._buset, 0, BUSIZE);
  std::memset(e.cs._buseto, 0, BUSIZE);
  select_scratch(e);
  clear_kill_flags(e, -1);
  for (uint8_t& g : e.cube.G99) g &= static_cast<uint8_t>(~CUBE_NODE);
  clear_Lflags(e, LF_USER);
}

void clr_set_log(Engine& e, int request) {
  EditBuffer& b = e.ebuf;
  ud_push(e);
  clr_set_log_nopush(e);
  const int nspath = e.loop.g_pathcount;
  if (nspath > 0 && e.cs.g_pathno < nspath) {
    if (request) request_reanalysis(e);
    const int cur = e.cs.g_pathno;
    select_path(e, cur);
    std::memset(b.buset, 0, BUPAIR);
    std::memset(b.sudpath[cur].can, 0, sizeof b.sudpath[cur].can);
  }
}

}  // namespace kelvo
