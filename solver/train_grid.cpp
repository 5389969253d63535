// The search grid of the ribbon searches: per cell a candidate mask and the
// placed digit, the open-candidate numbering with its set and peer masks,
// and the singles that follow every step.
#include <bit>
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "model/stop.h"
#include "solver/train.h"

namespace kelvo {

namespace {

// Boxes are numbered 0..8 row-major over the 3x3 bands; for example r=4, c=7 gives 3*1+2=5.
constexpr int box_of(int r, int c) { return 3 * (r / 3) + c / 3; }

// The twenty peers of every cell.
struct Peers {
  // Each cell has 20 peers: 8 in its row, 8 in its column, and the 4 box cells that share neither.
  // They are stored in increasing cell order.
  uint8_t cell[81][20];
  // The table is built at compile time, and n reaches exactly 20 for every k.
  constexpr Peers() : cell{} {
    for (int k = 0; k < 81; ++k) {
      int n = 0;
      for (int j = 0; j < 81; ++j)
        if (j != k && (j / 9 == k / 9 || j % 9 == k % 9 || box_of(j / 9, j % 9) == box_of(k / 9, k % 9)))
          cell[k][n++] = static_cast<uint8_t>(j);
    }
  }
};
constexpr Peers kPeers;

// The nine cells of each house: rows, columns, boxes.
struct Houses {
  // Houses 0..8 are rows, 9..17 are columns and 18..26 are boxes, with each box walked row-major.
  uint8_t cell[27][9];
  constexpr Houses() : cell{} {
    for (int i = 0; i < 9; ++i)
      for (int k = 0; k < 9; ++k) {
        cell[i][k] = static_cast<uint8_t>(9 * i + k);
        cell[9 + i][k] = static_cast<uint8_t>(9 * k + i);
        // Box i starts at row 3*(i/3), column 3*(i%3). For example, i=5, k=4 gives row 4, column
        // 7, so cell 43.
        cell[18 + i][k] = static_cast<uint8_t>(9 * (3 * (i / 3) + k / 3) + 3 * (i % 3) + k % 3);
      }
  }
};
constexpr Houses kHouses;

// Places digit d (0..8) in cell k; false on a contradiction.
bool place(TrainState& T, int k, int d) {
  // Placing fails on a cell that already has a value, or when d is no longer a candidate of that
  // cell.
  if (T.Tv[k] || !(T.Ta[k] >> d & 1)) return false;
  T.Tv[k] = static_cast<uint8_t>(d + 1);
  T.Ta[k] = 0;
  for (int x = 0; x < 9; ++x) T.g99[9 * k + x] = x == d ? CUBE_TRUE : CUBE_FALSE;
  ++T.t_assign;
  const uint16_t bit = static_cast<uint16_t>(1u << d);
  // The first peer left without candidates returns false at once, and later peers keep d. Callers
  // treat false as a contradiction: tr_singles returns -1 and tr_load_puzzle reports failure.
  for (int p : kPeers.cell[k]) {
    if (T.Tv[p]) continue;
    if (T.Ta[p] & bit) {
      T.Ta[p] &= static_cast<uint16_t>(~bit);
      T.g99[9 * p + d] = CUBE_FALSE;
      if (!T.Ta[p]) return false;
    }
  }
  return true;
}

}  // namespace

void start_train(Engine& e) {
  TrainState& T = train(e);
  if (!T.have_memory) {
    // Reserved once; the vectors grow to their limits only when a search needs it.
    T.perm.B.resize(1 << 12);
    T.perm.P0.resize(1 << 12);
    T.pbase.reserve(1 << 14);
    T.have_memory = true;
  }
  // The search counters restart at every start, while the reserved vectors stay.
  T.tries = T.maxmaxp = T.maxmaxz = T.maxsperm = 0;
}

// Rebuilds the train grid from the cube's state bits: a TRUE candidate fixes the value d+1, and
// LIVE candidates form the mask. The result is false when any cell has more than one TRUE; such a
// cell keeps its highest true digit.
bool tr_g99_to_Xva(Engine& e) {
  TrainState& T = train(e);
  const uint8_t* g = e.cube.G99;
  T.t_assign = 0;
  bool ok = true;
  for (int k = 0; k < 81; ++k) {
    int trues = 0, val = 0;
    uint16_t m = 0;
    for (int d = 0; d < 9; ++d) {
      const int s = g[9 * k + d] & CUBE_STATE;
      T.g99[9 * k + d] = static_cast<uint8_t>(s);
      if (s == CUBE_TRUE) ++trues, val = d + 1;
      if (s == CUBE_LIVE) m |= static_cast<uint16_t>(1u << d);
    }
    if (trues > 1) ok = false;
    T.Tv[k] = static_cast<uint8_t>(trues ? val : 0);
    T.Ta[k] = trues ? 0 : m;
    if (trues) ++T.t_assign;
  }
  // A new stamp tells anything keyed on grid_stamp that the grid changed.
  ++T.grid_stamp;
  return ok;
}

void xa_to_g99(Engine& e) {
  TrainState& T = train(e);
  uint8_t* g = e.cube.G99;
  for (int n = 0; n < NCAND; ++n)
    g[n] = static_cast<uint8_t>((g[n] & ~CUBE_STATE) | (T.g99[n] & CUBE_STATE));
}

// Numbers the open candidates densely. Candidate n=9k+d gets index i, with p_id mapping n to i (-1
// for none) and r_id mapping i back to n.
void load_train(Engine& e, int) {
  TrainState& T = train(e);
  ++T.grid_stamp;
  T.q_inode = 0;
  T.overflow = false;
  for (int16_t& x : T.p_id) x = -1;
  for (int k = 0; k < 81; ++k) {
    if (T.Tv[k]) continue;
    for (uint16_t m = T.Ta[k]; m; m &= m - 1) {
      const int n = 9 * k + std::countr_zero(m);
      if (T.q_inode >= MAXCANS) {
        T.overflow = true;
        continue;
      }
      T.p_id[n] = static_cast<int16_t>(T.q_inode);
      T.r_id[T.q_inode++] = static_cast<int16_t>(n);
    }
  }
  // On overflow the count goes back to 0, so the loops below build no sets, peers or targets.
  if (T.overflow) T.q_inode = 0;
  for (Mask320& m : T.QSET) m_clear(m);
  std::memset(T.setnc, 0, sizeof T.setnc);
  for (int i = 0; i < T.q_inode; ++i) {
    const int n = T.r_id[i];
    // Each numbered candidate belongs to four sets. QSET[s] holds their indices, setnc[s] counts
    // them, and csets keeps each candidate's four sets for later removal.
    for (int f = 0; f < 4; ++f) {
      const int s = bu_candset(n, f);
      T.csets[i][f] = static_cast<int16_t>(s);
      m_set(T.QSET[s], i);
      ++T.setnc[s];
    }
  }
  m_clear(T.TARGETS);
  bool marked = false;
  for (int i = 0; i < T.q_inode; ++i) {
    Mask320& p = T.PEER[i];
    m_clear(p);
    // PEER[i] is every candidate sharing any of i's four sets, without i itself.
    for (int f = 0; f < 4; ++f) m_or(p, T.QSET[T.csets[i][f]]);
    m_clr(p, i);
    const int n = T.r_id[i];
    // A target is any candidate that is not the solution digit (1..9) of its cell.
    if (T.sol[n / 9] != n % 9 + 1) m_set(T.TARGETS, i);
    if (e.cube.G99[n] & CUBE_CMARK) marked = true;
  }
  // If any open candidate carries CMARK, and the run is not rate-only, targets shrink to the
  // marked candidates.
  T.P.m_select = marked && !T.rate_only ? 1 : 0;
  if (T.P.m_select)
    for (int i = 0; i < T.q_inode; ++i)
      if (!(e.cube.G99[T.r_id[i]] & CUBE_CMARK)) m_clr(T.TARGETS, i);
}

// Repeats naked singles, then hidden singles per house, until a full pass places nothing. Returns
// -1 on a stop request or a contradiction, and otherwise the running assigned count.
int tr_singles(Engine& e) {
  TrainState& T = train(e);
  for (;;) {
    if (stop_requested(e)) return -1;
    bool placed = false;
    for (int k = 0; k < 81; ++k) {
      if (T.Tv[k]) continue;
      if (!T.Ta[k]) return -1;
      if (std::has_single_bit(T.Ta[k])) {
        if (!place(T, k, std::countr_zero(T.Ta[k]))) return -1;
        placed = true;
      }
    }
    for (int h = 0; h < 27; ++h) {
      uint16_t once = 0, twice = 0, fixed = 0;
      for (int k : kHouses.cell[h]) {
        if (T.Tv[k]) {
          fixed |= static_cast<uint16_t>(1u << (T.Tv[k] - 1));
          continue;
        }
        // twice collects digits seen in at least two open cells of the house, and once collects
        // digits seen in at least one.
        twice |= once & T.Ta[k];
        once |= T.Ta[k];
      }
      if ((once | fixed) != 0x1FF) return -1;  // a digit with no place left
      // For example, once=0b101, twice=0b001 and fixed=0 give single=0b100: digit 3 has exactly
      // one open cell.
      uint16_t single = once & ~twice & ~fixed;
      if (!single) continue;
      for (int k : kHouses.cell[h]) {
        if (T.Tv[k]) continue;
        const uint16_t m = T.Ta[k] & single;
        if (!m) continue;
        if (!std::has_single_bit(m)) return -1;  // two digits need this cell
        if (!place(T, k, std::countr_zero(m))) return -1;
        placed = true;
      }
    }
    if (!placed) break;
  }
  return T.t_assign;
}

// Does nothing if the cell is placed or the candidate is already gone.
void tr_clear_can(Engine& e, int n) {
  TrainState& T = train(e);
  const int k = n / 9, d = n % 9;
  if (T.Tv[k] || !(T.Ta[k] >> d & 1)) return;
  T.Ta[k] &= static_cast<uint16_t>(~(1u << d));
  T.g99[n] = CUBE_FALSE;
  // Unless bit 2 of t_flag is set, the cube's state bits are cleared too.
  if (!(T.P.t_flag & 2)) e.cube.G99[n] = static_cast<uint8_t>(e.cube.G99[n] & ~CUBE_STATE);
  const int i = T.p_id[n];
  if (i < 0) return;
  ++T.grid_stamp;
  m_clr(T.TARGETS, i);
  for (int f = 0; f < 4; ++f) {
    const int s = T.csets[i][f];
    m_clr(T.QSET[s], i);
    // A set left with one candidate raises t_single.
    if (--T.setnc[s] == 1) T.t_single = 1;
  }
}

}  // namespace kelvo

namespace kelvo {

// Starts every cell with all nine candidates, then places each '1'..'9'; any other character
// leaves the cell open. A conflicting given makes the result false, but the remaining givens are
// still placed.
bool tr_load_puzzle(Engine& e, const char* puzzle) {
  TrainState& T = train(e);
  T.t_assign = 0;
  for (int k = 0; k < 81; ++k) {
    T.Tv[k] = 0;
    T.Ta[k] = 0x1FF;
  }
  for (int n = 0; n < NCAND; ++n) T.g99[n] = CUBE_LIVE;
  bool ok = true;
  for (int k = 0; k < 81; ++k) {
    const char c = puzzle[k];
    if (c >= '1' && c <= '9' && !place(T, k, c - '1')) ok = false;
  }
  ++T.grid_stamp;
  return ok;
}

}  // namespace kelvo
