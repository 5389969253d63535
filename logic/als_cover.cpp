// Exact covers of a path's truth candidates that use ALS table entries.
//
// DLX_cover_mask is the generic part: the candidates of a mask are the
// columns of an exact-cover problem (each covered exactly once), every house
// of the first list and every mask of the second list is a row holding its
// candidates inside the mask. find_als_covers offers the table entries that
// lie inside the truth candidates, and the truths that stay clear of them.
#include <cstdio>

#include "model/cube.h"
#include "control/engine.h"
#include "model/exact.h"
#include "model/stop.h"
#include "logic/als.h"

namespace kelvo {

namespace {

struct ProblemDeleter {
  void operator()(ExactProblem* p) const { exact_free(p); }
};

// Families chosen from the truths: a family counts when at least two of its
// truths hold more than one live candidate.
int auto_mask(const Engine& e) {
  const AlsState& a = e.als;
  int many[4] = {};
  for (int i = 0; i < a.nctruth; ++i) {
    const int id = a.ctruth[i];
    if (id < 0 || id >= NREAL) continue;
    if (e.perm.setnp[id] > 1) ++many[id / 81];
  }
  int mask = 0;
  if (many[2] >= 2) mask |= 0x07;
  if (many[0] >= 2) mask |= 0x08;
  if (many[1] >= 2) mask |= 0x10;
  if (many[3] >= 2) mask |= 0x20;
  return mask;
}

}  // namespace

void als_set_truths(Engine& e, const int16_t* truths, int n) {
  AlsState& a = e.als;
  m_clear(a.CMASK);
  a.nctruth = 0;
  for (int i = 0; i < n && a.nctruth < 326; ++i) {
    if (truths[i] < 0 || truths[i] >= NSETS) continue;
    a.ctruth[a.nctruth++] = truths[i];
    m_or(a.CMASK, e.perm.SET[truths[i]]);
  }
  a.doneflag &= ~1u;
}

int DLX_cover_mask(Engine& e, const Mask320& mask, const int16_t* houses, int nh,
                   const Mask320* sets, int ns) {
  AlsState& a = e.als;
  a.asol.clear();
  a.acover_start.assign(1, 0);
  a.d_acovers = 0;
  a.d_minacover = 999;
  const int ncol = m_count(mask);
  if (ncol == 0 || nh < 0 || ns <= 0) return 0;
  int col[MAXCANS];  // column of a compact candidate
  {
    int c = 0;
    m_foreach(mask, [&](int k) { col[k] = c++; });
  }
  std::unique_ptr<ExactProblem, ProblemDeleter> p(exact_alloc(nh + ns, ncol, (nh + ns) * 9 + 1));
  if (!p) return 0;
  for (int c = 0; c < ncol; ++c) exact_declare_col(p.get(), c, 1);
  auto add_row = [&](int row, const Mask320& m) {
    const Mask320 in = m_and_of(m, mask);
    if (!m_any(in)) return 0;  // a set outside the mask can never take part
    int err = exact_declare_row(p.get(), row, 0);
    m_foreach(in, [&](int k) {
      if (!err) err = exact_declare_entry(p.get(), row, col[k]);
    });
    return err;
  };
  for (int i = 0; i < nh; ++i) {
    if (houses[i] < 0 || houses[i] >= NSETS) continue;
    if (add_row(i, e.perm.SET[houses[i]])) return 0;
  }
  for (int j = 0; j < ns; ++j)
    if (add_row(nh + j, sets[j])) return 0;

  StopPoll stop(e);
  exact_stop(p.get(), StopPoll::poll, &stop);
  int n = 0;
  bool stopped = false;
  while (const int* rows = exact_solve(p.get(), &n)) {
    if ((stopped = stop.raised())) break;
    bool second = false;
    for (int i = 0; i < n; ++i) second |= rows[i] >= nh;
    if (!second) continue;
    if (a.d_acovers >= MAXACOVERS) {
      sim_log(e, "limiting dlx\n", LOG_ERROR);
      break;
    }
    if (static_cast<int>(a.asol.size()) + n > MAXASOLLEN) {
      sim_log(e, "MAX_ASOLLEN\n", LOG_ERROR);
      break;
    }
    for (int i = 0; i < n; ++i)
      a.asol.push_back(rows[i] < nh ? static_cast<uint16_t>(houses[rows[i]])
                                    : static_cast<uint16_t>((rows[i] - nh) | ACOVER_SECOND));
    a.acover_start.push_back(static_cast<int>(a.asol.size()));
    if (n < a.d_minacover) a.d_minacover = n;
    ++a.d_acovers;
  }
  // A stopped search keeps nothing: its list would look complete.
  if (stopped || exact_stopped(p.get())) {
    a.asol.clear();
    a.acover_start.assign(1, 0);
    a.d_acovers = 0;
    a.d_minacover = 999;
  }
  return a.d_acovers;
}

int find_als_covers(Engine& e, int mask) {
  AlsState& a = e.als;
  // 1. Once per classification and family mask.
  if ((a.doneflag & 1u) && mask == a.lastmask) return 1;
  a.doneflag |= 1u;
  a.lastmask = mask;
  a.nalist = a.nslist = 0;

  // 2. Families.
  if (mask == 0) mask = auto_mask(e);
  if (mask == 0) return 0;

  // 3-4. The entries inside the truth candidates.
  a.d_covers = 0;
  if (a.g_nals == 0) return 0;
  Mask320 running = a.CMASK;
  for (int k = 0; k < 6; ++k) {
    if (!(mask & (1 << k))) continue;
    for (int h = 0; h < 9; ++h) {
      const AlsHouse& gh = a.gals[k][h];
      for (int x = gh.first; x < gh.first + gh.n && x < a.g_nals; ++x) {
        if (!m_subset(a.ALS[x], a.CMASK)) continue;
        a.alslist[a.nalist++] = static_cast<int16_t>(x);
        m_and(running, a.ALS[x]);
        if (a.nalist >= MAXALSLIST) return 0;
      }
    }
  }
  if (a.report) sim_logf(e, LOG_PLAIN, "ALSmask=%02X\n", mask);

  // 5. The truths clear of the entries, then the covers.
  if (a.nalist > 0) {
    for (int i = 0; i < a.nctruth; ++i) {
      if (m_meets(e.perm.SET[a.ctruth[i]], running)) continue;
      a.setlist[a.nslist++] = a.ctruth[i];
      if (a.nslist >= MAXALSLIST) return 0;
    }
    Mask320 sets[MAXALSLIST];
    for (int i = 0; i < a.nalist; ++i) sets[i] = a.ALS[a.alslist[i]];
    a.d_covers = DLX_cover_mask(e, a.CMASK, a.setlist, a.nslist, sets, a.nalist);
  }

  // 6. The report.
  if (a.report) {
    for (int i = 0; i < a.nalist; ++i)
      sim_log(e, ("-->" + als_entry_text(e, a.alslist[i])).c_str(), LOG_PLAIN);
    for (int i = 0; i < a.nslist; ++i) sim_logf(e, LOG_PLAIN, "-->set %s\n", s2xs(a.setlist[i]));
    sim_logf(e, LOG_PLAIN, "[%02X]%d d_covers\n", mask, a.d_covers);
  }
  return 1;
}

}  // namespace kelvo
