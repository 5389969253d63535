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

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"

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
  for (uint64_t x : b.w) c += std::popcount(x);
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

// The propagation from target t; the size of its first contradiction (NO_SIZE
// for none within cap truths) and, when why is given, that contradiction's truths.
int propagate(Engine& e, int t, bool ranked, int cap, SetBits* why) {
  TrainState& T = train(e);
  static thread_local SetBits rz[MAXCANS];  // reasons of the false candidates
  const int tdig = T.r_id[t] % 9;
  Mask320 ZERO = T.PEER[t], TRU{};
  m_set(TRU, t);
  SetBits touched{};
  m_foreach(ZERO, [&](int x) {
    rz[x] = SetBits{};
    for (int f = 0; f < 4; ++f) sb_set(touched, T.csets[x][f]);
  });
  struct Forced {
    int y, size;
    SetBits why;
  };
  std::vector<Forced> forced;
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    ++T.nodes;
    int best = NO_SIZE;
    SetBits best_why{};
    forced.clear();
    SetBits next{};
    for (int wi = 0; wi < 6; ++wi)
      for (uint64_t x = touched.w[wi]; x; x &= x - 1) {
        const int m = 64 * wi + std::countr_zero(x);
        if (m >= 324 || !qualifies(T, m, tdig)) continue;
        const Mask320& ms = T.QSET[m];
        if (m_meets(ms, TRU)) continue;
        Mask320 rest = ms;
        m_andnot(rest, ZERO);
        const int n = m_count(rest);
        if (n > 1) continue;
        SetBits r{};
        sb_set(r, m);
        int y = -1;
        m_foreach(ms, [&](int z) {
          if (m_test(ZERO, z))
            sb_or(r, rz[z]);
          else
            y = z;
        });
        const int sz = sb_count(r);
        if (n == 0) {
          if (sz < best) best = sz, best_why = r;
          continue;
        }
        auto it = std::find_if(forced.begin(), forced.end(), [&](const Forced& f) { return f.y == y; });
        if (it == forced.end())
          forced.push_back({y, sz, r});
        else if (sz < it->size)
          it->size = sz, it->why = r;
      }
    if (best < NO_SIZE) {
      if (best > cap) return NO_SIZE;
      if (why) *why = best_why;
      return best;
    }
    if (forced.empty()) return NO_SIZE;
    int least = NO_SIZE;
    for (const Forced& f : forced) least = std::min(least, f.size);
    if (least > cap) return NO_SIZE;
    for (const Forced& f : forced) {
      if (ranked && f.size > least) {
        // Kept for a later round: its truth is looked at again.
        for (int fam = 0; fam < 4; ++fam) sb_set(next, T.csets[f.y][fam]);
        continue;
      }
      if (m_test(ZERO, f.y)) {
        // Made false by a candidate forced earlier in this round.
        SetBits r = f.why;
        sb_or(r, rz[f.y]);
        const int sz = sb_count(r);
        if (sz <= cap) {
          if (why) *why = r;
          return sz;
        }
        continue;
      }
      m_set(TRU, f.y);
      Mask320 nz = T.PEER[f.y];
      m_andnot(nz, ZERO);
      m_or(ZERO, nz);
      m_foreach(nz, [&](int x) {
        rz[x] = f.why;
        for (int fam = 0; fam < 4; ++fam) sb_set(next, T.csets[x][fam]);
      });
    }
    touched = next;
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
  if (sz == 0) sz = static_cast<int16_t>(propagate(e, t, ranked, TR_MAXQ, nullptr));
  if (sz != a) return 0;
  if (T.rate_only) {
    ++T.rate_found;
    return 1;
  }
  SetBits why{};
  if (propagate(e, t, ranked, TR_MAXQ, &why) != a) return 0;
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

int fast_ribbon_step(Engine& e, int t, int a, int limit) { return ribbon_stepped(e, t, a, limit, false); }

int fast_ribbon_rank(Engine& e, int t, int a, int limit) { return ribbon_stepped(e, t, a, limit, true); }

}  // namespace kelvo
