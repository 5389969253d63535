// The cover commands of the Tools menu on the current path, and the completion
// of imported or solver logic. Each command keeps exactly what the logic
// proves, takes one undo step when it changes the path, and asks the display
// for a new analysis.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/cover.h"
#include "logic/cover_groups.h"
#include "logic/cover_run.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {


// Decodes the path's lists, descending with Shift held ("Rev"), every link active.
void decode_lists(Engine& e, int pathno, bool rev) {
  SudPath& p = e.ebuf.sudpath[pathno];
  select_path(e, pathno);
  for (uint16_t& f : e.ebuf.Lflag) f &= LF_USER;
  get_buedit(e, p, LF_ACTIVE | (rev ? GB_REVERSE : 0));
}

// Writes every working-list set back by its role: 0x08 a link, else a truth.
void write_roles(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  const CoverState& c = e.cover;
  uint8_t* tb = path_truths(b, pathno);
  uint8_t* lb = path_links(b, pathno);
  for (int i = 0; i < c.ntos; ++i) {
    const int id = c.coset[i] & 0x1FF;
    if (id >= NSETID - 1) continue;
    if (e.perm.fco[id] & ROLE_KEPT) {
      bu_clr(tb, id);
      bu_set(lb, id);
      b.Lflag[id] |= LF_ACTIVE;
    } else {
      bu_set(tb, id);
      bu_clr(lb, id);
    }
  }
}

// Sets or clears each working-list link by its role.
void write_link_roles(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  const CoverState& c = e.cover;
  uint8_t* lb = path_links(b, pathno);
  for (int i = 0; i < c.nlinks; ++i) {
    const int id = c.coset[i] & 0x1FF;
    if (id >= NSETID - 1) continue;
    if (e.perm.fco[id] & ROLE_KEPT) {
      bu_set(lb, id);
      b.Lflag[id] |= LF_ACTIVE;
    } else {
      bu_clr(lb, id);
      b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
    }
  }
}

// "2) *Convert Truths to Links" (all_truths false) and "1) *Find Base/Cover
// Sets" (every set taken as a truth first).
int convert_truths(Engine& e, int pathno, bool all_truths, bool rev) {
  SudPath& p = e.ebuf.sudpath[pathno];
  if (all_truths)
    sim_log(e, rev ? "Find Base/Cover Sets, Rev\n" : "Find Base/Cover Sets\n", LOG_ENGINE | LOG_PLAIN);
  else
    sim_log(e, rev ? "Convert Un-Truths, Rev\n" : "Convert Unused Truths\n", LOG_ENGINE | LOG_PLAIN);
  decode_lists(e, pathno, rev);
  if (all_truths) {
    const CoverLists l = cover_lists(e, p);
    int nt = l.nt;
    for (int i = 0; i < l.nl && nt < MAXLISTSETS; ++i) l.truths[nt++] = l.links[i] & 0x1FF;
    p.nsets = static_cast<int16_t>(nt);
    p.nlsets = 0;
  }
  cover_roles_from_lists(e, p);
  const int r = convert_coversets_dlx(e, pathno);
  if (r == ANAL_FAIL) {
    sim_log(e, "None found\n", LOG_ENGINE | LOG_PLAIN);
    return r;
  }
  ud_push(e);
  if (e.cover.ntos > 0) write_roles(e, pathno);
  return r;
}

}  // namespace

int remove_linksets(Engine& e, int pathno) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  decode_lists(e, pathno, e.loop.w_keystat.load() & KS_SHIFT);
  cover_roles_from_lists(e, e.ebuf.sudpath[pathno]);
  const int r = remove_coversets_dlx(e, pathno);
  if (r == ANAL_FAIL) {
    sim_log(e, "None found\n", LOG_ENGINE | LOG_PLAIN);
    return r;
  }
  ud_push(e);
  if (e.cover.ntos > 0) write_link_roles(e, pathno);
  return r;
}

int get_all_eliminations(Engine& e, int pathno) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  sim_log(e, "Find All Eliminations\n", LOG_ENGINE | LOG_PLAIN);
  ud_push(e);
  decode_lists(e, pathno, e.loop.w_keystat.load() & KS_SHIFT);
  const int r = DLX_fill(e, pathno, 1);
  if (r == ANAL_FAIL) {
    sim_log(e, "None found\n", LOG_ENGINE | LOG_PLAIN);
    ud_drop_last(e);
  }
  return r;
}

void PM_clear_excess_sets(Engine& e, int what) {
  const int pathno = e.cs.g_pathno;
  if (!cover_path_ok(e, pathno)) return;
  CoverRun run(e);
  const bool rev = e.loop.w_keystat.load() & KS_SHIFT;
  switch (what) {
    case 1:
      convert_truths(e, pathno, false, rev);
      break;
    case 2:
      convert_truths(e, pathno, true, rev);
      break;
    case 4:
      remove_linksets(e, pathno);
      break;
    case 5:
      get_all_coversets(e, pathno);
      break;
    case 7:
      get_all_eliminations(e, pathno);
      break;
    default:
      return;
  }
  if (cover_path_ok(e, pathno)) e.ebuf.sudpath[pathno].flags &= ~PF_ANALYSED;
  e.perm.last_path = -1;
  e.loop.g_redraw = 1;
}

int fix_nrct_whip(Engine& e, int pathno, int mode, int keep) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  decode_lists(e, pathno, false);
  const int r = DLX_fill(e, pathno, keep);
  if (r == ANAL_FAIL) return r;
  if ((mode & 1) && convert_coversets_dlx(e, pathno) != ANAL_FAIL) write_roles(e, pathno);
  if ((mode & 2) && remove_coversets_dlx(e, pathno) != ANAL_FAIL) write_link_roles(e, pathno);
  e.ebuf.sudpath[pathno].flags &= ~PF_ANALYSED;
  return r;
}

}  // namespace kelvo
