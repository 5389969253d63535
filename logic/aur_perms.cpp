// The solutions of a generalized AUR pattern, by exact cover.
//
// Rows are the live pattern candidates, columns the pattern's houses: a house
// wholly inside the pattern must take exactly one true candidate, any other
// at most one. Each solution, cut to the pattern, is written to the
// permutation store from slot 0 on, so the last analysis there is gone.
#include <memory>
#include <vector>

#include "control/engine.h"
#include "model/exact.h"
#include "model/stop.h"
#include "logic/aur.h"

namespace kelvo {

namespace {

struct ProblemDeleter {
  void operator()(ExactProblem* p) const { exact_free(p); }
};
using Problem = std::unique_ptr<ExactProblem, ProblemDeleter>;

constexpr int STOPPED = -4;

// Declares rows (pattern candidates) and the columns in the order given;
// optional[k] makes column k an at-most-one house. Returns -3 on a declaration error.
int build(Engine& e, ExactProblem* p, const int16_t* order, const bool* optional, int nsets,
          const Mask320& pmask, std::vector<int>& cands) {
  const PermState& s = e.perm;
  cands.clear();
  m_foreach(pmask, [&](int k) { cands.push_back(k); });
  for (int c = 0; c < nsets; ++c)
    if (exact_declare_col(p, c, optional[c] ? 0 : 1)) return -3;
  for (size_t r = 0; r < cands.size(); ++r) {
    if (exact_declare_row(p, static_cast<int>(r), 0)) return -3;
    for (int c = 0; c < nsets; ++c)
      if (m_test(s.SET[order[c]], cands[r]) && exact_declare_entry(p, static_cast<int>(r), c))
        return -3;
  }
  return 0;
}

void store_solution(Engine& e, const int* rows, int n, const std::vector<int>& cands,
                    const Mask320& pmask) {
  PermState& s = e.perm;
  Mask320& slot = s.P.slot(s.nP);
  m_clear(slot);
  for (int i = 0; i < n; ++i) m_set(slot, cands[rows[i]]);
  m_and(slot, pmask);
  s.nP = (s.nP + 1) & (MAXPERMS - 1);
}

void reset_store(Engine& e) {
  PermState& s = e.perm;
  s.nPbase = s.nPe = s.nP = 0;
  s.last_path = -1;  // the store no longer holds that path's permutations
}

Problem alloc(int rows, int cols) {
  return Problem(exact_alloc(rows > 0 ? rows : 1, cols > 0 ? cols : 1, rows * 4 + 1));
}

}  // namespace

int DLX_getperm_sets(Engine& e, const int16_t* sets, int nsets, int* fnodes, const Mask320& pmask) {
  const PermState& s = e.perm;
  // Houses wholly inside the pattern first, as truths.
  std::vector<int16_t> order;
  std::vector<char> optional;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < nsets; ++k) {
      const bool inside = m_subset(s.SET[sets[k]], pmask);
      if (inside == (pass == 0)) {
        order.push_back(sets[k]);
        optional.push_back(!inside);
      }
    }
  std::vector<int> cands;
  Problem p = alloc(m_count(pmask), nsets);
  bool opt[4 * MAXAURCAND];
  for (int k = 0; k < nsets; ++k) opt[k] = optional[k];
  if (!p || build(e, p.get(), order.data(), opt, nsets, pmask, cands)) {
    sim_log(e, "DLX error on AUR\n", LOG_ERROR);
    return -3;
  }
  reset_store(e);
  // The check runs while the grid is loaded too: the stop request counts only
  // when an operation that can be stopped is running.
  StopPoll stop(e);
  exact_stop(p.get(), StopPoll::poll, &stop);
  int nsol = 0, size = -1, n = 0;
  while (const int* rows = exact_solve(p.get(), &n)) {
    if (stop.raised()) return STOPPED;
    if (size >= 0 && n != size) {
      sim_log(e, "Non AUR, Non Unique Soln.\n", LOG_ERROR);
      return -1;
    }
    size = n;
    store_solution(e, rows, n, cands, pmask);
    ++nsol;
  }
  if (exact_stopped(p.get())) return STOPPED;
  if (fnodes) *fnodes = size < 0 ? 0 : size;
  return nsol;
}

int DLX_getperm_sets_xxx(Engine& e, const int16_t* sets, int nsets, int* fnodes,
                         const AurRecord& rec, const Mask320& pmask) {
  const PermState& s = e.perm;
  auto surplus = [&](int id) { return rec.family[id / 81] > rec.minfamily; };
  std::vector<int16_t> order;
  std::vector<int> bit;  // surplus position of each column, -1 for the others
  int nsurplus = 0;
  for (int k = 0; k < nsets; ++k)
    if (surplus(sets[k])) ++nsurplus;
  if (nsurplus > 64) {
    sim_log(e, "DLXAUR:Bit Limit Over!\n", LOG_ERROR);
    return 0;
  }
  bool opt[4 * MAXAURCAND];
  int sp = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < nsets; ++k) {
      const bool truth = !surplus(sets[k]) && m_subset(s.SET[sets[k]], pmask);
      if (truth != (pass == 0)) continue;
      opt[order.size()] = !truth;
      bit.push_back(surplus(sets[k]) ? sp++ : -1);
      order.push_back(sets[k]);
    }
  std::vector<int> cands;
  Problem p = alloc(m_count(pmask), nsets);
  if (!p || build(e, p.get(), order.data(), opt, nsets, pmask, cands)) {
    sim_log(e, "DLX error on AUR\n", LOG_ERROR);
    return -3;
  }
  reset_store(e);
  StopPoll stop(e);
  exact_stop(p.get(), StopPoll::poll, &stop);
  std::vector<uint64_t> prints;
  std::vector<int> tally;
  int nsol = 0, size = -1, n = 0;
  while (const int* rows = exact_solve(p.get(), &n)) {
    if (stop.raised()) return STOPPED;
    if (size >= 0 && n != size) {
      sim_log(e, "Non PMUG, Multiple Forms \n", LOG_ERROR);
      return -1;
    }
    if (size < 0) size = n;
    uint64_t fp = 0;
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < nsets; ++c)
        if (bit[c] >= 0 && m_test(s.SET[order[c]], cands[rows[i]])) fp |= uint64_t{1} << bit[c];
    store_solution(e, rows, n, cands, pmask);
    ++nsol;
    size_t k = 0;
    while (k < prints.size() && prints[k] != fp) ++k;
    if (k < prints.size()) {
      ++tally[k];
      continue;
    }
    prints.push_back(fp);
    tally.push_back(1);
    if (prints.size() == MAXFOOTPRINT) {
      sim_log(e, "DLXAUR:max_footprint\n", LOG_ERROR);
      break;
    }
  }
  if (exact_stopped(p.get())) return STOPPED;
  for (int t : tally)
    if (t == 1) {
      sim_log(e, "Non PMUG, Open footprint\n", LOG_ERROR);
      return -2;
    }
  if (fnodes) *fnodes = size < 0 ? 0 : size;
  return nsol;
}

}  // namespace kelvo
