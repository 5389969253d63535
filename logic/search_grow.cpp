// One growth: from a start set (solve_sets) or a start candidate
// (solve_nodes), houses are added by the cost estimate until the
// permutations prove something or a limit ends the growth with its code.
#include <algorithm>
#include <cstdio>

#include "control/engine.h"
#include "logic/search.h"
#include "model/trace.h"

namespace kelvo {

namespace {

void reset_results(Engine& e, int flags) {
  SearchState& s = e.srch;
  // The first-result fields go back to "none": -1 for steps and bits, and 999 for g_first.
  s.firste = s.firsta = -1;
  s.g_first = 999;
  s.g_ebit = s.g_abit = -1;
  s.g_nebit = s.g_nabit = s.g_nbit = 0;
  m_clear(s.K0);
  m_clear(s.K1);
  s.haveassign = 0;
  s.sret = ' ';
  // MARS is rebuilt from the grid's CUBE_CMARK bits. SS_KEEPMARS keeps the MARS the caller set, as
  // the marks selection does.
  if (!(flags & SS_KEEPMARS)) {
    m_clear(s.MARS);
    for (int n = 0; n < e.perm.g_inode; ++n)
      if (e.cube.G99[e.perm.r_index[n]] & CUBE_CMARK) m_set(s.MARS, n);
  }
  perm_init(e, SF_TRACED);
  s.limit_to.clear();
  s.started_ms = search_ms();
  // The size limit is at least 1. Without it, the cap is APMAX.
  s.gen_cap = (e.cs.ck_values & CK_SIZE1) ? std::max<int64_t>(e.cs.e_plim1, 1) : APMAX;
  ++s.growths;
}

int end_with(SearchState& s, char code) {
  s.sret = code;
  return code;
}

int lowest(const Mask320& m) {
  int r = -1;
  // This gives the first index m_foreach visits, or -1 when m is empty.
  m_foreach(m, [&](int n) {
    if (r < 0) r = n;
  });
  return r;
}

// The scan limits shared by both growths; 0 when none applies.
char scan_limit(Engine& e, int ss, bool node) {
  const SearchState& s = e.srch;
  const CaseSettings& c = e.cs;
  // The first limit that applies wins, checked in this order: length, bound, size, time. For
  // example, with e_slim1 = 6 the growth ends with '+' at step 6.
  if ((c.ck_values & CK_LENGTH1) && ss >= c.e_slim1) return '+';
  if ((c.ck_values & CK_BESTMIN) && ss > s.bound) return '-';
  if ((c.ck_values & CK_SIZE1) && s.totalu > c.e_plim1) return '>';
  if ((c.ck_values & CK_TIME1) && search_ms() - s.started_ms > c.e_tlim1) return node ? 't' : '*';
  return 0;
}

}  // namespace

int solve_sets(Engine& e, int start, int flags) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  reset_results(e, flags);
  ring_start(e, nullptr);
  // A growth returns 0 for a find, or otherwise the code that ended it. Step 0 adds the start set.
  // Later steps add the cheapest house that is not empty, traced, flagged 0x04 or already added.
  if (start < 0 || start >= NREAL || p.setnp[start] == 0) return end_with(s, '$');
  const bool assign_only = e.cs.ck_values & CK_ASSIGN;
  for (int ss = 0;; ++ss) {
    if (ss > 0)
      if (const char lim = scan_limit(e, ss, false)) return end_with(s, lim);
    const int house = ss == 0 ? start : next_permin(e, SF_EMPTY | SF_TRACED | 0x04 | SF_ADDED, flags);
    if (house < 0) return end_with(s, (flags & SS_GRID) ? ' ' : ']');
    const int r = add_perm(e, house);
    if (r == 2 || stop_requested(e)) return end_with(s, 'X');
    if (r == 3) return end_with(s, '>');
    if (r) return end_with(s, '!');
    // A0 holds covered candidates that are in no permutation, which are eliminations. A1 holds
    // candidates in every permutation, which are assignments. "Find Assign" ignores eliminations.
    const int ne = assign_only ? 0 : m_count(s.A0);
    const int na = m_count(s.A1);
    sim_trace(e, "SS: [%d]%s e%d a%d P=%d\n", ss, s2xs(house), ne, na, static_cast<int>(s.totalu));
    if (ne && s.firste < 0) {
      s.firste = ss;
      s.g_ebit = lowest(s.A0);
      s.g_nebit = ne;
      s.K0 = s.A0;
      // A first elimination of more than 20 candidates ends the growth with '$', except in a grid
      // run.
      if (ne > 20 && !(flags & SS_GRID)) return end_with(s, '$');
    }
    if (na && s.firsta < 0) {
      s.firsta = ss;
      s.g_abit = lowest(s.A1);
      s.g_nabit = na;
      s.K1 = s.A1;
    }
    if (flags & SS_GRID) {
      // A grid run records the first step with any result. It then goes on until every live
      // candidate is decided or no house is left.
      if (s.g_first == 999 && (ne || na)) s.g_first = ss + 1;
      if (m_count(s.A0) + m_count(s.A1) >= p.g_inode) return end_with(s, ' ');
      continue;
    }
    if (ne || na) {
      // A value of 1 means eliminations came at an earlier step and assignments here; 2 means
      // assignments came first or at the same step as eliminations. For example, firste 2 at ss 4
      // with na > 0 gives 1.
      s.haveassign = na ? ((s.firste >= 0 && s.firste < ss) ? 1 : 2) : 0;
      s.g_nbit = s.haveassign ? s.g_nabit : s.g_nebit;
      s.g_first = ss + 1;
      s.sret = ' ';
      return 0;
    }
  }
}

int solve_nodes(Engine& e, int n, int mode, int flags) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  reset_results(e, flags);
  if (n < 0 || n >= p.g_inode) return end_with(s, '$');
  const bool as_assign = (flags & SN_ASSIGN) ||
                         ((e.cs.ck_values & CK_TRUE) && (e.cs.ck_values & CK_FALSE));
  Mask320 seed = {};
  m_set(seed, n);
  // Treated as an assignment, the seed is covered but left out of the ring, so the growth tests
  // whether it can be false. Otherwise the seed is in every permutation, which tests whether it
  // can be true.
  if (as_assign) {
    ring_start(e, nullptr);
    m_set(s.MM, n);  // covered and false: a house through it must pick another member
    m_set(s.M1, n);
  } else {
    ring_start(e, &seed);
  }
  const bool scan_limits = mode == 0 || mode == 3;
  // Outside modes 0 and 3, the only limit is NODE_PERMS, and it ends the growth with '!'.
  if (!scan_limits) s.gen_cap = NODE_PERMS;
  for (int ss = 0;; ++ss) {
    if (scan_limits) {
      if (ss > 0)
        if (const char lim = scan_limit(e, ss, true)) return end_with(s, lim);
    } else if (s.totalu > NODE_PERMS) {
      return end_with(s, '!');
    }
    const int house = next_permin(e, SF_EMPTY | SF_ADDED, flags);
    if (house < 0) return end_with(s, ']');
    const int r = add_perm(e, house);
    if (r == 2 || stop_requested(e)) return end_with(s, 'X');
    if (r == 3) return end_with(s, scan_limits ? '>' : '!');
    if (r) return end_with(s, '!');
    // An empty generation is a contradiction. The tested state of the seed cannot hold, so the
    // seed is eliminated, or, as an assignment, placed.
    if (s.totalu == 0) {
      s.g_first = ss + 1;
      if (as_assign) {
        s.K1 = seed;
        s.haveassign = 2;
        s.g_abit = n;
        s.g_nabit = 1;
      } else {
        s.K0 = seed;
        s.haveassign = 0;
        s.g_ebit = n;
        s.g_nebit = 1;
      }
      s.g_nbit = 1;
      // Difficulty is steps plus the largest generation / 100, capped at 254. For example, g_first
      // 3 and totalp 1250 give 15.
      const int64_t d = s.g_first + s.totalp / 100;
      s.diff[p.r_index[n]] = static_cast<uint8_t>(std::min<int64_t>(d, 254));
      s.sret = ' ';
      return 0;
    }
  }
}

}  // namespace kelvo
