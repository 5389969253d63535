// The enumeration of a path's permutations as an exact cover.
//
// In the exact-cover library the constraints are columns and the choices are
// rows, so a set becomes a library column (count 1; the virtual set, while
// applied, the number of its truths) and a candidate a library row. A link
// gets one extra "slack" row that covers only its column, so that the link may
// stay empty; a candidate shared by several sets gets one row, found through
// the stamp table ic_index, which each analysis invalidates by bumping icode2
// instead of clearing it. A solution is the list of true candidates.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "model/exact.h"
#include "model/stop.h"
#include "logic/perm.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/trace.h"

namespace kelvo {

namespace {


}  // namespace

void ExactDeleter::operator()(ExactProblem* p) const { exact_free(p); }

void PermStore::grow(uint32_t chunk) {
  if (chunk >= chunks_.size()) chunks_.resize(chunk + 1);
  chunks_[chunk] = std::make_unique_for_overwrite<Mask320[]>(CHUNK);
}

size_t PermStore::bytes() const {
  size_t n = 0;
  for (const auto& c : chunks_) n += c ? CHUNK * sizeof(Mask320) : 0;
  return n;
}

void PermStore::release() { chunks_.clear(); }

void DLX_clear(Engine& e, int mode) {
  PermState& s = e.perm;
  s.nPbase = s.nPe = s.nP = 0;
  // Mode 0 keeps fco: the cover trials pass the roles of their set list in it.
  if (mode & 1) std::memset(s.fco, 0, sizeof s.fco);
  m_clear(s.SMASK);
  m_clear(s.LMASK);
  std::memset(s.kzbit, 0, sizeof s.kzbit);
  s.d_sets = s.d_cans = 0;
  s.d_perms = 0;
  s.perm_accummed = s.nperms = 0;
  s.dead = 0;
  s.g_kill = s.g_live = 0;
  s.nzone = 0;
  s.aur_fail = 0;
  s.g_aurcause = 0;
  s.scan_stopped = false;
  if (mode & 1) s.check = false;
}

bool DLX_alloc(Engine& e, int rows, int cols) {
  PermState& s = e.perm;
  s.d_rows = rows;
  s.d_cols = cols;
  s.d_sets = s.d_cans = 0;
  // Library columns are the sets (rows here), library rows the candidates.
  if (s.dlx && s.dlx_rows >= cols && s.dlx_cols >= rows &&
      s.dlx_rows * int64_t{s.dlx_cols} <= 4 * int64_t{cols} * rows + 4096) {
    exact_reset(s.dlx.get());
  } else {
    s.dlx.reset(exact_alloc(cols, rows));
    s.dlx_rows = s.dlx ? cols : 0;
    s.dlx_cols = s.dlx ? rows : 0;
  }
  if (static_cast<int>(s.dr_index.size()) < cols) s.dr_index.resize(cols);
  return s.dlx != nullptr;
}

int DLX_addset(Engine& e, int set, int kind) {
  PermState& s = e.perm;
  if (perm_refused(e) || !s.dlx || set < 0 || set >= NSETID - 1) return 1;
  if (s.d_sets + 1 >= s.d_rows) return 1;
  ExactProblem* p = s.dlx.get();
  const int row = s.d_sets + 1;
  int count = 1;
  if (set == VSET) {
    if (kind == 8) sim_log(e, "DLX with VSET link\n", LOG_ENGINE | LOG_ERROR);
    if (s.vset_k > 0 && s.setnp[VSET] > 0) count = s.vset_k;
  }
  if (exact_declare_col(p, row, count)) {
    sim_log(e, "DLX:decl row\n", LOG_ENGINE | LOG_ERROR);
    return 1;
  }
  s.d_sid[set] = static_cast<int16_t>(row);
  int fail = 0;
  m_foreach(s.SET[set], [&](int n) {
    if (fail) return;
    const int cand = s.r_index[n];
    if ((s.passume & 1) && m_test(s.PASSUME0, n)) {
      if (!(s.kzbit[cand] & (KZ_ELIM | KZ_TRUTHELIM))) {
        s.kzbit[cand] |= KZ_ELIM | KZ_TRUTHELIM;
        ++s.dead;
      }
      return;
    }
    int col;
    if (s.ic_index[cand] == s.icode2) {
      col = s.dp_index[cand];
    } else {
      // A link brings no candidate of its own, except the ones a check must try.
      if (kind == 8 && !m_test(s.SMASK, n) &&
          !(s.check && (m_test(s.chk_elim, n) || m_test(s.chk_assign, n))))
        return;
      col = s.d_cans + 1;
      if (col + 1 >= s.d_cols) {
        sim_log(e, "Bdlxadd\n", LOG_ENGINE | LOG_ERROR);
        fail = 1;
        return;
      }
      if (exact_declare_row(p, col, 1)) {
        sim_log(e, "DLX:decl col\n", LOG_ENGINE | LOG_ERROR);
        fail = 1;
        return;
      }
      s.ic_index[cand] = s.icode2;
      s.dp_index[cand] = static_cast<int16_t>(col);
      s.dr_index[col] = static_cast<int16_t>(n);
      ++s.d_cans;
    }
    if (exact_declare_entry(p, col, row)) {
      sim_log(e, "DLX:entry\n", LOG_ENGINE | LOG_ERROR);
      fail = 1;
    }
  });
  if (fail) return 1;
  ++s.d_sets;
  return 0;
}

int DLX_relax(Engine& e, int set) {
  PermState& s = e.perm;
  if (perm_refused(e) || !s.dlx || set < 0 || set >= NSETID - 1) return 1;
  if ((e.cs.a_options & OPT_STRONG) && m_subset(s.SET[set], s.SMASK)) return 0;
  const int col = s.d_cans + 1;
  if (col + 1 >= s.d_cols) {
    sim_log(e, "Bdlxadd\n", LOG_ENGINE | LOG_ERROR);
    return 1;
  }
  ExactProblem* p = s.dlx.get();
  if (exact_declare_row(p, col, 1)) {
    sim_log(e, "DLX:decl col\n", LOG_ENGINE | LOG_ERROR);
    return 1;
  }
  s.dr_index[col] = -1;
  ++s.d_cans;
  if (exact_declare_entry(p, col, s.d_sid[set])) {
    sim_log(e, "DLX:entry\n", LOG_ENGINE | LOG_ERROR);
    return 1;
  }
  return 0;
}

namespace {

bool aur_rejects(const PermState& s, const Mask320& m) {
  for (int i = 0; i < s.nsudur && i < MAXUR; ++i)
    if (m_count(m_and_of(m, s.UR[i])) > s.ur_threshold[i]) return true;
  return false;
}

}  // namespace

int DLX_run(Engine& e, int flags, SudPath* rec) {
  PermState& s = e.perm;
  ExactProblem* p = s.dlx.get();
  if (!p) return DLX_LIMIT;
  s.aur_fail = 0;
  s.AURF.clear();
  const bool aurs = (e.cs.a_options & OPT_AURS) && s.nsudur > 0;

  // 1. Assumed-true truth candidates are in every solution.
  if (s.passume & 2) {
    int bad = 0;
    m_foreach(s.PASSUME1, [&](int n) {
      const int cand = s.r_index[n];
      if (bad || !m_test(s.SMASK, n) || s.ic_index[cand] != s.icode2) return;
      if (exact_push(p, s.dp_index[cand])) bad = 1;
    });
    if (bad) return -1;
  }

  // The stop request is polled after every solution, and inside the search
  // while it looks for the next one.
  const bool check = s.check;
  exact_stop(p, stop_requested_poll, &e);
  for (;;) {
    int count = 0;
    const int* rows = exact_solve(p, &count);
    if (!rows) {
      if (exact_stopped(p)) return DLX_STOPPED;
      break;
    }
    if (stop_requested(e)) return DLX_STOPPED;
    Mask320 m = {};
    for (int i = 0; i < count; ++i) {
      const int n = s.dr_index[rows[i]];
      if (n >= 0) m_set(m, n);
    }
    if (aurs && aur_rejects(s, m)) {
      if (static_cast<int>(s.AURF.size()) < MAXAURF) s.AURF.push_back(m_and_of(m, s.SMASK));
      ++s.aur_fail;
      continue;
    }
    if (s.vset_k > 0) {
      const int k = m_count(m_and_of(m, s.SET[VSET]));
      if (k < s.vset_k) continue;
    }
    Mask320& slot = s.P.slot(s.nP);
    slot = m;
    m_and(slot, s.SMASK);
    s.nP = (s.nP + 1) & (MAXPERMS - 1);
    if (s.nP == 0) s.nP = s.nPbase;
    if (check && (m_meets(m, s.chk_elim) || !m_subset(s.chk_assign, m))) return DLX_CHECKFAIL;
    ++s.d_perms;
    if (s.d_perms > PERM_LIMIT) {
      sim_trace(e, "d_perms=%d MAXPERMS=%d  count=%d\n", static_cast<int>(s.d_perms),
                  static_cast<int>(MAXPERMS), static_cast<int>(s.d_perms));
      return DLX_LIMIT;
    }
    if ((flags & DA_MAXFILL) && s.d_perms > AK_MAXFILL) {
      sim_log(e, "AK_MAXFILL!", LOG_ENGINE | LOG_ERROR);
      sim_trace(e, "DLX_run: AK_MAXFILL over! perms=%d\n", static_cast<int>(s.d_perms));
      return DLX_LIMIT;
    }
  }
  s.perm_accummed = s.nperms = s.d_perms;
  if (rec) rec->nperm = static_cast<int32_t>(s.d_perms);
  return s.d_perms ? 0 : DLX_NOPERM;
}

namespace {

// Marks the nine positions of a real set's house in kzbit.
void mark_house(PermState& s, int set, uint8_t bit) {
  if (set < 0 || set >= NREAL) return;
  for (int k = 0; k < 9; ++k) s.kzbit[bu_member(set, k)] |= bit;
}

int limit_result(Engine& e, SudPath& p, bool say) {
  if (say) sim_log(e, "DLX A limit\n", LOG_ENGINE | LOG_ERROR);
  p.flags |= PF_LIMIT | PF_ANALYSED;
  return ANAL_FAIL;
}

}  // namespace

int DLX_anal(Engine& e, int pathno, int flags) {
  PermState& s = e.perm;
  EditBuffer& b = e.ebuf;
  if (pathno < 0 || pathno >= NPATHSLOT) return ANAL_FAIL;
  SudPath& p = b.sudpath[pathno];
  s.last_path = pathno;

  // 1. The decoded lists; positions and counts are checked before use.
  const int nt = p.nsets < 0 ? 0 : std::min<int>(p.nsets, MAXLISTSETS);
  const int nl = p.nlsets < 0 ? 0 : std::min<int>(p.nlsets, MAXLISTSETS);
  const bool lists_ok =
      p.ssets >= 0 && p.ssets + nt <= SSDSIZE && p.lsets >= 0 && p.lsets + nl <= LSDSIZE;
  DLX_clear(e, 1);
  if (perm_refused(e) || !lists_ok) return limit_result(e, p, false);
  const bool zones = (flags & DA_DISPLAY) && (e.cs.g_dispmode & DM_ELIMZONES);
  const uint16_t* truths = &b.ssd[p.ssets];
  const uint16_t* links = &b.lsd[p.lsets];
  auto link_at = [&](int i) { return links[i] & 0x1FF; };
  auto active = [&](int id) { return id < NSETID - 1 && (b.Lflag[id] & LF_ACTIVE); };

  // 2. Nothing to analyse.
  if (nt == 0) {
    p.flags |= PF_ANALYSED;
    return 0;
  }

  // 3. A new stamp: no candidate has a column yet.
  if (++s.icode2 == 0) {
    std::memset(s.ic_index, 0, sizeof s.ic_index);
    s.icode2 = 1;
  }
  p.nanal = 0;
  const int vk = e.cs.g_vapply & 0xF;
  s.vset_k = ((e.cs.a_options & OPT_VIRTUAL) && vk && s.setnp[VSET]) ? vk : 0;
  const bool aurs = (e.cs.a_options & OPT_AURS) && s.nsudur > 0;

  // 4. Truths that touch no link and no other truth only multiply the count.
  bool skip[MAXLISTSETS] = {};
  if (nt > 7 && nt - nl >= 6 && !aurs) {
    Mask320 lm = {};
    for (int i = 0; i < nl; ++i)
      if (active(link_at(i))) m_or(lm, s.SET[link_at(i)]);
    int entered = 0;
    for (int i = 0; i < nt; ++i) {
      const int t = truths[i];
      if (t >= NSETID - 1) continue;
      bool isolated = !m_meets(s.SET[t], lm);
      for (int j = 0; j < nt && isolated; ++j)
        if (j != i && truths[j] < NSETID - 1 && m_meets(s.SET[t], s.SET[truths[j]]))
          isolated = false;
      skip[i] = isolated;
      if (!isolated) ++entered;
    }
    if (entered <= 1) return limit_result(e, p, false);
  }

  // 5. Sizes.
  int live = 0;
  for (int i = 0; i < nt; ++i)
    if (truths[i] < NSETID - 1) live += s.setnp[truths[i]];
  if (!DLX_alloc(e, nt + nl + 2, nl + live + 2)) return limit_result(e, p, true);

  // 6-8. Truths, active links, their slack.
  for (int i = 0; i < nt; ++i) {
    const int t = truths[i];
    if (skip[i] || t >= NSETID - 1) continue;
    if (DLX_addset(e, t, 4)) return limit_result(e, p, true);
    m_or(s.SMASK, s.SET[t]);
    if (zones) mark_house(s, t, KZ_TRUTHZONE);
    s.fco[t] = FCO_TRUTH;
  }
  for (int i = 0; i < nl; ++i) {
    const int l = link_at(i);
    if (!active(l) || s.fco[l]) continue;
    m_or(s.LMASK, s.SET[l]);
    if (DLX_addset(e, l, 8)) return limit_result(e, p, true);
    s.fco[l] = FCO_LINK;
    ++p.nanal;
    if (zones) mark_house(s, l, KZ_LINKZONE);
  }
  bool relaxed[NSETID] = {};
  for (int i = 0; i < nl; ++i) {
    const int l = link_at(i);
    if (!active(l) || s.fco[l] != FCO_LINK || relaxed[l]) continue;
    relaxed[l] = true;
    if (DLX_relax(e, l)) return limit_result(e, p, true);
  }

  // 10. Diagnostics only.
  if (s.d_cans >= s.d_cols) sim_log(e, "d_cans>=d_cols", LOG_ENGINE | LOG_ERROR);
  if (s.d_sets >= s.d_rows) sim_log(e, "d_sets>=d_rows", LOG_ENGINE | LOG_ERROR);

  // 11-14. Enumerate.
  const int r = DLX_run(e, flags, &p);
  if (r == DLX_LIMIT) return limit_result(e, p, true);
  if (r == DLX_STOPPED) {
    p.flags |= PF_ANALYSED;
    return e.loop.exitflag.load();
  }
  p.ntcand = static_cast<int16_t>(bit729(e, s.SMASK));
  if (r < 0) {
    sim_log(e, "Bad Assumption\n", LOG_ENGINE | LOG_ERROR);
    p.flags |= PF_BADASSUME | PF_ANALYSED;
    return ANAL_FAIL;
  }
  if (r == DLX_NOPERM) {
    sim_log(e, "Illegal logic\n", LOG_ENGINE | LOG_ERROR);
    set_path_class(e, pathno, "Illegal Logic");
    p.flags |= PF_ILLEGAL | PF_ANALYSED;
    return ANAL_FAIL;
  }
  if (r == DLX_CHECKFAIL) {
    p.flags |= PF_ANALYSED;
    return r;
  }

  // 15-16. Results; with AURs, which of them only the AURs give.
  if (aurs && s.aur_fail > 0) {
    const uint32_t keep = s.nP;
    for (const Mask320& m : s.AURF) {
      s.P.slot(s.nP) = m;
      s.nP = (s.nP + 1) & (MAXPERMS - 1);
    }
    PB_mark_dead(e, p, 3333);
    s.narkill = s.g_kill;
    s.narlive = s.g_live;
    s.nP = keep;
  }
  PB_mark_dead(e, p, zones ? 1 : 0);
  if (s.scan_stopped) {
    p.flags |= PF_ANALYSED;
    return e.loop.exitflag.load();
  }
  if (aurs && s.aur_fail > 0) {
    if (s.g_kill != s.narkill) s.g_aurcause |= 1;
    if (s.g_live != s.narlive) s.g_aurcause |= 2;
    p.aurcause = s.g_aurcause;
  }

  // 17. Rank-0 links and the virtual-set status.
  if (flags) {
    p.nrank0 = static_cast<int16_t>(PB_saturate(e, links, nl));
    if ((flags & DA_DISPLAY) && !(flags & DA_NOVIRTUAL)) s.g_isvir = PB_virtual(e, VSET);
  }
  p.flags |= PF_ANALYSED;
  return s.scan_stopped ? e.loop.exitflag.load() : 0;
}

}  // namespace kelvo
