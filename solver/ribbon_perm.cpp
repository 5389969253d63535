// fast_ribbon_perm: the full ribbon search. With the target assumed true it
// grows truths one level at a time, keeping every partial placement of the
// truths so far (one candidate per truth, none seeing another or the target)
// within a per-level budget; a truth that no placement can extend proves the
// target false. The logic found is then enumerated without the target for
// everything it eliminates or assigns.
#include <chrono>
#include <cstdio>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"
#include "solver/train_bits.h"

namespace kelvo {

namespace {

// Enumerates the placements of the truths alone; the same candidate may
// satisfy two overlapping truths.
struct Enumerate {
  const TrainState& T;
  const int* sets;
  int a;
  Mask320 all_excl{}, all_chosen{};
  int64_t count = 0;
  int64_t cap;
  bool over = false;

  void run(int i, const Mask320& chosen, const Mask320& excl) {
    if (over) return;
    if (i == a) {
      if (count == 0) {
        all_excl = excl;
        all_chosen = chosen;
      } else {
        m_and(all_excl, excl);
        m_and(all_chosen, chosen);
      }
      if (++count > cap) over = true;
      return;
    }
    const Mask320& s = T.QSET[sets[i]];
    if (m_meets(s, chosen)) {
      run(i + 1, chosen, excl);
      return;
    }
    Mask320 free = s;
    m_andnot(free, excl);
    m_foreach(free, [&](int x) {
      if (over) return;
      Mask320 c = chosen, ex = excl;
      m_set(c, x);
      m_or(ex, T.PEER[x]);
      run(i + 1, c, ex);
    });
  }
};

}  // namespace

// Shared by the searches: what the truths qsets[0..a-1] prove with every
// placement counted. Returns the solver bits; KILL, LIVE and p_perm are set.
uint32_t tr_report(TrainState& T, int t, int a) {
  Enumerate en{T, T.qsets, a, {}, {}, 0, TR_MAXPERM - 4};
  Mask320 none{};
  en.run(0, none, none);
  T.p_perm = en.count;
  m_clear(T.KILL);
  m_clear(T.LIVE);
  if (en.over || en.count == 0) {
    m_set(T.KILL, t);
    return TB_ONLYTARGET;
  }
  T.KILL = en.all_excl;
  T.LIVE = en.all_chosen;
  m_set(T.KILL, t);  // proven false by the search itself
  const int nk = tr_count(T.KILL);
  if (en.count > T.maxmaxz) T.maxmaxz = en.count;
  if (en.count < 2049 || (en.count < 4097 && nk > 1)) return TB_SMALL;
  return TB_SMALL | TB_BIG;
}

int fast_ribbon_perm(Engine& e, int t, int a, int limit) {
  TrainState& T = train(e);
  const TrParams& P = T.P;
  if (a < 1 || a > TR_MAXQ || t < 0 || t >= T.q_inode) return 0;
  tr_compile(e);
  const int start_limit = limit;
  int budget[TR_MAXQ];
  for (int k = 0; k < a; ++k) budget[k] = P.p_limit;
  int maxcan = P.MAX_CAN ? P.MAX_CAN : 2;
  if (P.p_limit < maxcan) maxcan = P.p_limit;
  const int rll = P.RLL_CAN ? P.RLL_CAN : 1;
  const auto began = std::chrono::steady_clock::now();
  const int tdig = T.r_id[t] % 9;

  // Level k extends the placements [base[k], end[k]) with a set of list[k].
  std::vector<int16_t> list[TR_MAXQ];
  int idx[TR_MAXQ] = {}, base[TR_MAXQ + 1] = {}, end[TR_MAXQ + 1] = {};
  bool second[TR_MAXQ] = {};
  Mask320 qMASK[TR_MAXQ + 1], SKIP[TR_MAXQ + 1];
  if (T.P1.size() < 4096) T.P1.resize(4096), T.P0.resize(4096);
  m_clear(T.P1[0]);
  m_set(T.P1[0], t);
  T.P0[0] = T.PEER[t];
  base[0] = 0;
  end[0] = 1;
  qMASK[0] = T.PEER[t];
  m_clear(SKIP[0]);
  m_set(SKIP[0], t);
  list[0].assign(T.pbase.begin() + T.pPV[t], T.pbase.begin() + T.pPV[t] + T.nPV[t]);
  int found = 0;
  int k = 0;
  int16_t cans[9];
  bool appended[324];

  while (k >= 0) {
    if (stop_requested(e)) break;
    if (idx[k] >= static_cast<int>(list[k].size())) {
      // One more pass for an exhausted level: the sets of the level below.
      if (P.USE_RED && k > 0 && !second[k]) {
        second[k] = true;
        list[k] = list[k - 1];
        idx[k] = 0;
        continue;
      }
      --k;
      continue;
    }
    const int c = list[k][idx[k]++];
    ++T.nodes;
    if (P.t_fish && (c >= 162 && c < 243 ? true : c % 9 != tdig)) continue;
    const Mask320& cs = T.QSET[c];
    if (k > 0 && m_meets(cs, SKIP[k])) continue;
    // Step 4: count the extensions within the budget and the candidate cap.
    int ext = 0, ncans = 0;
    bool reject = false;
    m_foreach(cs, [&](int x) {
      if (reject) return;
      bool first = true;
      for (int p = base[k]; p < end[k]; ++p) {
        if (m_test(T.P0[p], x) || m_test(T.P1[p], x)) continue;
        if (first) {
          if (++ncans > maxcan) {
            reject = true;
            return;
          }
          cans[ncans - 1] = static_cast<int16_t>(x);
          first = false;
        }
        if (++ext > budget[k]) {
          reject = true;
          return;
        }
      }
    });
    if (reject) continue;
    T.qsets[k] = c;
    if (ext == 0) {
      // Step 5: with the target true these truths cannot all hold.
      if (k == a - 1) {
        const uint32_t bits = tr_report(T, t, a);
        T.nQ = a;
        ++found;
        if (tr_save(e, t, bits, limit) || limit <= 0) break;
      }
      --k;
      continue;
    }
    // Step 6: write the extended placements after the current ones.
    const int d = ext;
    if (P.ADAPTER && k > 0 && d < budget[k] && d >= P.p_minim) budget[k] = d;
    ++T.tries;
    if ((T.tries & 255) == 0 &&
        std::chrono::steady_clock::now() - began > std::chrono::seconds(2))
      break;
    if (k + 1 >= a) continue;  // the last level only reports
    const int w = end[k];
    if (w + d > TR_MAXPERM) {
      sim_log(e, "max perms!\n", LOG_ENGINE | LOG_ERROR);
      break;
    }
    if (static_cast<int>(T.P1.size()) < w + d) {
      T.P1.resize(2 * (w + d));
      T.P0.resize(2 * (w + d));
    }
    int n = w;
    for (int p = base[k]; p < end[k]; ++p)
      for (int j = 0; j < ncans; ++j) {
        const int x = cans[j];
        if (m_test(T.P0[p], x) || m_test(T.P1[p], x)) continue;
        T.P1[n] = T.P1[p];
        m_set(T.P1[n], x);
        T.P0[n] = T.P0[p];
        m_or(T.P0[n], T.PEER[x]);
        ++n;
      }
    if (d > T.maxmaxp) T.maxmaxp = d;
    // Step 7: push level k + 1.
    const int k1 = k + 1;
    base[k1] = w;
    end[k1] = n;
    qMASK[k1] = T.P0[w];
    for (int p = w + 1; p < n; ++p) m_and(qMASK[k1], T.P0[p]);
    Mask320 forced = qMASK[k1];
    m_andnot(forced, qMASK[k]);
    SKIP[k1] = SKIP[k];
    if (P.USE_POT)
      for (int j = 0; j < ncans; ++j) m_set(SKIP[k1], cans[j]);
    else
      m_or(SKIP[k1], cs);
    // Step 8: the next level's sets, from the first f extendable candidates.
    const int f = ncans == 1 && rll >= 3 ? 2 : rll;
    const bool need_forced = !P.USEGOLD && m_any(forced);
    list[k1].clear();
    std::fill(std::begin(appended), std::end(appended), false);
    for (int j = 0; j < ncans && j < f; ++j) {
      const int x = cans[j];
      const int16_t* pv = T.pbase.data() + T.pPV[x];
      for (int q = 0; q < T.nPV[x]; ++q) {
        const int s = pv[q];
        if (appended[s]) continue;
        const Mask320& ss = T.QSET[s];
        if (m_meets(ss, SKIP[k1])) continue;
        if (need_forced && !m_meets(ss, forced)) continue;
        if (tr_count_andnot_upto(ss, qMASK[k1], maxcan) > maxcan) continue;
        appended[s] = true;
        list[k1].push_back(static_cast<int16_t>(s));
      }
    }
    if (P.AVERAGE && list[k1].size() > 4) {
      std::vector<int> cnt(list[k1].size());
      int64_t sum = 0;
      for (size_t i = 0; i < list[k1].size(); ++i) {
        int c2 = 0;
        m_foreach(T.QSET[list[k1][i]], [&](int y) {
          for (int p = w; p < n; ++p)
            if (!m_test(T.P0[p], y) && !m_test(T.P1[p], y)) ++c2;
        });
        cnt[i] = c2;
        sum += c2;
      }
      const int64_t m = static_cast<int64_t>(list[k1].size());
      size_t o = 0;
      for (size_t i = 0; i < list[k1].size(); ++i)
        if (cnt[i] * m <= sum) list[k1][o++] = list[k1][i];
      list[k1].resize(o);
    }
    idx[k1] = 0;
    second[k1] = false;
    if (k1 > T.maxsperm) T.maxsperm = k1;
    k = k1;
  }
  if (T.P.t_report) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "FPERM  L%-2d step %-2d %s(%3d,%3d) find %-2d elim %-2d asgn %-2d max: Z %-6lld P "
                  "%-5lld Q %-3lld\n",
                  a, T.t_step, p2xp_out(e, T.r_id[t], 0), t, T.r_id[t], start_limit - limit,
                  m_count(T.KILL), m_count(T.LIVE), static_cast<long long>(T.maxmaxz),
                  static_cast<long long>(T.maxmaxp), static_cast<long long>(T.maxsperm));
    sim_log(e, line, LOG_ENGINE);
  }
  return found;
}

}  // namespace kelvo
