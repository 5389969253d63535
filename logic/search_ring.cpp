// The growth ring of the search: a generation of permutations (sets of true
// candidates, one true candidate in every house added so far) extended one
// house at a time, and the cost estimate that picks the next house.
#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "control/engine.h"
#include "logic/search.h"
#include "model/filter.h"
#include "model/trace.h"

namespace kelvo {

namespace {

constexpr int POLL_EVERY = 1024;  // old permutations between stop polls

bool aur_rejects(const PermState& p, const Mask320& m) {
  for (int i = 0; i < p.nsudur && i < MAXUR; ++i)
    if (m_count(m_and_of(m, p.UR[i])) > p.ur_threshold[i]) return true;
  return false;
}

struct MaskHash {
  size_t operator()(const Mask320& m) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t w : m.w) h = (h ^ w) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
struct MaskEq {
  bool operator()(const Mask320& a, const Mask320& b) const {
    for (int i = 0; i < MASKWORDS; ++i)
      if (a.w[i] != b.w[i]) return false;
    return true;
  }
};

// The new generation being written after the current one.
struct NewGen {
  SearchState& s;
  uint32_t begin, w;
  int64_t count = 0;
  int64_t room;  // slots left before the ring would overwrite the old generation
  NewGen(SearchState& st)
      : s(st), begin(st.nP), w(st.nP),
        room(static_cast<int64_t>(st.ring_mask) - ((st.nP - st.nPe) & st.ring_mask)) {
    m_clear(s.E1);
    m_fill(s.A1);
  }
  // false when the ring or the generation limit is full.
  bool capped = false;  // gen_cap was passed
  bool put(const Mask320& q) {
    if (count >= s.gen_cap) {
      capped = s.gen_cap < APMAX;
      if (capped) return false;
    }
    if (count >= room) ++s.ring_full;
    if (count >= room || count >= APMAX) return false;
    s.R.slot(w) = q;
    w = (w + 1) & s.ring_mask;
    ++count;
    m_or(s.E1, q);
    m_and(s.A1, q);
    return true;
  }
  void finish() {
    s.nPo = s.nPe;
    s.nPe = begin;
    s.nP = w;
    s.totalu = count;
    s.totalp = std::max(s.totalp, count);
    s.extensions += count;
    if (count == 0) m_clear(s.A1);
    m_and(s.A1, s.MM);
    s.A0 = s.MM;
    m_andnot(s.A0, s.E1);
  }
};

// Houses covered once, twice, three or more times after adding s.
void cover_house(SearchState& s, const Mask320& sm) {
  m_or(s.M3, m_and_of(sm, s.M2));
  m_or(s.M2, m_and_of(sm, s.M1));
  m_or(s.MM, sm);
  s.M1 = s.MM;
  m_andnot(s.M1, s.M2);
}

bool passes_filter(const Engine& e, int set) {
  if (!(e.cs.g_filter & FILTER_DIGITS) || (set >= 162 && set < 243)) return true;
  return digit_selected(e.cs.g_filter, set % 9 + 1);
}

}  // namespace

int set_members(const Engine& e, int set, int* out) {
  int k = 0;
  if (set < 0 || set >= NSETID) return 0;
  m_foreach(e.perm.SET[set], [&](int n) { out[k++] = n; });
  return k;
}

void perm_init(Engine& e, int keep) {
  SearchState& s = e.srch;
  for (int i = 0; i < NREAL; ++i) {
    s.sf[i] &= static_cast<uint8_t>(keep);
    if (e.perm.setnp[i] == 0)
      s.sf[i] |= SF_EMPTY;
    else
      s.sf[i] &= ~SF_EMPTY;
  }
}

void ring_start(Engine& e, const Mask320* first) {
  SearchState& s = e.srch;
  s.nPo = s.nPe = s.nP = 0;  // each growth starts the ring afresh: it never walks the whole store
  Mask320 m = {};
  if (first) m = *first;
  s.R.slot(s.nP) = m;
  s.nP = (s.nP + 1) & s.ring_mask;
  s.MM = m;
  s.M1 = m;
  m_clear(s.M2);
  m_clear(s.M3);
  s.E1 = m;
  s.A1 = m;
  m_clear(s.A0);
  s.totalu = s.totalp = 1;
  s.pSno.clear();
}

int add_perm(Engine& e, int set) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  if (set < 0 || set >= NREAL) return 1;
  if (s.nPe == s.nP) {
    sim_trace(e, "(zero perms)\n");
    return 1;
  }
  const Mask320& sm = p.SET[set];
  const Mask320 covered = m_and_of(sm, s.MM);
  int fresh[9];
  int nfresh = 0;
  m_foreach(sm, [&](int n) {
    if (!m_test(s.MM, n) && nfresh < 9) fresh[nfresh++] = n;
  });
  const bool aurs = (e.cs.a_options & OPT_AURS) && p.nsudur > 0;
  // The virtual set, once wholly inside the houses, must hold a true candidate.
  const int vk = e.cs.g_vapply & 0xF;
  Mask320 after = s.MM;
  m_or(after, sm);
  const bool vset = (e.cs.a_options & OPT_VIRTUAL) && vk && p.setnp[VSET] &&
                    m_subset(p.SET[VSET], after);

  NewGen g(s);
  const uint32_t end = s.nP;
  int polled = 0;
  for (uint32_t i = s.nPe; i != end; i = (i + 1) & s.ring_mask) {
    if (++polled == POLL_EVERY) {
      polled = 0;
      if (stop_requested(e)) return 2;
    }
    const Mask320 q0 = s.R.slot(i);
    const Mask320 t = m_and_of(q0, covered);
    const int c = m_count(t);
    auto emit = [&](const Mask320& q) {
      if (vset && !m_meets(q, p.SET[VSET])) return true;
      if (aurs && aur_rejects(p, q)) return true;
      return g.put(q);
    };
    bool ok = true;
    if (c == 1) {
      ok = emit(q0);
    } else if (c == 0) {
      for (int k = 0; k < nfresh && ok; ++k) {
        Mask320 q = q0;
        m_set(q, fresh[k]);
        ok = emit(q);
      }
    }
    if (!ok) {
      if (g.capped) return 3;
      sim_trace(e, "APMAX!\n");
      return 1;
    }
  }
  cover_house(s, sm);
  g.finish();
  s.sf[set] |= SF_ADDED;
  s.pSno.push_back(static_cast<int16_t>(set));
  return 0;
}

int mul_perm(Engine& e, int set, const Mask320& keep) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  if (set < 0 || set >= NREAL || s.nPe == s.nP) return 1;
  const Mask320& sm = p.SET[set];
  const Mask320 covered = m_and_of(sm, s.MM);
  int fresh[9];
  int nfresh = 0;
  m_foreach(sm, [&](int n) {
    if (!m_test(s.MM, n) && nfresh < 9) fresh[nfresh++] = n;
  });
  const bool nodups = e.cs.ck_values & CK_NODUPS;
  const bool timed = e.cs.ck_values & CK_TIME2;
  std::unordered_set<Mask320, MaskHash, MaskEq> seen;
  NewGen g(s);
  Mask320 prev = {};
  bool have_prev = false;
  int64_t compared = 0;
  const uint32_t end = s.nP;
  for (uint32_t i = s.nPe; i != end; i = (i + 1) & s.ring_mask) {
    const Mask320 q0 = s.R.slot(i);
    const int c = m_count(m_and_of(q0, covered));
    auto emit = [&](Mask320 q) {
      m_and(q, keep);
      if (have_prev && MaskEq()(q, prev)) return true;
      prev = q;
      have_prev = true;
      if (nodups && !seen.insert(q).second) return true;
      if (++compared % 100 == 0) {
        if (stop_requested(e)) return false;
        if (timed && search_ms() - s.started_ms > e.cs.e_tlim2) return false;
      }
      return g.put(q);
    };
    bool ok = true;
    if (c == 1) {
      ok = emit(q0);
    } else if (c == 0) {
      for (int k = 0; k < nfresh && ok; ++k) {
        Mask320 q = q0;
        m_set(q, fresh[k]);
        ok = emit(q);
      }
    }
    if (!ok) {
      if (g.capped) return '>';
      if (stop_requested(e)) return 'Z';
      if (timed && search_ms() - s.started_ms > e.cs.e_tlim2) return '*';
      sim_trace(e, "BAD!!\n");
      return '!';
    }
  }
  cover_house(s, sm);
  m_and(s.MM, keep);
  m_and(s.M1, keep);
  m_and(s.M2, keep);
  m_and(s.M3, keep);
  g.finish();
  s.sf[set] |= SF_ADDED;
  s.pSno.push_back(static_cast<int16_t>(set));
  return 0;
}

namespace {

// The cheapest house to add next. Cost: the size of the next generation
// (per permutation: 1 when one of the house's covered candidates is true,
// none when two are, else the number of its uncovered candidates), times 3,
// or 5 for a house with a marked candidate under "Use Marks". Houses must
// share a candidate with the houses added so far; a trace limited to a list
// of houses takes a disconnected one from it when no connected one is left.
int choose_house(Engine& e, int skip, int order) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  static thread_local int64_t any[NREAL], one[NREAL];
  static thread_local uint8_t tmp[NREAL];
  std::fill(any, any + NREAL, 0);
  std::fill(one, one + NREAL, 0);
  int64_t total = 0;
  int sets[4 * MAXCANS];
  static thread_local int16_t cset[MAXCANS][4];
  for (int n = 0; n < p.g_inode; ++n)
    for (int f = 0; f < 4; ++f) cset[n][f] = static_cast<int16_t>(bu_candset(p.r_index[n], f));
  for_each_perm(s, [&](const Mask320& q) {
    ++total;
    int ns = 0;
    m_foreach(q, [&](int n) {
      for (int f = 0; f < 4; ++f) {
        const int id = cset[n][f];
        if (tmp[id]++ == 0) sets[ns++] = id;
      }
    });
    for (int k = 0; k < ns; ++k) {
      const int id = sets[k];
      ++any[id];
      if (tmp[id] == 1) ++one[id];
      tmp[id] = 0;
    }
  });
  const bool marks = e.cs.s_mode & SM_MARKS;
  const bool singles = e.cs.a_options & OPT_IGNORE_SINGLES;
  auto candidate_ok = [&](int id) {
    if (s.sf[id] & skip) return false;
    if (singles && p.setnp[id] < 2) return false;
    return passes_filter(e, id);
  };
  std::vector<uint8_t> allowed(NREAL, s.limit_to.empty() ? 1 : 0);
  for (int16_t id : s.limit_to)
    if (id >= 0 && id < NREAL) allowed[id] = 1;

  int best = -1;
  int64_t best_cost = 0;
  for (int pass = 0; pass < 2 && best < 0; ++pass) {
    for (int id = 0; id < NREAL; ++id) {
      if (!allowed[id] || !candidate_ok(id)) continue;
      int64_t cost;
      if (s.sf[id] & SF_PREFER) {
        cost = 1;
      } else {
        if (pass == 0 && !m_meets(p.SET[id], s.MM)) continue;
        Mask320 un = p.SET[id];
        m_andnot(un, s.MM);
        const int u = m_count(un);
        cost = (total - any[id]) * u + one[id];
        cost *= (marks && m_meets(p.SET[id], s.MARS)) ? 5 : 3;
      }
      bool take = best < 0 || cost < best_cost;
      if (!take && cost == best_cost) {
        switch (order) {
          case 1:
            take = true;
            break;
          case 2:
            take = p.setnp[id] < p.setnp[best];
            break;
          case 3:
            take = p.setnp[id] > p.setnp[best];
            break;
          default:
            break;
        }
      }
      if (take) {
        best = id;
        best_cost = cost;
      }
    }
    if (s.limit_to.empty()) break;  // only a limited trace may take a disconnected house
  }
  return best;
}

}  // namespace

int next_permin(Engine& e, int skip, int) { return choose_house(e, skip, e.cs.s_mode & 3); }

int next_permint(Engine& e, int skip, int, int order) { return choose_house(e, skip, order & 3); }

}  // namespace kelvo
