// The stepped search's propagation as first written, kept as the reference
// the fast kernel in solver/ribbon_step.cpp is checked against: every target
// propagated from scratch, reasons as plain set bitmaps, every qualifying set
// of a pair tried in both branches with full reasons.
#pragma once

#include <algorithm>
#include <bit>
#include <vector>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"
#include "solver/train_bits.h"

namespace kelvo::step_ref {


struct SetBits {
  uint64_t w[6];
};
inline void sb_set(SetBits& b, int s) { b.w[s >> 6] |= uint64_t{1} << (s & 63); }
inline bool sb_test(const SetBits& b, int s) { return b.w[s >> 6] >> (s & 63) & 1; }
inline void sb_or(SetBits& a, const SetBits& b) {
  for (int i = 0; i < 6; ++i) a.w[i] |= b.w[i];
}
inline int sb_count(const SetBits& b) {
  int c = 0;
  for (uint64_t x : b.w) c += tr_pc64(x);
  return c;
}

constexpr int NO_SIZE = 0x7FFF;
constexpr int MAX_ROUNDS = 81;

inline bool qualifies(const TrainState& T, int m, int tdig) {
  const TrParams& P = T.P;
  const int n = T.setnc[m];
  if (n > 9 || !(P.t_prob >> n & 1)) return false;
  if (P.NO_SING && n <= 1) return false;
  if (P.t_bars >> (m / 81) & 1) return false;
  if (P.t_fish && (m >= 162 && m < 243 ? true : m % 9 != tdig)) return false;
  return true;
}

// A propagation state: the false and true candidates and the reasons of the
// false ones. A branch state keeps the reasons of its own new false
// candidates (OWN) and reads the older ones from its base.
struct PropState {
  Mask320 ZERO{}, TRU{}, OWN{};
  SetBits* rz = nullptr;
  const PropState* base = nullptr;
  SetBits touched{};
  const SetBits& reason(int x) const {
    if (!base || m_test(OWN, x)) return rz[x];
    return base->reason(x);
  }
  void make_false(const TrainState& T, const Mask320& nz, const SetBits& why) {
    m_or(ZERO, nz);
    m_or(OWN, nz);
    m_foreach(nz, [&](int x) {
      rz[x] = why;
      for (int f = 0; f < 4; ++f) sb_set(touched, T.csets[x][f]);
    });
  }
};

struct Forced {
  int y, size;
  SetBits why;
};

// Singles rounds until a contradiction (its size; its truths in why), a stall
// (NO_SIZE, stalled set) or logic bigger than cap (NO_SIZE).
inline int run_singles(TrainState& T, PropState& S, const SetBits& qual, bool ranked, int cap, SetBits& why,
                bool& stalled) {
  stalled = false;
  // Each call runs to its end before another starts: one list serves them all.
  static thread_local std::vector<Forced> forced;
  // Slot of a forced candidate in this round's list, by open candidate.
  static thread_local int16_t slot[MAXCANS];
  static thread_local uint32_t slot_round[MAXCANS];
  static thread_local uint32_t round_id = 0;
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    ++T.nodes;
    int best = NO_SIZE;
    SetBits best_why{};
    forced.clear();
    ++round_id;
    SetBits touched = S.touched;
    for (int i = 0; i < 6; ++i) touched.w[i] &= qual.w[i];
    S.touched = SetBits{};
    for (int wi = 0; wi < 6; ++wi)
      for (uint64_t x = touched.w[wi]; x; x &= x - 1) {
        const int m = 64 * wi + std::countr_zero(x);
        const Mask320& ms = T.QSET[m];
        if (m_meets(ms, S.TRU)) continue;
        const int n = tr_count_andnot_upto(ms, S.ZERO, 1);
        if (n > 1) continue;
        SetBits r{};
        sb_set(r, m);
        int y = -1;
        m_foreach(ms, [&](int z) {
          if (m_test(S.ZERO, z))
            sb_or(r, S.reason(z));
          else
            y = z;
        });
        const int sz = sb_count(r);
        if (n == 0) {
          if (sz < best) best = sz, best_why = r;
          continue;
        }
        if (slot_round[y] != round_id) {
          slot_round[y] = round_id;
          slot[y] = static_cast<int16_t>(forced.size());
          forced.push_back({y, sz, r});
        } else if (sz < forced[slot[y]].size) {
          forced[slot[y]].size = sz;
          forced[slot[y]].why = r;
        }
      }
    if (best < NO_SIZE) {
      if (best > cap) return NO_SIZE;
      why = best_why;
      return best;
    }
    if (forced.empty()) {
      stalled = true;
      return NO_SIZE;
    }
    int least = NO_SIZE;
    for (const Forced& f : forced) least = std::min(least, f.size);
    if (least > cap) return NO_SIZE;
    for (const Forced& f : forced) {
      if (ranked && f.size > least) {
        // Kept for a later round: its truth is looked at again.
        for (int fam = 0; fam < 4; ++fam) sb_set(S.touched, T.csets[f.y][fam]);
        continue;
      }
      if (m_test(S.ZERO, f.y)) {
        // Made false by a candidate forced earlier in this round.
        SetBits r = f.why;
        sb_or(r, S.reason(f.y));
        const int sz = sb_count(r);
        if (sz <= cap) {
          why = r;
          return sz;
        }
        continue;
      }
      m_set(S.TRU, f.y);
      Mask320 nz = T.PEER[f.y];
      m_andnot(nz, S.ZERO);
      S.make_false(T, nz, f.why);
    }
  }
  return NO_SIZE;
}

// The propagation from target t; the size of its first contradiction (NO_SIZE
// for none within cap truths) and, when why is given, that contradiction's truths.
//
// Pair mode: when the singles stall, a truth left with two candidates is
// followed both ways, each branch by singles alone. Both branches failing is
// the contradiction (both branches' truths, the pair's truth and what made
// its other candidates false); one failing makes its candidate false (for
// the truths of that branch) and the singles go on; a candidate both
// branches make false is false (for the truths of both and the pair's).
inline int propagate(Engine& e, int t, bool ranked, int cap, SetBits* why, bool pairs = true,
              bool* stalled_out = nullptr) {
  TrainState& T = train(e);
  static thread_local SetBits rz0[MAXCANS], rz1[2][MAXCANS];
  const int tdig = T.r_id[t] % 9;
  // The sets that may be truths for this target.
  SetBits qual{};
  for (int m = 0; m < 324; ++m)
    if (qualifies(T, m, tdig)) sb_set(qual, m);
  PropState S;
  S.rz = rz0;
  m_set(S.TRU, t);
  S.make_false(T, T.PEER[t], SetBits{});
  SetBits w{};
  for (int pass = 0; pass < MAX_ROUNDS; ++pass) {
    bool stalled = false;
    const int r = run_singles(T, S, qual, ranked, cap, w, stalled);
    if (r < NO_SIZE) {
      if (why) *why = w;
      return r;
    }
    if (stalled_out) *stalled_out = stalled;
    if (!stalled || !pairs) return NO_SIZE;
    bool progress = false;
    for (int m = 0; m < 324 && !progress; ++m) {
      if (!sb_test(qual, m)) continue;
      const Mask320& ms = T.QSET[m];
      if (m_meets(ms, S.TRU) || tr_count_andnot_upto(ms, S.ZERO, 2) != 2) continue;
      SetBits base{};
      sb_set(base, m);
      int alt[2], na = 0;
      m_foreach(ms, [&](int z) {
        if (m_test(S.ZERO, z))
          sb_or(base, S.reason(z));
        else
          alt[na++] = z;
      });
      SetBits rc[2];
      int sz[2];
      PropState B[2];
      for (int k = 0; k < 2; ++k) {
        PropState& b = B[k];
        b.rz = rz1[k];
        b.base = &S;
        b.ZERO = S.ZERO;
        b.TRU = S.TRU;
        m_set(b.TRU, alt[k]);
        Mask320 nz = T.PEER[alt[k]];
        m_andnot(nz, S.ZERO);
        b.make_false(T, nz, SetBits{});
        bool st = false;
        sz[k] = run_singles(T, b, qual, ranked, cap, rc[k], st);
      }
      if (sz[0] < NO_SIZE && sz[1] < NO_SIZE) {
        SetBits all = base;
        sb_or(all, rc[0]);
        sb_or(all, rc[1]);
        const int n = sb_count(all);
        if (n > cap) continue;
        if (why) *why = all;
        return n;
      }
      for (int k = 0; k < 2; ++k)
        if (sz[k] < NO_SIZE) {
          Mask320 one{};
          m_set(one, alt[k]);
          S.make_false(T, one, rc[k]);
          progress = true;
          break;
        }
      if (progress) break;
      // False either way: false (for the truths of both branches and the pair's).
      Mask320 both = B[0].OWN;
      m_and(both, B[1].OWN);
      m_foreach(both, [&](int x) {
        SetBits r = base;
        sb_or(r, B[0].rz[x]);
        sb_or(r, B[1].rz[x]);
        if (sb_count(r) > cap) return;
        Mask320 one{};
        m_set(one, x);
        S.make_false(T, one, r);
        progress = true;
      });
    }
    if (!progress) return NO_SIZE;
  }
  return NO_SIZE;
}

// The smallest contradiction size over the targets (0 for none up to 30
// truths) and the first target that has it, as tr_step_min finds them.
inline int ref_step_min(Engine& e, int& cand) {
  TrainState& T = train(e);
  int best = NO_SIZE;
  cand = -1;
  // Singles alone first: they give most steps their size at once, and the
  // bound that keeps the pair mode of the other targets short.
  std::vector<int> stalled;
  for (int t = 0; t < T.q_inode; ++t) {
    if (!m_test(T.TARGETS, t)) continue;
    if (stop_requested(e)) return 0;
    bool st = false;
    const int s = propagate(e, t, false, std::min(best - 1, 30), nullptr, false, &st);
    if (s < best) best = s, cand = t;
    if (s == NO_SIZE && st) stalled.push_back(t);
  }
  for (int t : stalled) {
    if (best <= 2) break;  // a pair needs a truth and two branches
    if (stop_requested(e)) return 0;
    const int s = propagate(e, t, false, std::min(best, 30), nullptr);
    if (s < best || (s == best && t < cand)) best = s, cand = t;
  }
  return best < NO_SIZE ? best : 0;
}

// The size of target t's first contradiction (NO_SIZE for none within cap)
// and, when why is given, its truths; ranked: the ranked search's order.
inline int ref_propagate(Engine& e, int t, bool ranked, int cap, SetBits* why) {
  return propagate(e, t, ranked, cap, why);
}

}  // namespace kelvo::step_ref
