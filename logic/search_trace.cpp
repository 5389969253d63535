// Trace and retrace: a find of the scan is proven again by contradiction from
// one of its results (pp_trace), the houses of that proof are cut down to
// those it needs (pp_retrace), the kept houses are multiplied once more in
// the cheapest order to read off everything they prove (PB_solution,
// check_assign), and the find is stored as a path (store_candidate).
#include <algorithm>
#include <cstdio>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/grave.h"
#include "logic/search.h"
#include "model/trace.h"

namespace kelvo {

namespace {

// The seed of a trace: the result candidates put in (true for an elimination;
// covered but false for an assignment). index < 0: every result at once.
struct Seed {
  Mask320 cands = {};
  bool assign = false;
};

// The results are the live mask for an assignment, else the kill mask; a single index picks one
// through xlp_result, leaving the mask empty when there are fewer results.
Seed seed_of(const XlPath& x, int index) {
  Seed sd;
  sd.assign = x.haveassign != 0;
  if (index < 0) {
    sd.cands = x.haveassign ? x.live : x.kill;
  } else {
    const int n = xlp_result(x, index);
    if (n >= 0) m_set(sd.cands, n);
  }
  return sd;
}

// An assignment starts the ring unmasked and then marks its candidates in MM and M1; an
// elimination becomes ring_start's mask.
void start_seed(Engine& e, const Seed& sd) {
  SearchState& s = e.srch;
  if (sd.assign) {
    ring_start(e, nullptr);
    m_or(s.MM, sd.cands);
    m_or(s.M1, sd.cands);
  } else {
    ring_start(e, &sd.cands);
  }
}

// Grows the seed by the cost order over the entry's houses until no
// permutation is left. 0 success (rpath holds the houses), else the code.
int trace_seed(Engine& e, const XlPath& x, const Seed& sd) {
  SearchState& s = e.srch;
  perm_init(e, SF_TRACED);
  s.limit_to.assign(x.sets, x.sets + x.len);
  s.started_ms = search_ms();
  s.gen_cap = TRACE_PERMS;
  start_seed(e, sd);
  s.rpath.clear();
  const int order = e.cs.t_mode & 3;
  for (;;) {
    // Before each step, too many permutations gives '#' and a full path '!'. After it, no house
    // left gives '!'; add_perm's 2 or a stop gives 'X', 3 gives '#', any other failure '@'.
    if (s.totalu > TRACE_PERMS) return '#';
    if (static_cast<int>(s.rpath.size()) >= XLPLEN) return '!';
    const int house = next_permint(e, SF_EMPTY | SF_ADDED, 0, order);
    if (house < 0) return '!';
    const int r = add_perm(e, house);
    if (r == 2 || stop_requested(e)) return 'X';
    if (r == 3) return '#';
    if (r) return '@';
    s.rpath.push_back(static_cast<int16_t>(house));
    // No permutation left means the seed is refuted; rpath then lists the houses in the order
    // added.
    if (s.totalu == 0) return 0;
  }
}

// Retrace limits after a test growth; 0 when none applies.
int retrace_limit(Engine& e) {
  const SearchState& s = e.srch;
  const CaseSettings& c = e.cs;
  if ((c.ck_values & CK_TIME2) && search_ms() - s.started_ms > c.e_tlim2) return '*';
  if (s.totalp > RETRACE_PERMS) return '!';
  if ((c.ck_values & CK_SIZE2) && s.totalp > static_cast<int64_t>(c.e_plim2) * 1000) return '>';
  return 0;
}

// Grows the seed over the houses in order, each generation cut down to the
// candidates later houses still meet. 1 when no permutation is left, 0 when
// some are, else a code.
int refutes(Engine& e, const Seed& sd, const std::vector<int16_t>& houses) {
  SearchState& s = e.srch;
  s.gen_cap = RETRACE_PERMS;
  if (e.cs.ck_values & CK_SIZE2)
    s.gen_cap = std::min<int64_t>(s.gen_cap, std::max<int64_t>(e.cs.e_plim2, 1) * 1000);
  start_seed(e, sd);
  s.totalp = 0;
  // later[i] is the union of the houses from i on: for houses a, b, c, later[2] is c's set and
  // later[1] b's and c's, which multiplying a is cut to.
  std::vector<Mask320> later(houses.size() + 1);
  m_clear(later[houses.size()]);
  for (size_t i = houses.size(); i-- > 0;) {
    later[i] = later[i + 1];
    m_or(later[i], e.perm.SET[houses[i]]);
  }
  for (size_t i = 0; i < houses.size(); ++i) {
    const int r = mul_perm(e, houses[i], later[i + 1]);
    if (r) return r == 1 ? '!' : r;
    if (s.totalu == 0) return 1;
    if (const int lim = retrace_limit(e)) return lim;
  }
  return 0;
}

bool holds(const SearchState& s, const Seed& sd) {
  return sd.assign ? m_subset(sd.cands, s.slive) : m_subset(sd.cands, s.skill);
}

}  // namespace

int pp_trace(Engine& e, int entry, int index) {
  SearchState& s = e.srch;
  if (entry < 0 || entry >= s.nxlp) return '!';
  const XlPath& x = s.XLP[entry];
  s.tr_entry = entry;
  s.tr_mask = 0;
  s.tr_best = -1;
  for (auto& p : s.tr_path) p.clear();
  const int mode = e.cs.r_mode & 3;
  // RM_ALL traces all results together under bit 0; RM_FIRST with an index traces just that
  // result. tr_len and tr_gen stay unfilled here.
  if (mode == RM_ALL || (mode == RM_FIRST && index >= 0)) {
    const int bit = mode == RM_ALL ? 0 : index;
    const int r = trace_seed(e, x, seed_of(x, mode == RM_ALL ? -1 : bit));
    s.tr_fresh = bit;
    if (r) return r;
    s.tr_mask = 1u << bit;
    s.tr_path[bit] = s.rpath;
    s.tr_best = bit;
    return 'a' + bit;
  }
  // At most 32 results are tried, as tr_mask has one bit each; RM_FIRST without an index tries
  // only the first.
  const int nbits = std::min(x.nbit, 32);
  const int last = mode == RM_FIRST ? std::min(nbits, 1) : nbits;
  for (int b = 0; b < last; ++b) {
    const int r = trace_seed(e, x, seed_of(x, b));
    s.tr_fresh = b;
    if (r == 'X') return r;
    if (r) continue;
    s.tr_mask |= 1u << b;
    s.tr_path[b] = s.rpath;
    s.tr_len[b] = static_cast<int>(s.rpath.size());
    s.tr_gen[b] = s.totalp;
    // Lower is better: generations with CK_BESTPERMS, generations times length with CK_BESTAVG,
    // else length; a tie keeps the earlier result.
    auto score = [&](int k) -> int64_t {
      if (e.cs.ck_values & CK_BESTPERMS) return s.tr_gen[k];
      if (e.cs.ck_values & CK_BESTAVG) return s.tr_gen[k] * s.tr_len[k];
      return s.tr_len[k];
    };
    if (s.tr_best < 0 || score(b) < score(s.tr_best)) s.tr_best = b;
  }
  return s.tr_best < 0 ? '&' : 'a' + s.tr_best;
}

int pp_retrace(Engine& e, int entry, int index) {
  SearchState& s = e.srch;
  if (entry < 0 || entry >= s.nxlp) return '<';
  const XlPath& x = s.XLP[entry];
  const bool all = (e.cs.r_mode & 3) == RM_ALL;
  if (index < 0 || index >= 32) return '<';
  // The saved path is reused only when it belongs to this entry; otherwise the result is traced
  // afresh, and a failed trace gives '<'.
  if (s.tr_entry != entry || s.tr_path[index].empty()) {
    if (trace_seed(e, x, seed_of(x, all ? -1 : index))) return '<';
    s.tr_entry = entry;
    s.tr_path[index] = s.rpath;
  }
  const Seed sd = seed_of(x, all ? -1 : index);
  // The clock starts once, so the CK_TIME2 limit bounds the whole loop of trial growths.
  s.started_ms = search_ms();
  // Drop, from the last house back, every house the contradiction does not need.
  std::vector<int16_t> kept = s.tr_path[index];
  // Walking backwards keeps i valid after an erase. A trial that still refutes makes the drop
  // final; a limit code other than '*' keeps the house.
  for (size_t i = kept.size(); i-- > 0;) {
    std::vector<int16_t> trial = kept;
    trial.erase(trial.begin() + static_cast<long>(i));
    const int r = refutes(e, sd, trial);
    if (r == 'X' || r == 'Z') return r;
    if (r == '*') return '*';
    if (r == 1) kept = trial;
  }
  if ((e.cs.ck_values & CK_LENGTH2) && static_cast<int>(kept.size()) > e.cs.e_slim2) return '+';
  s.opath = kept;
  // The kept houses are multiplied once more to read off what they prove; any nonzero result gives
  // '&'.
  if (PB_solution(e, kept.data(), static_cast<int>(kept.size()))) return '&';
  check_assign(e, 0);
  // Every seed candidate must still be proven; with CK_RECHECK, traced houses are added back to
  // try to restore this.
  if (!holds(s, sd)) {
    if (!(e.cs.ck_values & CK_RECHECK)) return '&';
    if (tr_recheck(e)) return '&';
  }
  if (s.snkill + s.snlive == 0) return '&';
  return ' ';
}

int PB_solution(Engine& e, const int16_t* houses, int count) {
  SearchState& s = e.srch;
  const PermState& p = e.perm;
  perm_init(e, SF_TRACED);
  s.gen_cap = RETRACE_PERMS;
  ring_start(e, nullptr);
  std::vector<int16_t> left(houses, houses + count);
  s.sobuf.clear();
  while (!left.empty()) {
    size_t best = 0;
    int best_cost = 0;
    for (size_t i = 0; i < left.size(); ++i) {
      const int id = left[i];
      // Recomputed each round against the current MM: ten per permutation, less twenty per covered
      // candidate. Example: 6 permutations with 2 covered cost 20, before 3 with none at 30. Ties
      // keep the earlier house.
      const int cost = 10 * p.setnp[id] - 20 * m_count(m_and_of(p.SET[id], s.MM));
      if (i == 0 || cost < best_cost) {
        best = i;
        best_cost = cost;
      }
    }
    const int id = left[best];
    left.erase(left.begin() + static_cast<long>(best));
    // -1 when a multiplication fails, -2 when no permutation survives; sobuf keeps the houses in
    // multiplication order for store_candidate.
    if (add_perm(e, id)) return -1;
    s.sobuf.push_back(static_cast<int16_t>(id));
    if (s.totalu == 0) return -2;
  }
  return 0;
}

int check_assign(Engine& e, int) {
  SearchState& s = e.srch;
  // Eliminations are A0 as it stands; assignments are A1 limited to the covered candidates in MM.
  s.skill = s.A0;
  s.slive = s.A1;
  m_and(s.slive, s.MM);
  s.snkill = m_count(s.skill);
  s.snlive = m_count(s.slive);
  return s.snkill + s.snlive;
}

int tr_recheck(Engine& e) {
  SearchState& s = e.srch;
  if (s.tr_entry < 0) return '&';
  const XlPath& x = s.XLP[s.tr_entry];
  const std::vector<int16_t>& traced = s.tr_path[std::max(s.tr_fresh, 0)];
  std::vector<int16_t> kept = s.opath;
  const int nres = x.haveassign ? x.nlive : x.nkill;
  const Seed sd = seed_of(x, s.tr_fresh);
  // Traced houses missing from opath are added one at a time in traced order; the first set whose
  // solution holds the seed becomes opath.
  for (int16_t h : traced) {
    if (std::find(kept.begin(), kept.end(), h) != kept.end()) continue;
    kept.push_back(h);
    if (PB_solution(e, kept.data(), static_cast<int>(kept.size()))) break;
    check_assign(e, 0);
    if (holds(s, sd)) {
      s.opath = kept;
      sim_trace(e, "RCHK %d sets for %d elim.  OK", static_cast<int>(traced.size()), nres);
      return 0;
    }
  }
  sim_trace(e, "RCHK %d sets for %d elim.  FAIL", static_cast<int>(traced.size()), nres);
  return '&';
}

int store_candidate(Engine& e, int key) {
  SearchState& s = e.srch;
  const int n = static_cast<int>(s.sobuf.size());
  if (n <= 0) return 1;
  // The truth list is passed zero-terminated; insert_path_busx reports 1 for a duplicate and 2 for
  // a rejected path, each counted.
  std::vector<uint16_t> truths(s.sobuf.begin(), s.sobuf.end());
  truths.push_back(0);
  const int r = insert_path_busx(e, truths.data(), nullptr, n, 0, 1);
  if (r == 1) ++e.ebuf.g_path_dup;
  if (r == 2) ++e.ebuf.g_path_rej;
  if (r) return r;
  // The inserted path is taken to be the last; its marks are 1 for an elimination and 4 for an
  // assignment, at the candidate r_index maps each bit to.
  const int pathno = e.loop.g_pathcount - 1;
  SudPath& p = e.ebuf.sudpath[pathno];
  m_foreach(s.skill, [&](int k) { p.kill[e.perm.r_index[k]] = 1; });
  m_foreach(s.slive, [&](int k) { p.kill[e.perm.r_index[k]] = 4; });
  m_or(s.DEAD, s.skill);
  m_or(s.ALIVE, s.slive);
  ++s.stored;

  BestFind& b = s.ELIM;
  bool better = b.len == 0 || n < b.len;
  // Shorter always wins. At equal length or one house longer, a find without assignments wins only
  // if the best has none and it eliminates more, e.g. 4 kills at length 6 beat 3 at length 5.
  if (!better && n <= b.len + 1) {
    if (s.snlive > 0)
      better = b.kind <= s.snlive;
    else
      better = s.snlive >= b.nlive && s.snkill > b.nkill;
  }
  if (better) {
    b.len = n;
    b.key = key;
    b.nkill = s.snkill;
    b.nlive = s.snlive;
    b.kind = s.snlive > 0 ? s.haveassign : 0;
    b.pathno = pathno;
    s.KALL = s.skill;
    s.AALL = s.slive;
  }
  if (s.name_find) s.name_find(e, pathno);
  if (s.show_find) s.show_find(e);
  return 0;
}

}  // namespace kelvo
