// ALS logic: the best ALS cover of a path and the names of the logic it
// explains (rank-0 ALS loops, rank-1 ALS chains, Death Blossom, ALS logic over
// mixed sets, the reduced forms).
#include <algorithm>
#include <bit>
#include <cstring>

#include "control/engine.h"
#include "display/grid.h"
#include "logic/als.h"
#include "solver/class_internal.h"

namespace kelvo {

namespace {

bool reduced_form(const ClassState& c) { return c.nlsat > 0 && c.triplets && c.min_killet == 1; }

void als_flags(ClassState& c) {
  if (c.alstype & 0x07) c.CF |= CF_ALS;
  if (c.alstype & 0x38) c.CF |= CF_AHS;
}

}  // namespace

int als_cover_search(Engine& e, int mask) {
  ClassState& c = e.solv.cls;
  class_trace(e, "find_als_covers");
  AlsState& a = e.als;
  if (!(c.doneflag & 0x40)) {  // the truths once per classification
    c.doneflag |= 0x40;
    als_set_truths(e, c.ssp, c.nset);
  }
  a.report = c.als_report;
  if (c.alsmask != mask) {  // covers of other families: choose again
    c.alsmask = mask;
    c.doneflag &= ~0x2u;
  }
  return find_als_covers(e, mask);
}

// The cover with the smallest weight 2 x (plain sets + ALS entries) among
// those holding an ALS entry; the first found wins ties, and a cover whose
// only entry has exactly half as many cells as digits is passed over.
int best_als_cover(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.doneflag & 0x2) return c.alsbest;
  c.doneflag |= 0x2;
  class_trace(e, "best_als_cover");
  const AlsState& a = e.als;
  c.alsbest = -1;
  c.als_nals = c.alstype = c.alsform = 0;
  int best_w = 1 << 30;
  for (int k = 0; k < a.d_acovers && k + 1 < static_cast<int>(a.acover_start.size()); ++k) {
    int plain = 0, nals = 0, type = 0, only = -1;
    for (int i = a.acover_start[k]; i < a.acover_start[k + 1]; ++i) {
      const uint16_t id = a.asol[i];
      if (!(id & ACOVER_SECOND)) {
        ++plain;
        continue;
      }
      const int pos = id & ~ACOVER_SECOND;
      if (pos >= a.nalist) continue;
      const int x = a.alslist[pos];
      ++nals;
      type |= 1 << (a.gaij[x][0] % 6);
      only = x;
    }
    if (nals == 0) continue;
    if (nals == 1 && 2 * a.gaij[only][2] == std::popcount(static_cast<unsigned>(a.aBM[only])))
      continue;
    const int w = 2 * (plain + nals);
    if (w >= best_w) continue;
    best_w = w;
    c.alsbest = k;
    c.als_nals = nals;
    c.alstype = type;
    // The form's bits are cumulative: 1 at least one plain set, 2 two or
    // more, 4 at least one entry, 8 two or more (so 7 is one entry with
    // several plain sets and 13 several entries with one plain set).
    c.alsform = (plain >= 1 ? 1 : 0) | (plain >= 2 ? 2 : 0) | (nals >= 1 ? 4 : 0) | (nals >= 2 ? 8 : 0);
  }
  if (a.report)
    sim_logf(e, LOG_PLAIN, "(%d)best=%d na=%d form=%02X\n", a.d_acovers, c.alsbest, c.als_nals, c.alsform);
  return c.alsbest;
}

void clear_als_marks(Engine& e) { std::memset(e.grid.als_mark, 0, sizeof e.grid.als_mark); }

// Entry x's cells: the positions of its members in its house for an ALS, the
// union of its members' positions for an AHS.
void highlight_als_rc(Engine& e) {
  const ClassState& c = e.solv.cls;
  const AlsState& a = e.als;
  if (c.alsbest < 0 || c.alsbest + 1 >= static_cast<int>(a.acover_start.size())) return;
  uint8_t* mark = e.grid.als_mark;
  int k = 0;
  for (int i = a.acover_start[c.alsbest]; i < a.acover_start[c.alsbest + 1]; ++i) {
    const uint16_t id = a.asol[i];
    if (!(id & ACOVER_SECOND) || (id & ~ACOVER_SECOND) >= a.nalist) continue;
    const int x = a.alslist[id & ~ACOVER_SECOND];
    if (x < 0 || x >= a.g_nals || a.gaij[x][0] > 5) continue;
    ++k;
    const int kind = a.gaij[x][0], h = a.gaij[x][1];
    const unsigned cells = kind < 3 ? a.aSM[x] : a.aBM[x];
    for (int p = 0; p < 9; ++p) {
      if (!(cells & (1u << p))) continue;
      int row, col;
      switch (kind % 3) {
        case 0: row = h, col = p; break;
        case 1: row = p, col = h; break;
        default: row = 3 * (h / 3) + p / 3, col = 3 * (h % 3) + p % 3; break;
      }
      uint8_t& m = mark[9 * col + row];
      m = (m == 0 || m == k) ? static_cast<uint8_t>(std::min(k, 9)) : 9;
    }
  }
}

// Death Blossom: a stem cell among the truths, outside every entry of the
// cover, with as many candidates as the cover has ALS entries (one petal per
// stem digit); five or more truths, and not a single elimination with
// overlapping links.
int death_blossom(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "death_blossom");
  if (c.nset < 5 || (c.nkill == 1 && c.triplets) || c.als_nals < 2 || c.alsbest < 0) return 0;
  const AlsState& a = e.als;
  Mask320 in_als = {};
  for (int i = a.acover_start[c.alsbest]; i < a.acover_start[c.alsbest + 1]; ++i) {
    const uint16_t id = a.asol[i];
    if ((id & ACOVER_SECOND) && (id & ~ACOVER_SECOND) < a.nalist)
      m_or(in_als, a.ALS[a.alslist[id & ~ACOVER_SECOND]]);
  }
  for (int i = 0; i < c.nset; ++i)
    if (set_family(c.ssp[i]) == 2 && c.tsize[i] == c.als_nals && !m_meets(c.T[i], in_als))
      return 1;
  return 0;
}

int class_rank1_als_nn_pro(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank1_als_rcnb_pro");
  if (c.alsbest < 0 || c.alsform < 4) return 0;
  als_flags(c);
  if (death_blossom(e)) {
    class_set(e, 223, "Death Blossom, Red.");
    return 1;
  }
  switch (c.alsform) {
    case 4: class_set(e, 252, "Single ALS (!)"); break;
    case 5: class_set(e, 0, "ALS-XZ Rule, Reduced"); break;
    case 7: class_set(e, 0, "ALS"); break;
    case 12:
      if (c.als_nals == 2)
        class_set(e, 224, "ALS-XZ Rule, Reduced");
      else if (c.als_nals == 3)
        class_set(e, 220, "ALS-XY Wing, Reduced");
      else
        class_set(e, 0, "MD_ALS_XY Chain, Reduced");
      break;
    case 13: class_set(e, 0, "ALS-XY + Cell"); break;
    case 15: class_set(e, 0, "ALS-XY + Cells"); break;
    default: class_set(e, 252, "Unknown ALS Logic"); break;
  }
  return 1;
}

int class_rank1_als_nn(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank1_als_nn");
  als_cover_search(e, 7);
  if (best_als_cover(e) < 0 || c.alsform < 4) {
    class_set(e, 251, "All Cell Rank 1 Logic");
    return 1;
  }
  if (reduced_form(c)) return class_rank1_als_nn_pro(e);
  als_flags(c);
  if (death_blossom(e)) {
    class_set(e, 218, "Death Blossom");
    return 1;
  }
  switch (c.alsform) {
    case 4: class_set(e, 252, "Single ALS (!)"); break;
    case 5: class_set(e, 0, "ALS-XZ Rule"); break;
    case 7: class_set(e, 0, "ALS "); break;
    case 12:
      if (c.als_nals == 2)
        class_set(e, 219, "ALS-XZ Rule");
      else if (c.als_nals == 3)
        class_set(e, 220, "ALS-XY Wing");
      else
        class_set(e, 221, "ALS-XY Chain");
      break;
    case 13: class_set(e, 0, "ALS-XY + Cell"); break;
    case 15: class_set(e, 0, "ALS-XY + Cells"); break;
    default: class_set(e, 252, "Unknown ALS Logic"); break;
  }
  return 1;
}

// ALS logic over truths of several families; 0 without a usable cover.
int class_rank1_als_rcnb(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank1_als_rcnb");
  als_cover_search(e, 0);
  if (best_als_cover(e) < 0) return 0;
  als_flags(c);
  const bool als = c.alstype & 0x07, ahs = c.alstype & 0x38, one = c.als_nals == 1;
  if (reduced_form(c)) {
    if (one && ahs)
      class_set(e, 236, "Single AHS Logic, Reduced");
    else if (one && als)
      class_set(e, 235, "Single ALS Logic, Reduced");
    else if (!one && als && ahs)
      class_set(e, 239, "ALS+AHS Logic, Reduced");
    else if (!one && ahs)
      class_set(e, 238, "Multi AHS Logic, Reduced");
    else if (!one && als)
      class_set(e, 237, "Multi ALS Logic, Reduced");
    else
      class_set(e, 252, one ? "class_rank1_als_rcnb:1, Reduced" : "class_rank1_als_rcnb:2, Reduced");
  } else {
    if (one && als && !ahs)
      class_set(e, 228, "Single ALS Logic");
    else if (one && ahs)
      class_set(e, 229, "Single AHS Logic");
    else if (!one && als && ahs)
      class_set(e, 232, (c.alsform & 3) ? "Multi ALS+AHS Logic" : "ALS+AHS Logic");
    else if (!one && als)
      class_set(e, 230, "Multi ALS Logic");
    else if (!one && ahs)
      class_set(e, 231, "Multi AHS Logic");
    else
      class_set(e, 252, one ? "class_rank1_als_rcnb:1" : "class_rank1_als_rcnb:2");
  }
  if (c.blink[0] != c.nset) {
    class_append(e, ", grouped");
    c.CF |= CF_GROUPED;
  }
  return 1;
}

// Rank-0 cell logic explained by an ALS cover.
void class_rank0_als(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank0_als");
  als_cover_search(e, 7);
  if (best_als_cover(e) < 0 || c.alsform < 4) {
    class_set(e, 184, "Complex Rank 0 Loop");
    return;
  }
  als_flags(c);
  switch (c.alsform) {
    case 4: class_set(e, 252, "Single ALS (!)"); break;
    case 5:
      if (oneshoot(e))
        class_set(e, 202, "Sue De Coq");
      else
        class_set(e, 206, "ALS-XZ Rule, 2-Link Cell");
      break;
    case 7: class_set(e, 204, "Single ALS Loop"); break;
    case 12:
      if (c.als_nals == 2 && oneshoot(e))
        class_set(e, 202, "Sue De Coq");
      else if (c.als_nals == 2)
        class_set(e, 205, "ALS-XZ Rule, Double Link");
      else if (c.als_nals == 3)
        class_set(e, 207, "ALS-XZ Rule, Triple Link");
      else
        class_set(e, 208, "Multi ALS Loop");
      break;
    case 13:
    case 15: class_set(e, 209, "Multi ALS+Cell Loop"); break;
    default: class_set(e, 252, "UNK Rank 0 ALS Structure"); break;
  }
}

// Rank-0 logic over several families explained by an ALS cover; 0 without one.
// The one-entry names are read as covers with a single entry (form 4 to 7).
int class_rank0_als_rcnb(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank0_als_rcnb");
  if (!e.als.d_covers || best_als_cover(e) < 0) return 0;
  als_flags(c);
  const bool als = c.alstype & 0x07, ahs = c.alstype & 0x38;
  if (c.als_nals == 1) {
    if (ahs)
      class_set(e, 210, "Mixed Logic 1-AHS Loop");
    else if (als)
      class_set(e, 211, "Mixed Logic 1-ALS Loop");
    else
      class_set(e, 252, "class_rank0_als_rcnb:1");
  } else if (c.als_nals == 2 && (als || ahs)) {
    if (!als)
      class_set(e, 212, "Mixed Logic 2-AHS Loop");
    else if (!ahs)
      class_set(e, 213, " Mixed Logic 2-ALS Loop");
    else
      class_set(e, 216, "Mixed ALS+AHS Loop");
  } else {
    if (ahs && !als)
      class_set(e, 214, "Mixed Logic AHS Loop");
    else if (als && !ahs)
      class_set(e, 215, "Mixed Logic ALS Loop");
    else if (!als && !ahs)
      class_set(e, 252, "Unknown ALS/AHS Loop");
    else
      class_set(e, 216, "Mixed Logic ALS+AHS Loop");
  }
  return 1;
}

}  // namespace kelvo
