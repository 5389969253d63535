// What the stored permutations prove: eliminations (through links and of truth
// candidates, the cannibals), assignments, zone eliminations, rank-0 links and
// the virtual-set status; and how the grid shows them.
#include <algorithm>
#include <climits>

#include "control/engine.h"
#include "model/stop.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// f over every stored permutation until it says false; the stop request is
// polled every SCAN_POLL permutations, and a stop ends this scan and every
// later one of the analysis (false, scan_stopped set).
template <class F>
bool scan_perms(Engine& e, F f) {
  PermState& s = e.perm;
  if (s.scan_stopped) return false;
  uint32_t left = SCAN_POLL;
  return s.P.all_of(s.nPe, s.nP, [&](const Mask320& x) {
    if (--left == 0) {
      left = SCAN_POLL;
      if (stop_requested(e)) {
        s.scan_stopped = true;
        return false;
      }
    }
    return f(x);
  });
}

}  // namespace

bool PB_all_meet(Engine& e, const Mask320& m) {
  return scan_perms(e, [&](const Mask320& x) { return m_meets(x, m); });
}

namespace {

// Candidates of the analysed links through position n (a candidate index),
// without the position's own candidate.
Mask320 seen_mask(const PermState& s, int n) {
  Mask320 seen = {};
  for (int f = 0; f < 4; ++f) {
    const int id = bu_candset(n, f);
    if (s.fco[id] & FCO_ISLINK) m_or(seen, s.SET[id]);
  }
  if (s.p_index[n] != NO_INDEX) m_clr(seen, s.p_index[n]);
  return seen;
}

void list_kill(PermState& s, int cand) {
  if (s.g_kill < MAXKILL) s.killlist[s.g_kill++] = static_cast<int16_t>(cand);
}

}  // namespace

int PB_mark_dead(Engine& e, SudPath& rec, int zones) {
  PermState& s = e.perm;
  const int N = std::min(s.g_inode, MAXCANS);
  // 1.
  m_clear(s.AUX);
  m_clear(s.SET[325]);
  s.g_kill = s.g_live = 0;
  s.nzone = 0;

  // 2. A link candidate outside the truths dies when every permutation makes
  // a candidate it sees through an analysed link true.
  Mask320 outside = s.LMASK;
  m_andnot(outside, s.SMASK);
  m_foreach(outside, [&](int n) {
    if (n >= N) return;
    const int cand = s.r_index[n];
    if (!PB_all_meet(e, seen_mask(s, cand))) return;
    s.kzbit[cand] |= KZ_ELIM;
    m_set(s.AUX, n);
    m_set(s.SET[325], n);
    list_kill(s, cand);
  });

  // 3. Union and intersection of all permutations.
  m_clear(s.E1);
  m_fill(s.A1);
  bool any = false;
  scan_perms(e, [&](const Mask320& x) {
    m_or(s.E1, x);
    m_and(s.A1, x);
    any = true;
    return true;
  });
  if (s.scan_stopped) return 0;  // a part of the union would make false eliminations
  if (!any) m_clear(s.A1);
  s.A0 = s.SMASK;
  m_andnot(s.A0, s.E1);

  // 4. Truth candidates never true, and candidates always true.
  for (int n = 0; n < N; ++n) {
    const int cand = s.r_index[n];
    if (m_test(s.A0, n)) {
      m_set(s.SET[325], n);
      s.kzbit[cand] |= KZ_ELIM | KZ_TRUTHELIM;
      list_kill(s, cand);
    }
    if (m_test(s.A1, n)) {
      s.kzbit[cand] |= KZ_ASSIGN;
      if (s.g_live < MAXLIVE) s.livelist[s.g_live++] = static_cast<int16_t>(cand);
    }
  }
  // 5. The AURs' second opinion wants the counts only.
  if (zones == 3333) return 0;

  // 6. Empty positions in the links' houses that the logic would clear too.
  if (zones) {
    for (int n = 0; n < NCAND; ++n) {
      if (e.cube.G99[n] & CUBE_LIVE) continue;
      if ((s.kzbit[n] & (KZ_LINKZONE | KZ_TRUTHZONE)) != KZ_LINKZONE) continue;
      const Mask320 seen = seen_mask(s, n);
      if (m_any(seen) && PB_all_meet(e, seen)) {
        s.kzbit[n] |= KZ_ELIM | KZ_ZONEELIM;
        ++s.nzone;
      }
    }
  }
  if (s.scan_stopped) return 0;

  // 7. The record.
  rec.nkill = static_cast<int16_t>(s.g_kill);
  rec.nlive = static_cast<int16_t>(s.g_live);
  rec.nzone = static_cast<int16_t>(s.nzone);
  e.cube.PSET[325].nlive = static_cast<int16_t>(s.g_kill);
  uint32_t r = 0;
  if (s.g_kill > 0) r |= PF_ELIMS;
  if (s.nzone > 0) r |= PF_ZONES;
  rec.flags |= r;
  return static_cast<int>(r);
}

int PB_saturate(Engine& e, const uint16_t* links, int count) {
  PermState& s = e.perm;
  uint16_t* Lflag = e.ebuf.Lflag;
  int rank0 = 0;
  for (int i = 0; i < count; ++i) {
    const int id = links[i] & 0x1FF;
    if (id >= NSETID - 1) continue;
    Lflag[id] &= static_cast<uint16_t>(~(LF_ONE | LF_ALL | LF_RANK0));
    const int lnc = m_count(m_and_of(s.SET[id], s.SMASK));
    s.LNC[id] = static_cast<uint8_t>(lnc);
    if (lnc == 1) Lflag[id] |= LF_ONE;
    if (lnc > 0 && m_subset(s.SET[id], s.SMASK)) Lflag[id] |= LF_ALL;
    if ((Lflag[id] & LF_ACTIVE) && s.d_perms > 0 && PB_all_meet(e, s.SET[id])) {
      Lflag[id] |= LF_RANK0;
      ++rank0;
    }
  }
  return rank0;
}

int PB_virtual(Engine& e, int set) {
  PermState& s = e.perm;
  if (set != VSET || s.vset_k <= 0 || !s.setnp[VSET] || s.d_perms == 0 ||
      !m_subset(s.SET[VSET], s.SMASK))
    return 0;
  const int vc = m_count(s.SET[VSET]);
  int status = 5, fewest_true = INT_MAX, fewest_false = INT_MAX;
  scan_perms(e, [&](const Mask320& x) {
    const int c = m_count(m_and_of(x, s.SET[VSET]));
    if (c == 0) status &= ~1;
    if (c == vc) status &= ~4;
    fewest_true = std::min(fewest_true, c);
    fewest_false = std::min(fewest_false, vc - c);
    return true;
  });
  if (s.scan_stopped) return 0;
  if (status & 1) s.g_visnp = fewest_true;
  if (status & 4) s.g_visnn = fewest_false;
  return status;
}

void clear_kill_flags(Engine& e, int n) {
  PermState& s = e.perm;
  if (n < 0) {
    std::fill(std::begin(s.kzbit), std::end(s.kzbit), 0);
  } else if (n < NCAND) {
    s.kzbit[n] = 0;
  }
}

bool is_elimination(Engine& e, int n) {
  return n >= 0 && n < NCAND && !perm_refused(e) && (e.perm.kzbit[n] & KZ_ELIM);
}

void PB_show_results(Engine& e) {
  const PermState& s = e.perm;
  uint8_t* hbg = e.cube.hbg;
  const uint8_t* g = e.cube.G99;
  for (int n = 0; n < NCAND; ++n) {
    uint8_t& h = hbg[n];
    if (h == 1 || h == 2 || h == 3 || h == 4 || h == 13) h = 0;
    if (perm_refused(e)) continue;
    const uint8_t k = s.kzbit[n];
    const int idx = s.p_index[n];
    if (!(g[n] & CUBE_LIVE)) {
      if ((k & (KZ_ELIM | KZ_ZONEELIM)) == (KZ_ELIM | KZ_ZONEELIM)) h = 13;
      continue;
    }
    if ((k & (KZ_ELIM | KZ_TRUTHELIM)) == (KZ_ELIM | KZ_TRUTHELIM))
      h = 3;
    else if (k & KZ_ELIM)
      h = 2;
    else if (k & KZ_ASSIGN)
      h = 4;
    else if (idx != NO_INDEX && m_test(s.SMASK, idx))
      h = 1;
  }
}

}  // namespace kelvo
