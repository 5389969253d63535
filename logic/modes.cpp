// Edit-mode conversions of the current path, and the conversions between a
// path's candidate map (the drawing of mode C), the grid's node marks and its
// truths.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// A current path exists only when g_pathno lies in 0..g_pathcount-1.
bool has_current(const Engine& e) {
  return e.loop.g_pathcount > 0 && e.cs.g_pathno >= 0 && e.cs.g_pathno < e.loop.g_pathcount;
}

}  // namespace

void switch_to_edit(Engine& e, uint32_t previous) {
  EditBuffer& b = e.ebuf;
  if (!has_current(e)) return;
  const int cur = e.cs.g_pathno;
  SudPath& p = b.sudpath[cur];
  // Coming from the truths mode, the undo step is pushed and, with OPT_AUTO, the active links are
  // written into the current path's bitmaps.
  if (previous & OPT_TRUTHS) {
    ud_push(e);
    if (previous & OPT_AUTO) {
      select_path(e, cur);
      put_buedit_lsets(e, p, LF_ACTIVE);
    }
  } else if (previous & OPT_CANDS) {
    ud_push(e);
    select_path(e, cur);
    // The lists are read MAXLISTSETS entries long, so a start that could overrun ssd or lsd ends
    // the switch, with the undo step already pushed.
    if (p.ssets < 0 || p.ssets > SSDSIZE - MAXLISTSETS) return;
    if (p.lsets < 0 || p.lsets > LSDSIZE - MAXLISTSETS) return;
    const int nt = std::clamp<int>(p.nsets, 0, MAXLISTSETS);
    int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
    const bool all = b.g_allcovers;
    sets_to_buedit(e, &b.ssd[p.ssets], nt, &b.lsd[p.lsets], nl, all ? 0 : LF_ACTIVE);
    // Without g_allcovers only active links were written, and the stored link list is compacted to
    // those same links.
    if (!all) {
      int kept = 0;
      // kept never exceeds i, so the in-place compaction never overwrites an entry not yet read.
      for (int i = 0; i < nl; ++i) {
        const uint16_t id = b.lsd[p.lsets + i];
        if (b.Lflag[id & 0x1FF] & LF_ACTIVE) b.lsd[p.lsets + kept++] = id;
      }
      p.nlsets = static_cast<int16_t>(kept);
    }
  }
}

void switch_to_nodes(Engine& e, uint32_t previous) {
  if (!has_current(e)) return;
  // Node marks are rebuilt only when leaving the truths or cover mode; the candidate map is filled
  // from the truths first and then copied to the cube.
  if (!(previous & (OPT_TRUTHS | OPT_COVER))) return;
  ud_push(e);
  sets_to_cand(e, e.cs.g_pathno);
  cand_to_cube(e, e.cs.g_pathno);
}

void switch_to_cover(Engine& e, uint32_t previous) {
  if (!has_current(e)) return;
  e.loop.o_command.fetch_or(O_COVER_GROUPS);
}

void cand_to_cube(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  uint32_t* map = e.ebuf.sudpath[pathno].can;
  for (int n = 0; n < NCAND; ++n) {
    uint8_t& g = e.cube.G99[n];
    // A mapped candidate becomes a node only while it is live; every other candidate loses both
    // its map bit and its node mark, so the map also sheds dead candidates.
    if (can_test(map, n) && (g & CUBE_LIVE)) {
      g |= CUBE_NODE;
    } else {
      can_clr(map, n);
      g &= static_cast<uint8_t>(~CUBE_NODE);
    }
  }
  if (e.cs.a_options & OPT_AURS) aur_mark_nodes(e);
}

void cube_to_cand(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  uint32_t* map = e.ebuf.sudpath[pathno].can;
  // The map is rebuilt from nothing, so it ends up holding exactly the cube's node marks.
  std::memset(map, 0, sizeof(uint32_t) * CANWORDS);
  for (int n = 0; n < NCAND; ++n)
    if (e.cube.G99[n] & CUBE_NODE) can_set(map, n);
}

// The candidate map becomes the union of the live members of every truth set of the path.
void sets_to_cand(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  EditBuffer& b = e.ebuf;
  uint32_t* map = b.sudpath[pathno].can;
  const uint8_t* truths = path_truths(b, pathno);
  std::memset(map, 0, sizeof(uint32_t) * CANWORDS);
  int list[NCAND];
  // The bound includes VSET, whose live members are the live virtual candidates.
  for (int s = 0; s <= VSET; ++s) {
    if (!bu_test(truths, s)) continue;
    const int k = set_live(e, s, list);
    for (int i = 0; i < k; ++i) can_set(map, list[i]);
  }
}

}  // namespace kelvo
