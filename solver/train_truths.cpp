// The truth lists of the ribbon searches: for each open candidate, the sets
// that may serve as a truth when that candidate is the target, in one pool.
// They are compiled once per grid and parameter set, so that the searches
// only read pool entries.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "solver/train.h"

namespace kelvo {

namespace {

// Box-digit sets of two or three candidates that all lie in one row or one
// column whose set has the same live count: the same constraint twice.
void mark_boxlines(TrainState& T) {
  std::memset(T.bli_box, 0, sizeof T.bli_box);
  for (int b = 0; b < 81; ++b) {
    const int s = 243 + b;
    const int n = T.setnc[s];
    if (n < 2 || n > 3) continue;
    int row = -1, col = -1;
    bool one_row = true, one_col = true;
    m_foreach(T.QSET[s], [&](int i) {
      const int c = T.r_id[i];
      const int r = c / 81, k = c % 81 / 9;
      if (row < 0) row = r, col = k;
      one_row &= r == row;
      one_col &= k == col;
    });
    const int d = b % 9;
    if ((one_row && T.setnc[9 * row + d] == n) || (one_col && T.setnc[81 + 9 * col + d] == n))
      T.bli_box[b] = 1;
  }
}

}  // namespace

void tr_compile(Engine& e) {
  TrainState& T = train(e);
  const TrParams& P = T.P;
  const uint64_t key = static_cast<uint64_t>(P.t_prob & 0x1FF) | static_cast<uint64_t>(P.t_bars & 15) << 9 |
                       static_cast<uint64_t>(P.NO_SING != 0) << 13 |
                       static_cast<uint64_t>(P.NO_BLIS != 0) << 14;
  if (T.compiled_stamp == T.grid_stamp && T.compiled_key == key) return;
  T.compiled_stamp = T.grid_stamp;
  T.compiled_key = key;
  const bool blis = P.NO_BLIS && P.t_bars == 0;
  if (blis) mark_boxlines(T);
  // The sets a truth may be, whatever the target.
  int allowed[324];
  int na = 0;
  for (int k = 0; k < 324; ++k) {
    const int n = T.setnc[k];
    if (n > 9 || !(P.t_prob >> n & 1)) continue;
    if (P.NO_SING && n <= 1) continue;
    if (P.t_bars >> (k / 81) & 1) continue;
    if (blis && k >= 243 && T.bli_box[k - 243]) continue;
    allowed[na++] = k;
  }
  std::fill(std::begin(T.allowed), std::end(T.allowed), 0);
  for (int j = 0; j < na; ++j) T.allowed[allowed[j] >> 6] |= uint64_t{1} << (allowed[j] & 63);
  T.pbase.clear();
  bool full = false;
  for (int c = 0; c < T.q_inode; ++c) {
    T.pPV[c] = static_cast<int>(T.pbase.size());
    std::fill(std::begin(T.pvbits[c]), std::end(T.pvbits[c]), 0);
    for (int j = 0; j < na && !full; ++j) {
      const int k = allowed[j];
      if (m_test(T.QSET[k], c) || !m_meets(T.QSET[k], T.PEER[c])) continue;
      if (static_cast<int>(T.pbase.size()) >= TR_POOL) {
        sim_log(e, "Limit nodes\n", LOG_ENGINE | LOG_ERROR);
        full = true;
        break;
      }
      T.pbase.push_back(static_cast<int16_t>(k));
      T.pvbits[c][k >> 6] |= uint64_t{1} << (k & 63);
    }
    T.nPV[c] = static_cast<int>(T.pbase.size()) - T.pPV[c];
  }
  T.pool_full = full;
}

}  // namespace kelvo
