// fast_ribbon_perm: the full ribbon search. With the target assumed true it
// grows truths one level at a time, keeping every partial placement of the
// truths so far (one candidate per truth, none seeing another or the target)
// within a per-level budget; a truth that no placement can extend proves the
// target false. The logic found is then enumerated without the target for
// everything it eliminates or assigns.
#include "solver/ribbon_perm.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/train.h"
#include "solver/train_bits.h"

namespace kelvo {

static_assert(TR_LEVELS == TR_MAXQ);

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

// Counts the candidates of s left open by the placements [from, to) of B,
// one per (candidate, placement) pair. Stops once the count passes cap or
// more than maxcan distinct candidates are open; `open` gets the open ones.
struct Extensions {
  int count = 0;
  Mask320 open{};
  bool over = false;
};

Extensions count_extensions(const Mask320& s, const std::vector<Mask320>& B, int from, int to, int cap,
                            int maxcan) {
  Extensions r;
  // Only the words where the set has candidates matter.
  int words[MASKWORDS], nw = 0;
  for (int i = 0; i < MASKWORDS; ++i)
    if (s.w[i]) words[nw++] = i;
  int distinct = 0;
  if (nw == 1) {
    // Most sets lie in one word of the numbering: keep it in registers.
    const int i = words[0];
    const uint64_t sw = s.w[i];
    uint64_t open = 0;
    int count = 0;
    for (int p = from; p < to; ++p) {
      const uint64_t free = sw & ~B[p].w[i];
      if (!free) continue;
      count += tr_pc64(free);
      const uint64_t fresh = free & ~open;
      if (fresh) {
        open |= fresh;
        distinct += tr_pc64(fresh);
        if (distinct > maxcan) {
          r.over = true;
          break;
        }
      }
      if (count > cap) {
        r.over = true;
        break;
      }
    }
    r.count = count;
    r.open.w[i] = open;
    return r;
  }
  for (int p = from; p < to; ++p) {
    const Mask320& b = B[p];
    for (int j = 0; j < nw; ++j) {
      const int i = words[j];
      const uint64_t free = s.w[i] & ~b.w[i];
      if (!free) continue;
      r.count += tr_pc64(free);
      const uint64_t fresh = free & ~r.open.w[i];
      if (fresh) {
        r.open.w[i] |= fresh;
        distinct += tr_pc64(fresh);
        if (distinct > maxcan) {
          r.over = true;
          return r;
        }
      }
      if (r.count > cap) {
        r.over = true;
        return r;
      }
    }
  }
  return r;
}

// Whether a & ~b has more than cap bits.
inline bool more_open_than(const Mask320& a, const Mask320& b, int cap) {
  int c = 0;
  for (int i = 0; i < MASKWORDS; ++i)
    if ((c += tr_pc64(a.w[i] & ~b.w[i])) > cap) return true;
  return false;
}

// A bit per set id (324 sets).
struct SetBits {
  uint64_t w[6] = {};
  bool test(int s) const { return w[s >> 6] >> (s & 63) & 1; }
  void add_sets_of(const TrainState& T, int y) {
    for (int f = 0; f < 4; ++f) {
      const int s = T.csets[y][f];
      w[s >> 6] |= uint64_t{1} << (s & 63);
    }
  }
};

}  // namespace

uint32_t tr_report(const TrainState& T, PermScratch& S, int t, int a) {
  Enumerate en{T, S.qsets, a, {}, {}, 0, TR_MAXPERM - 4};
  Mask320 none{};
  en.run(0, none, none);
  S.p_perm = en.count;
  m_clear(S.KILL);
  m_clear(S.LIVE);
  if (en.over || en.count == 0) {
    m_set(S.KILL, t);
    return TB_ONLYTARGET;
  }
  S.KILL = en.all_excl;
  S.LIVE = en.all_chosen;
  m_set(S.KILL, t);  // proven false by the search itself
  const int nk = tr_count(S.KILL);
  if (en.count > S.maxmaxz) S.maxmaxz = en.count;
  if (en.count < 2049 || (en.count < 4097 && nk > 1)) return TB_SMALL;
  return TB_SMALL | TB_BIG;
}

int ribbon_perm_search(const TrainState& T, PermScratch& S, int t, int a, int& limit, PermSink& sink,
                       int report_from, int growth) {
  const TrParams& P = T.P;
  if (a < 1 || a > TR_MAXQ || t < 0 || t >= T.q_inode) return 0;
  if (report_from < 1 || report_from > a) report_from = a;
  // The deeper levels' share of the work (below), with the nodes per level.
  int64_t level_nodes[TR_MAXQ] = {}, base_nodes = 0, extra_nodes = 0;
  int budget[TR_MAXQ];
  for (int k = 0; k < a; ++k) budget[k] = P.p_limit;
  int maxcan = P.MAX_CAN ? P.MAX_CAN : 2;
  if (P.p_limit < maxcan) maxcan = P.p_limit;
  const int rll = P.RLL_CAN ? P.RLL_CAN : 1;
  const int tdig = T.r_id[t] % 9;
  // The work budget: level_work[k] is the work of level k (its nodes and the
  // building of its placements and list); the search of s truths spends the
  // work of levels 0..s-1, so `spent` is what the deepest size's own search
  // has spent. The first size to pass the budget is done at that point: its
  // level is given up and the smaller sizes go on with what they spent.
  int64_t level_work[TR_MAXQ + 1] = {}, spent = 0;

  // Level k extends the placements [base[k], end[k]) with a set of list[k].
  std::vector<int16_t>* list = S.list;
  int idx[TR_MAXQ] = {}, base[TR_MAXQ + 1] = {}, end[TR_MAXQ + 1] = {};
  bool second[TR_MAXQ] = {};
  Mask320 qMASK[TR_MAXQ + 1];
  // SKIP[k] as the sets that hold a skipped candidate (bit per set id).
  SetBits skipsets[TR_MAXQ + 1];
  if (S.B.size() < 4096) S.B.resize(4096), S.P0.resize(4096);
  S.P0[0] = T.PEER[t];
  S.B[0] = T.PEER[t];
  m_set(S.B[0], t);
  base[0] = 0;
  end[0] = 1;
  qMASK[0] = T.PEER[t];
  skipsets[0] = {};
  skipsets[0].add_sets_of(T, t);
  list[0].assign(T.pbase.begin() + T.pPV[t], T.pbase.begin() + T.pPV[t] + T.nPV[t]);
  int found = 0;
  int k = 0;
  int16_t cans[9];
  // Charges w units to level lv; false when the budget ends the whole
  // search. Otherwise a is the deepest size still within its budget.
  auto charge = [&](int lv, int64_t w) {
    level_work[lv] += w;
    spent += w;
    S.work += w;
    while (spent > T.perm_budget) {
      S.spent_sizes |= uint64_t{1} << (a - 1);
      if (a <= report_from) return false;
      spent -= level_work[a - 1];
      level_work[a - 1] = 0;
      --a;
    }
    return true;
  };

  while (k >= 0) {
    if (sink.stop()) {
      S.cut = true;
      break;
    }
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
    ++S.nodes;
    ++level_nodes[k];
    if (!charge(k, 1 + end[k] - base[k])) break;
    if (k > a - 1) {
      k = a - 1;
      continue;
    }
    if (k + 1 < report_from) {
      ++base_nodes;
    } else if (growth > 0 && k + 1 > report_from && ++extra_nodes > growth * base_nodes + 4096) {
      // The levels past the first size reported cost too much: give up the
      // deepest one. The levels above it go on as they were.
      extra_nodes -= level_nodes[a - 1];
      spent -= level_work[a - 1];
      level_work[a - 1] = 0;
      --a;
      if (k > a - 1) {
        k = a - 1;
        continue;
      }
    }
    if (P.t_fish && (c >= 162 && c < 243 ? true : c % 9 != tdig)) continue;
    const Mask320& cs = T.QSET[c];
    if (k > 0 && skipsets[k].test(c)) continue;
    // Step 4: count the extensions within the budget and the candidate cap.
    // (Both limits only grow with the count, so rejecting at the end of the
    // scan or at the first excess is the same decision.)
    const Extensions x = count_extensions(cs, S.B, base[k], end[k], budget[k], maxcan);
    if (x.over) continue;
    int ncans = 0;
    m_foreach(x.open, [&](int y) { cans[ncans++] = static_cast<int16_t>(y); });
    S.qsets[k] = c;
    if (x.count == 0) {
      // Step 5: with the target true these truths cannot all hold.
      if (k + 1 >= report_from && sink.wants(k + 1)) {
        const uint32_t bits = tr_report(T, S, t, k + 1);
        ++found;
        if (sink.find(S, t, k + 1, bits, limit) || limit <= 0) {
          S.cut = true;
          break;
        }
      }
      --k;
      continue;
    }
    // Step 6: write the extended placements after the current ones.
    const int d = x.count;
    if (P.ADAPTER && k > 0 && d < budget[k] && d >= P.p_minim) budget[k] = d;
    ++S.tries;
    if (k + 1 >= a) continue;  // the last level only reports
    const int w = end[k];
    if (w + d > TR_MAXPERM) {
      S.max_perms = S.cut = true;
      break;
    }
    if (static_cast<int>(S.B.size()) < w + d) {
      S.B.resize(2 * (w + d));
      S.P0.resize(2 * (w + d));
    }
    int n = w;
    for (int p = base[k]; p < end[k]; ++p)
      for (int j = 0; j < ncans; ++j) {
        const int y = cans[j];
        if (m_test(S.B[p], y)) continue;
        S.P0[n] = S.P0[p];
        m_or(S.P0[n], T.PEER[y]);
        S.B[n] = S.B[p];
        m_or(S.B[n], T.PEER[y]);
        m_set(S.B[n], y);
        ++n;
      }
    if (d > S.maxmaxp) S.maxmaxp = d;
    // Step 7: push level k + 1.
    const int k1 = k + 1;
    base[k1] = w;
    end[k1] = n;
    qMASK[k1] = S.P0[w];
    for (int p = w + 1; p < n; ++p) m_and(qMASK[k1], S.P0[p]);
    Mask320 forced = qMASK[k1];
    m_andnot(forced, qMASK[k]);
    skipsets[k1] = skipsets[k];
    m_foreach(P.USE_POT ? x.open : cs, [&](int y) { skipsets[k1].add_sets_of(T, y); });
    // Step 8: the next level's sets, from the first f extendable candidates.
    const int f = ncans == 1 && rll >= 3 ? 2 : rll;
    const bool need_forced = !P.USEGOLD && m_any(forced);
    std::vector<int16_t>& next = list[k1];
    next.clear();
    if (++S.stamp == 0) {
      std::fill(std::begin(S.appended), std::end(S.appended), 0u);
      S.stamp = 1;
    }
    const uint32_t stamp = S.stamp;
    // A set that must hold a newly forced candidate is one of their sets.
    SetBits near{};
    if (need_forced) m_foreach(forced, [&](int x) { near.add_sets_of(T, x); });
    auto consider = [&](int s) {
      if (S.appended[s] == stamp) return;
      if (more_open_than(T.QSET[s], qMASK[k1], maxcan)) return;
      S.appended[s] = stamp;
      next.push_back(static_cast<int16_t>(s));
    };
    for (int j = 0; j < ncans && j < f; ++j) {
      const int y = cans[j];
      if (T.pool_full) {
        // The lists were cut short: only the pool knows them.
        const int16_t* pv = T.pbase.data() + T.pPV[y];
        for (int q = 0; q < T.nPV[y]; ++q) {
          const int s = pv[q];
          if (skipsets[k1].test(s)) continue;
          if (need_forced && !near.test(s)) continue;
          consider(s);
        }
        continue;
      }
      // y's truth list as bits, in set order as in the pool.
      for (int i = 0; i < 6; ++i) {
        uint64_t b = T.pvbits[y][i] & ~skipsets[k1].w[i];
        if (need_forced) b &= near.w[i];
        for (; b; b &= b - 1) consider(64 * i + std::countr_zero(b));
      }
    }
    // The new level's work: its placements and the sets weighed for its list.
    int64_t built = (n - w) + static_cast<int64_t>(next.size());
    for (int j = 0; j < ncans && j < f; ++j) built += T.nPV[cans[j]];
    if (P.AVERAGE && next.size() > 4) built += static_cast<int64_t>(next.size()) * (n - w);
    if (P.AVERAGE && next.size() > 4) {
      // Keep the sets with at most the average number of extensions.
      S.avg.resize(next.size());
      int64_t sum = 0;
      for (size_t i = 0; i < next.size(); ++i) {
        const int c2 = count_extensions(T.QSET[next[i]], S.B, w, n, INT32_MAX, 9).count;
        S.avg[i] = c2;
        sum += c2;
      }
      const int64_t m = static_cast<int64_t>(next.size());
      size_t o = 0;
      for (size_t i = 0; i < next.size(); ++i)
        if (S.avg[i] * m <= sum) next[o++] = next[i];
      next.resize(o);
    }
    idx[k1] = 0;
    second[k1] = false;
    if (k1 > S.maxsperm) S.maxsperm = k1;
    if (!charge(k1, built)) break;
    if (k1 <= a - 1) k = k1;
    else k = a - 1;
  }
  S.depth = a;
  return found;
}

namespace {

// The engine's own sink: every find is stored at once.
class StoreSink : public PermSink {
 public:
  explicit StoreSink(Engine& e) : e_(e) {}
  bool stop() override { return stop_requested(e_); }
  bool find(const PermScratch& S, int t, int a, uint32_t bits, int& limit) override {
    return tr_store_find(e_, S.qsets, a, S.KILL, S.LIVE, S.p_perm, t, bits, limit);
  }

 private:
  Engine& e_;
};

}  // namespace

bool tr_store_find(Engine& e, const int* qsets, int a, const Mask320& kill, const Mask320& live,
                   int64_t p_perm, int t, uint32_t bits, int& limit) {
  TrainState& T = train(e);
  std::copy(qsets, qsets + a, T.qsets);
  T.nQ = a;
  T.KILL = kill;
  T.LIVE = live;
  T.p_perm = p_perm;
  return tr_save(e, t, bits, limit) != 0;
}

void tr_merge_search(Engine& e, const PermScratch& S, int t, int a, int start_limit, int limit) {
  TrainState& T = train(e);
  T.nodes += S.nodes;
  T.tries += S.tries;
  T.maxmaxp = std::max(T.maxmaxp, S.maxmaxp);
  T.maxmaxz = std::max(T.maxmaxz, S.maxmaxz);
  T.maxsperm = std::max(T.maxsperm, S.maxsperm);
  if (S.max_perms) sim_log(e, "max perms!\n", LOG_ENGINE | LOG_ERROR);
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
}

int fast_ribbon_perm(Engine& e, int t, int a, int limit) {
  TrainState& T = train(e);
  if (a < 1 || a > TR_MAXQ || t < 0 || t >= T.q_inode) return 0;
  tr_compile(e);
  PermScratch& S = T.perm;
  S.reset_counters();
  StoreSink sink(e);
  const int start_limit = limit;
  const int found = ribbon_perm_search(T, S, t, a, limit, sink);
  tr_merge_search(e, S, t, a, start_limit, limit);
  return found;
}

}  // namespace kelvo
