// The cover procedures' view of a path: its decoded lists, the working list,
// roles, stamps and writing the surviving sets back into the path.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/stop.h"
#include "logic/cover.h"
#include "logic/cover_run.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

// Records the stop flag as it stood before the run, then starts the run's stop handling.
CoverRun::CoverRun(Engine& e) : e_(e), before_(e.loop.exitflag.load()) { stop_begin(e); }

// A nonzero stop flag from before the run is put back, so an earlier stop request outlives the
// run; a zero one is left as the run set it.
CoverRun::~CoverRun() {
  if (before_ != 0) e_.loop.exitflag = before_;
}

// Positions without room for MAXLISTSETS ids fall back to LISTPOS, and counts are clamped: nsets
// -3 becomes 0, nsets 500 becomes MAXLISTSETS.
void cover_fix_positions(SudPath& p) {
  if (p.ssets < 0 || p.ssets > SSDSIZE - MAXLISTSETS) p.ssets = LISTPOS;
  if (p.lsets < 0 || p.lsets > LSDSIZE - MAXLISTSETS) p.lsets = LISTPOS;
  p.nsets = static_cast<int16_t>(std::clamp<int>(p.nsets, 0, MAXLISTSETS));
  p.nlsets = static_cast<int16_t>(std::clamp<int>(p.nlsets, 0, MAXLISTSETS));
}

// Repairs the path in place, then returns pointers into the shared list areas; writing through
// them changes the path's lists.
CoverLists cover_lists(Engine& e, SudPath& p) {
  cover_fix_positions(p);
  EditBuffer& b = e.ebuf;
  return {&b.ssd[p.ssets], &b.lsd[p.lsets], p.nsets, p.nlsets};
}

bool cover_path_ok(const Engine& e, int pathno) {
  return pathno >= 0 && pathno < e.loop.g_pathcount && pathno < NPATHSLOT;
}

// When icode wraps to 0, both stamp tables are cleared and counting restarts at 1, so no old stamp
// can equal a new one.
void cover_new_stamp(Engine& e) {
  CoverState& c = e.cover;
  if (++c.icode == 0) {
    std::memset(c.scode, 0, sizeof c.scode);
    std::memset(c.ccode, 0, sizeof c.ccode);
    c.icode = 1;
  }
}

// Truths are copied unfiltered; links are masked to 9 bits, and those at or above NSETID (or
// without ROLE_KEPT when kept_only) are skipped. The list stops at MAXCOSET, and with links first
// coset[0..nlinks) are the links.
void cover_coset(Engine& e, SudPath& p, bool truths_first, bool kept_only) {
  CoverState& c = e.cover;
  const PermState& s = e.perm;
  const CoverLists l = cover_lists(e, p);
  c.ntos = 0;
  c.nlinks = 0;
  auto add_truths = [&] {
    for (int i = 0; i < l.nt && c.ntos < MAXCOSET; ++i) c.coset[c.ntos++] = l.truths[i];
  };
  auto add_links = [&] {
    for (int i = 0; i < l.nl && c.ntos < MAXCOSET; ++i) {
      const int id = l.links[i] & 0x1FF;
      if (id >= NSETID || (kept_only && !(s.fco[id] & ROLE_KEPT))) continue;
      c.coset[c.ntos++] = static_cast<uint16_t>(id);
      ++c.nlinks;
    }
  };
  if (truths_first) {
    add_truths();
    add_links();
  } else {
    add_links();
    add_truths();
  }
}

int cover_stamp_results(Engine& e) {
  const PermState& s = e.perm;
  CoverState& c = e.cover;
  int found = 0;
  const int N = std::min(s.g_inode, MAXCANS);
  for (int n = 0; n < N; ++n) {
    const int cand = s.r_index[n];
    if (s.kzbit[cand] & (KZ_ELIM | KZ_ASSIGN)) {
      c.ccode[cand] = c.icode;
      ++found;
    }
  }
  return found;
}

// Compacts the link list in place, in order, to the ROLE_KEPT links and makes the link bitmap and
// Lflag match.
void cover_keep_links(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  const PermState& s = e.perm;
  SudPath& p = b.sudpath[pathno];
  const CoverLists l = cover_lists(e, p);
  uint8_t* bits = path_links(b, pathno);
  int kept = 0;
  for (int i = 0; i < l.nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (id >= NSETID) continue;
    if (s.fco[id] & ROLE_KEPT) {
      l.links[kept++] = static_cast<uint16_t>(id);
      bu_set(bits, id);
      b.Lflag[id] |= LF_ACTIVE;
    } else {
      bu_clr(bits, id);
      b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
    }
  }
  p.nlsets = static_cast<int16_t>(kept);
}

// Truths are marked after links, so a set in both lists ends as a truth.
void cover_roles_from_lists(Engine& e, SudPath& p) {
  PermState& s = e.perm;
  const EditBuffer& b = e.ebuf;
  const CoverLists l = cover_lists(e, p);
  std::memset(s.fco, 0, sizeof s.fco);
  for (int i = 0; i < l.nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (id < NSETID - 1 && (b.Lflag[id] & LF_ACTIVE)) s.fco[id] = FCO_LINK;
  }
  for (int i = 0; i < l.nt; ++i) {
    const int id = l.truths[i];
    if (id < NSETID - 1) s.fco[id] = ROLE_TRUTH;
  }
}

void cover_write_lists(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];
  const CoverLists l = cover_lists(e, p);
  select_path(e, pathno);
  sets_to_buedit(e, l.truths, l.nt, l.links, l.nl, 0);
  for (int i = 0; i < l.nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (id < NSETID) b.Lflag[id] |= LF_ACTIVE;
  }
}

}  // namespace kelvo
