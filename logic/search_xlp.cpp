// The found-logic list: the finds of a scan, kept for the trace phase, and the
// choice of the entries to trace.
#include <algorithm>

#include "control/engine.h"
#include "logic/search.h"

namespace kelvo {

namespace {

const Mask320& results_of(const XlPath& x) { return x.haveassign ? x.live : x.kill; }

bool same_mask(const Mask320& a, const Mask320& b) { return m_subset(a, b) && m_subset(b, a); }

// "Use only p": the entry's first result is the target candidate, or has the target digit.
bool matches_target(const Engine& e, const XlPath& x, int target) {
  // A missing or out-of-range target passes every entry; a negative target is a digit, matched
  // against the first result's candidate digit cand % 9 + 1.
  if (target == NOTARGET || target >= NCAND) return true;
  const int n = xlp_result(x, 0);
  if (n < 0) return false;
  const int cand = e.perm.r_index[n];
  if (target < 0) return cand % 9 + 1 == -target;
  return cand == target;
}

}  // namespace

// The index-th result in m_foreach order, counting from 0; -1 when there are fewer results.
int xlp_result(const XlPath& x, int index) {
  int k = 0, r = -1;
  m_foreach(results_of(x), [&](int n) {
    if (k++ == index) r = n;
  });
  return r;
}

bool have_xlpath(const Engine& e, const XlPath& x) {
  const SearchState& s = e.srch;
  for (int i = 0; i < s.nxlp; ++i) {
    // Entries count as the same by length, largest generation, kind and results; their houses are
    // not compared.
    const XlPath& o = s.XLP[i];
    if (o.len == x.len && o.maxgen == x.maxgen && o.haveassign == x.haveassign &&
        same_mask(results_of(o), results_of(x)))
      return true;
  }
  return false;
}

void save_xlpath(Engine& e, int length, int key) {
  SearchState& s = e.srch;
  if (length >= XLPLEN || s.nxlp >= MAXXLP) return;
  XlPath& x = s.XLP[s.nxlp];
  x = XlPath{};
  // The length comes from pSno, capped at XLPLEN, not from the length argument.
  x.len = std::min<int>(static_cast<int>(s.pSno.size()), XLPLEN);
  std::copy(s.pSno.begin(), s.pSno.begin() + x.len, x.sets);
  x.key = key;
  x.haveassign = s.haveassign;
  x.kill = s.K0;
  x.live = s.K1;
  x.nkill = m_count(s.K0);
  x.nlive = m_count(s.K1);
  x.nbit = m_count(results_of(x));
  x.maxgen = s.totalp;
  // The slot is filled before the checks, so an entry without results or already listed is
  // overwritten by the next save.
  if (x.nbit > 0 && !have_xlpath(e, x)) ++s.nxlp;
}

void get_xlpath(Engine& e, int entry) {
  SearchState& s = e.srch;
  if (entry < 0 || entry >= s.nxlp) return;
  const XlPath& x = s.XLP[entry];
  s.pSno.assign(x.sets, x.sets + x.len);
  s.K0 = x.kill;
  s.K1 = x.live;
  s.haveassign = x.haveassign;
  s.g_nbit = x.nbit;
}

int choose_xlpath(Engine& e) {
  SearchState& s = e.srch;
  const CaseSettings& c = e.cs;
  s.nxpp = 0;
  for (int i = 0; i < s.nxlp; ++i) s.XLP[i].chosen = false;
  // Marks and appends the shortest unchosen entry with one result (single) or several, the
  // earliest on a tie, optionally filtered by target.
  auto pick = [&](bool single, bool only, int target) {
    int best = -1;
    for (int i = 0; i < s.nxlp; ++i) {
      const XlPath& x = s.XLP[i];
      if (x.chosen || (x.nbit == 1) != single) continue;
      if (only && !matches_target(e, x, target)) continue;
      if (best < 0 || x.len < s.XLP[best].len) best = i;
    }
    if (best >= 0 && s.nxpp < MAXXLP) {
      s.XLP[best].chosen = true;
      s.xlp[s.nxpp++] = best;
    }
    return best >= 0;
  };
  // Each round takes at most one single-result and one multi-result entry, so the two kinds
  // alternate by length until a round finds none or xlp is full.
  for (;;) {
    bool any = false;
    if (c.ck_values & CK_ALLOW1) any |= pick(true, c.ck_values & CK_ONLY1, c.e_find1);
    if (s.nxpp >= MAXXLP) break;
    if (c.ck_values & CK_ALLOWN) any |= pick(false, c.ck_values & CK_ONLYN, c.e_findn);
    if (!any || s.nxpp >= MAXXLP) break;
  }
  return s.nxpp;
}

}  // namespace kelvo
