// Minimal covers of a path's truth candidates by its links, for the rank
// classification: the exact cover (every truth candidate covered once per
// truth holding it) and the easy cover (covered at least once).
#include <algorithm>
#include <utility>

#include "control/engine.h"
#include "model/exact.h"
#include "model/stop.h"
#include "logic/cover_groups.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// Set ids 0 through VSET inclusive are accepted; anything else is skipped by both cover searches.
bool usable(int id) { return id >= 0 && id <= VSET; }

// Deleter that lets the unique_ptr hand the exact problem back to exact_free on every return.
struct ExactFree {
  void operator()(ExactProblem* p) const { exact_free(p); }
};

}  // namespace

// Returns the smallest row count among the exact covers found, or 0 when the input is empty,
// refused, unusable, over the column limit or stopped; d_covers counts the covers found and
// d_mincover keeps 999 while none is found.
int DLX_cover(Engine& e, const uint16_t* truths, int nt, const uint16_t* links, int nl, int extra) {
  CoverGroupState& g = e.cgroups;
  const PermState& s = e.perm;
  // The results are reset before any early return, so a caller reading them after a 0 sees no
  // stale counts.
  g.d_covers = 0;
  g.d_mincover = 999;
  if (!truths || nt <= 0 || !links || nl <= 0 || perm_refused(e)) return 0;
  nt = std::min(nt, PB_MAXSETS);
  nl = std::min(nl, PB_MAXSETS);

  // Columns: truth candidates, each to be covered once for every truth holding it.
  int need[MAXCANS] = {};
  Mask320 tmask = {};
  bool is_truth[NSETID] = {};
  int ntruth = 0;
  for (int i = 0; i < nt; ++i) {
    // A repeated truth id is counted once, so need[c] is the number of distinct truths holding c:
    // a candidate in two truths must be covered twice.
    if (!usable(truths[i]) || is_truth[truths[i]]) continue;
    is_truth[truths[i]] = true;
    ++ntruth;
    m_or(tmask, s.SET[truths[i]]);
    m_foreach(s.SET[truths[i]], [&](int c) { ++need[c]; });
  }
  if (ntruth == 0 || !m_any(tmask)) return 0;

  // Rows: links that are not truths, once each.
  int row_set[PB_MAXSETS];
  int nrow = 0;
  bool seen[NSETID] = {};
  for (int i = 0; i < nl; ++i) {
    // Only the low nine bits carry the set id; higher bits of a link entry are ignored.
    const int id = links[i] & 0x1FF;
    // A link that touches no truth candidate cannot take part in a cover and would only widen the
    // search.
    if (!usable(id) || is_truth[id] || seen[id] || !m_meets(s.SET[id], tmask)) continue;
    seen[id] = true;
    row_set[nrow++] = id;
  }
  if (nrow == 0) return 0;

  std::unique_ptr<ExactProblem, ExactFree> x(exact_alloc(nrow, MAXCANS));
  if (!x) return 0;
  bool bad = false;
  m_foreach(tmask, [&](int c) {
    if (bad) return;
    // Columns are allocated for MAXCANS candidates, so a higher index aborts the whole count.
    if (c >= MAXCANS || exact_declare_col(x.get(), c, need[c]) != 0) {
      sim_log(e, "dlx cols over(2)\n", LOG_ERROR);
      bad = true;
    }
  });
  if (bad) return 0;
  for (int r = 0; r < nrow; ++r) {
    exact_declare_row(x.get(), r, row_set[r]);
    m_foreach(m_and_of(s.SET[row_set[r]], tmask),
              [&](int c) { exact_declare_entry(x.get(), r, c); });
  }
  // A cover may use at most ntruth plus extra rows, with a negative extra taken as 0: with 3
  // truths and extra 1, covers of up to 4 links are enumerated.
  exact_set_maxcover(x.get(), ntruth + std::max(extra, 0));

  StopPoll stop(e);
  exact_stop(x.get(), StopPoll::poll, &stop);
  int count = 0;
  bool stopped = false;
  // Each successful solve yields one further cover and its row count; the stop flag is polled
  // after each one.
  while (!stopped && exact_solve(x.get(), &count)) {
    ++g.d_covers;
    g.d_mincover = std::min(g.d_mincover, count);
    stopped = stop.raised();
  }
  // A stopped count is no answer.
  if (stopped || exact_stopped(x.get())) return 0;
  return g.d_mincover == 999 ? 0 : g.d_mincover;
}

// Truths come from the path's ssd list and links from its lsd list, keeping only links whose set
// is flagged LF_ACTIVE; a list position that would run past its array gives 0.
int DLX_cover_sp(Engine& e, SudPath& p, int extra) {
  EditBuffer& b = e.ebuf;
  const int nt = std::clamp<int>(p.nsets, 0, MAXLISTSETS);
  const int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
  if (p.ssets < 0 || p.ssets + nt > SSDSIZE || p.lsets < 0 || p.lsets + nl > LSDSIZE) return 0;
  uint16_t links[MAXLISTSETS];
  int n = 0;
  for (int i = 0; i < nl; ++i) {
    const int id = b.lsd[p.lsets + i] & 0x1FF;
    if (id < NSETID && (b.Lflag[id] & LF_ACTIVE)) links[n++] = static_cast<uint16_t>(id);
  }
  return DLX_cover(e, &b.ssd[p.ssets], nt, links, n, extra);
}

// Tries cover widths nt + extra for extra from fewest (at least 0) up to most and returns the
// first width PB_cover_search finds, -1 when it reports an error, 0 otherwise; cgroups is restored
// afterwards except for its nsols and npush counters.
int PB_cover_easy(Engine& e, SudPath& p, const Mask320& tmask, const uint16_t* links, int nl,
                  int fewest, int most) {
  // The classification may ask while the browser shows groups: they are kept.
  CoverGroupState saved = e.cgroups;
  CoverGroupState& g = e.cgroups;
  g.groups.clear();
  g.pb_nsol = 0;
  g.nclet = 0;
  g.TMASK = tmask;
  int result = 0;
  const int nt = std::clamp<int>(p.nsets, 0, PB_MAXSETS);
  if (links && m_any(tmask) && nt > 0 && !perm_refused(e)) {
    for (int i = 0; i < std::max(nl, 0); ++i) {
      const int id = links[i] & 0x1FF;
      if (!usable(id)) continue;
      // Past PB_MAXWIDTH the collected sets are dropped, so the width loop does not run and the
      // result stays 0.
      if (g.nclet == PB_MAXWIDTH) {
        sim_log(e, "PBC8 > 256\n", LOG_ERROR);
        g.nclet = 0;
        break;
      }
      g.XMASK[g.nclet] = m_and_of(e.perm.SET[id], tmask);
      g.clets[g.nclet++] = static_cast<int16_t>(id);
    }
    for (int extra = std::max(fewest, 0); g.nclet > 0 && extra <= most; ++extra) {
      const int r = PB_cover_search(e, nt + extra, 1);
      if (r < 0) {
        result = -1;
        break;
      }
      if (r != PB_NONE) {
        result = nt + extra;
        break;
      }
    }
  }
  // These search counters are read before the restore so they survive it.
  const int64_t nsols = g.nsols, npush = g.npush;
  e.cgroups = std::move(saved);
  e.cgroups.nsols = nsols;
  e.cgroups.npush = npush;
  return result;
}

}  // namespace kelvo
