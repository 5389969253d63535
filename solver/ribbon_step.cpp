// fast_ribbon_step and fast_ribbon_rank: the stepped searches. With the
// target assumed true they follow what it forces, one truth per forced
// step: a truth (a set allowed by the filters) left with one candidate that
// is not yet false forces that candidate, whose peers become false; a truth
// left with none proves the target false.
//
// How the truths grow: every false candidate carries the truths its falsity
// rests on (its reason); a forced candidate rests on its truth and the
// reasons of that truth's false candidates; the logic of a contradiction is
// the union of those. The stepped search applies every forced candidate of
// a round at once, breadth first; the ranked search applies only those
// whose reason is smallest in the round and keeps the others for later,
// which finds smaller logic at a little more cost. A set of two candidates
// is not followed both ways: such a set waits until one of them is false.
// The search's size for a target is the truth count of the first
// contradiction it meets (the smallest of its round); a search for a given
// truth count succeeds when that count is the target's size. Sizes are
// worked out once per grid, parameters and variant, so the callers' loops
// over truth counts cost one propagation per target.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"
#include "solver/train_bits.h"

namespace kelvo {

namespace {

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

bool qualifies(const TrainState& T, int m, int tdig) {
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
//
// Per set it also keeps the count of its candidates not yet false (live) and
// whether one of them is true, so that a round looks only at the sets a new
// false candidate left with one candidate or none (touched).
struct PropState {
  Mask320 ZERO{}, TRU{}, OWN{};
  // Reasons: each call of make_false stores its reason once in the pool and
  // points its candidates at it.
  const SetBits** rz = nullptr;
  SetBits* pool = nullptr;
  int npool = 0;
  const PropState* base = nullptr;
  SetBits touched{};
  uint8_t live[324];
  SetBits has_true{};
  // The start of a propagation over the search grid: nothing false or true.
  void start(const TrainState& T, const SetBits** r, SetBits* p) {
    rz = r;
    pool = p;
    std::memcpy(live, T.setnc, sizeof live);
    has_true = SetBits{};
  }
  // A branch on top of b: b's candidates, its own reasons in r.
  void branch_of(const PropState& b, const SetBits** r, SetBits* p) {
    rz = r;
    pool = p;
    npool = 0;
    base = &b;
    ZERO = b.ZERO;
    TRU = b.TRU;
    OWN = Mask320{};
    touched = SetBits{};
    std::memcpy(live, b.live, sizeof live);
    has_true = b.has_true;
  }
  const SetBits& reason(int x) const {
    if (!base || m_test(OWN, x)) return *rz[x];
    return base->reason(x);
  }
  void make_true(const TrainState& T, int y) {
    m_set(TRU, y);
    for (int f = 0; f < 4; ++f) sb_set(has_true, T.csets[y][f]);
  }
  // nz: candidates not yet false (at most MAXCANS calls make some false).
  void make_false(const TrainState& T, const Mask320& nz, const SetBits& why) {
    if (!m_any(nz)) return;
    m_or(ZERO, nz);
    m_or(OWN, nz);
    const SetBits* r = &(pool[npool++] = why);
    m_foreach(nz, [&](int x) {
      rz[x] = r;
      for (int f = 0; f < 4; ++f) {
        const int s = T.csets[x][f];
        if (--live[s] <= 1) sb_set(touched, s);
      }
    });
  }
};

// The sets that may be truths when the target's digit is tdig (0..8); the
// digit matters only to the single-digit search.
SetBits truth_sets(const TrainState& T, int tdig) {
  SetBits qual{};
  for (int m = 0; m < 324; ++m)
    if (qualifies(T, m, tdig)) sb_set(qual, m);
  return qual;
}

struct Forced {
  int y, size;
  SetBits why;
};

// Singles rounds until a contradiction (its size; its truths in why), a stall
// (NO_SIZE, stalled set) or logic bigger than cap (NO_SIZE).
int run_singles(TrainState& T, PropState& S, const SetBits& qual, bool ranked, int cap, SetBits& why,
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
        if (sb_test(S.has_true, m)) continue;
        const int n = S.live[m];
        if (n > 1) continue;
        const Mask320& ms = T.QSET[m];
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
      S.make_true(T, f.y);
      Mask320 nz = T.PEER[f.y];
      m_andnot(nz, S.ZERO);
      S.make_false(T, nz, f.why);
    }
  }
  return NO_SIZE;
}

// What a branch of the pair mode came to: its size (NO_SIZE: no
// contradiction within the cap), the contradiction's truths, its own false
// candidates and the rounds it ran.
struct BranchOutcome {
  int size;
  SetBits why;
  Mask320 own;
  int64_t nodes;
};

// The propagation from target t; the size of its first contradiction (NO_SIZE
// for none within cap truths) and, when why is given, that contradiction's truths.
//
// Pair mode: when the singles stall, a truth left with two candidates is
// followed both ways, each branch by singles alone. Both branches failing is
// the contradiction (both branches' truths, the pair's truth and what made
// its other candidates false); one failing makes its candidate false (for
// the truths of that branch) and the singles go on; a candidate both
// branches make false is false (for the truths of both and the pair's).
// qual: the sets that may be truths for t (truth_sets).
int propagate(Engine& e, int t, const SetBits& qual, bool ranked, int cap, SetBits* why, bool pairs = true,
              bool* stalled_out = nullptr) {
  TrainState& T = train(e);
  static thread_local const SetBits* rz0[MAXCANS];
  static thread_local const SetBits* rz1[2][MAXCANS];
  static thread_local SetBits pool0[MAXCANS], pool1[2][MAXCANS];
  static thread_local BranchOutcome outcome[MAXCANS];
  PropState S;
  S.start(T, rz0, pool0);
  S.make_true(T, t);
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
    // A candidate is in up to four pairs; its branch depends on S and on it
    // alone, so within a pass it is followed once and its outcome kept.
    Mask320 kept{};
    for (int m = 0; m < 324 && !progress; ++m) {
      if (!sb_test(qual, m)) continue;
      const Mask320& ms = T.QSET[m];
      if (sb_test(S.has_true, m) || S.live[m] != 2) continue;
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
      bool fresh[2] = {};
      auto follow = [&](int k) {
        PropState& b = B[k];
        b.branch_of(S, rz1[k], pool1[k]);
        b.make_true(T, alt[k]);
        Mask320 nz = T.PEER[alt[k]];
        m_andnot(nz, S.ZERO);
        b.make_false(T, nz, SetBits{});
        bool st = false;
        return run_singles(T, b, qual, ranked, cap, rc[k], st);
      };
      for (int k = 0; k < 2; ++k) {
        BranchOutcome& o = outcome[alt[k]];
        if (m_test(kept, alt[k])) {
          sz[k] = o.size;
          rc[k] = o.why;
          T.nodes += o.nodes;
          continue;
        }
        const int64_t nodes0 = T.nodes;
        sz[k] = follow(k);
        fresh[k] = true;
        m_set(kept, alt[k]);
        o.size = sz[k];
        o.why = rc[k];
        o.own = B[k].OWN;
        o.nodes = T.nodes - nodes0;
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
      Mask320 both = outcome[alt[0]].own;
      m_and(both, outcome[alt[1]].own);
      if (!m_any(both)) continue;
      // The reasons are in the branches' states: a kept branch is followed
      // again for them (its rounds counted once).
      for (int k = 0; k < 2; ++k)
        if (!fresh[k]) {
          const int64_t nodes0 = T.nodes;
          follow(k);
          T.nodes = nodes0;
        }
      m_foreach(both, [&](int x) {
        SetBits r = base;
        sb_or(r, B[0].reason(x));
        sb_or(r, B[1].reason(x));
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

int ribbon_stepped(Engine& e, int t, int a, int limit, bool ranked) {
  TrainState& T = train(e);
  const TrParams& P = T.P;
  if (a < 1 || t < 0 || t >= T.q_inode || limit <= 0) return 0;
  if (stop_requested(e)) return 0;
  const uint64_t key = static_cast<uint64_t>(P.t_prob & 0x1FF) | static_cast<uint64_t>(P.t_bars & 15) << 9 |
                       static_cast<uint64_t>(P.t_fish != 0) << 13 |
                       static_cast<uint64_t>(P.NO_SING != 0) << 14 | static_cast<uint64_t>(ranked) << 15;
  if (T.step_stamp != T.grid_stamp || T.step_key != key ||
      static_cast<int>(T.step_size.size()) != T.q_inode) {
    T.step_stamp = T.grid_stamp;
    T.step_key = key;
    T.step_size.assign(T.q_inode, 0);
  }
  int16_t& sz = T.step_size[t];
  if (sz == 0)
    sz = static_cast<int16_t>(propagate(e, t, truth_sets(T, T.r_id[t] % 9), ranked, TR_MAXQ, nullptr));
  if (sz != a) return 0;
  if (T.rate_only) {
    ++T.rate_found;
    return 1;
  }
  SetBits why{};
  if (propagate(e, t, truth_sets(T, T.r_id[t] % 9), ranked, TR_MAXQ, &why) != a) return 0;
  int n = 0;
  for (int s = 0; s < 324; ++s)
    if (sb_test(why, s)) T.qsets[n++] = s;
  T.nQ = n;
  m_clear(T.KILL);
  m_clear(T.LIVE);
  m_set(T.KILL, t);
  T.p_perm = 0;
  tr_save(e, t, TB_SMALL, limit);
  if (T.P.t_report) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s L%-2d step %-2d %s(%3d,%3d) find %-2d elim %-2d asgn %-2d max: Z %-6d P %-5d Q %-3d\n",
                  ranked ? "PRANK " : "PSTEP ", a, T.t_step, p2xp_out(e, T.r_id[t], 0), t, T.r_id[t], 1,
                  1, 0, 0, 0, a);
    sim_log(e, line, LOG_ENGINE);
  }
  return 1;
}

}  // namespace

int tr_step_min(Engine& e, int& cand) {
  TrainState& T = train(e);
  int best = NO_SIZE;
  cand = -1;
  // The truth sets per digit, worked out once for the grid.
  SetBits qual[9];
  bool have[9] = {};
  auto quals = [&](int t) -> const SetBits& {
    const int d = T.P.t_fish ? T.r_id[t] % 9 : 0;
    if (!have[d]) qual[d] = truth_sets(T, d), have[d] = true;
    return qual[d];
  };
  // Singles alone first: they give most steps their size at once, and the
  // bound that keeps the pair mode of the other targets short.
  std::vector<int> stalled;
  for (int t = 0; t < T.q_inode; ++t) {
    if (!m_test(T.TARGETS, t)) continue;
    if (stop_requested(e)) return 0;
    bool st = false;
    const int s = propagate(e, t, quals(t), false, std::min(best - 1, 30), nullptr, false, &st);
    if (s < best) best = s, cand = t;
    if (s == NO_SIZE && st) stalled.push_back(t);
  }
  for (int t : stalled) {
    if (best <= 2) break;  // a pair needs a truth and two branches
    if (stop_requested(e)) return 0;
    const int s = propagate(e, t, quals(t), false, std::min(best, 30), nullptr);
    if (s < best || (s == best && t < cand)) best = s, cand = t;
  }
  return best < NO_SIZE ? best : 0;
}

int fast_ribbon_step(Engine& e, int t, int a, int limit) { return ribbon_stepped(e, t, a, limit, false); }

int fast_ribbon_rank(Engine& e, int t, int a, int limit) { return ribbon_stepped(e, t, a, limit, true); }

}  // namespace kelvo
