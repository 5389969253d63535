// Backtracking solver (see bits.h).
//
// Propagation keeps two pieces of bookkeeping that only skip work the plain
// sweep would find fruitless, so the search visits exactly the same nodes:
// a set of cells whose mask has dropped to one digit (the naked-single scan
// walks it in row-major order with the same "later cells this pass, earlier
// ones next pass" rule as a full scan), and a set of houses whose masks
// changed since they were last searched for hidden singles.
#include "engine/bits.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"

namespace kelvo {

namespace {

struct BtTables {
  uint8_t peer[81][20];
  uint8_t house[27][9];  // rows 0..8, columns 9..17, boxes 18..26
  uint32_t hbits[81];    // the three houses of a cell
};

constexpr BtTables make_bt_tables() {
  BtTables t{};
  for (int i = 0; i < 81; i++) {
    int r = i / 9, c = i % 9, b = 3 * (r / 3) + c / 3;
    t.hbits[i] = (1u << r) | (1u << (9 + c)) | (1u << (18 + b));
    int n = 0;
    for (int j = 0; j < 81; j++) {
      int rj = j / 9, cj = j % 9, bj = 3 * (rj / 3) + cj / 3;
      if (j != i && (rj == r || cj == c || bj == b)) t.peer[i][n++] = static_cast<uint8_t>(j);
    }
  }
  for (int k = 0; k < 9; k++) {
    for (int m = 0; m < 9; m++) {
      t.house[k][m] = static_cast<uint8_t>(9 * k + m);
      t.house[9 + k][m] = static_cast<uint8_t>(9 * m + k);
      t.house[18 + k][m] = static_cast<uint8_t>(27 * (k / 3) + 3 * (k % 3) + 9 * (m / 3) + m % 3);
    }
  }
  return t;
}

constexpr BtTables T = make_bt_tables();

// Digits in a 9-bit mask (the build targets plain x86-64, without a popcount instruction).
struct DigitCount {
  uint8_t n[512];
};
constexpr DigitCount make_digit_count() {
  DigitCount t{};
  for (int m = 0; m < 512; m++)
    for (int d = 0; d < 9; d++) t.n[m] += (m >> d) & 1;
  return t;
}
constexpr DigitCount NDIG = make_digit_count();
constexpr uint32_t ALL_HOUSES = (1u << 27) - 1;

using CellSet = unsigned __int128;
constexpr CellSet cell_bit(int i) { return static_cast<CellSet>(1) << i; }
inline int first_cell(CellSet s) {
  uint64_t lo = static_cast<uint64_t>(s);
  return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<uint64_t>(s >> 64));
}
inline bool single_bit(uint16_t m) { return m && !(m & (m - 1)); }

// Work list of one node's propagation.
struct Pending {
  CellSet singles = 0;  // empty cells whose mask may hold a single digit
  uint32_t dirty = 0;   // houses to search for hidden singles
};

// Places digit d (0..8) in a cell and removes it from the cell's peers.
// False when the cell holds another digit or a peer is left without a digit;
// such a peer stays empty and digitless, so the node is lost either way.
inline bool clx_single(BtState& b, int cell, int d, Pending& p) {
  if (b.Xv[cell]) return b.Xv[cell] == d + 1;
  b.Xv[cell] = static_cast<uint8_t>(d + 1);
  b.Xa[cell] = 0;
  p.dirty |= T.hbits[cell];
  const uint16_t bit = static_cast<uint16_t>(1u << d);
  bool ok = true;
  for (uint8_t q : T.peer[cell]) {
    uint16_t m = b.Xa[q];
    if (!(m & bit)) continue;
    m ^= bit;
    b.Xa[q] = m;
    p.dirty |= T.hbits[q];
    if (!m)
      ok = false;
    else if (!(m & (m - 1)))
      p.singles |= cell_bit(q);
  }
  return ok;
}

// Naked singles, then hidden singles by row, column and box, until a pass
// assigns nothing. False on a contradiction.
bool bt_propagate(BtState& b, Pending& p) {
  for (;;) {
    bool any = false;
    CellSet todo = p.singles;
    p.singles = 0;
    while (todo) {
      int i = first_cell(todo);
      todo &= todo - 1;
      uint16_t m = b.Xa[i];
      if (!single_bit(m)) continue;
      any = true;
      if (!clx_single(b, i, std::countr_zero(m), p)) return false;
      // Cells ahead of the scan position are taken in this pass, the others in the next.
      const CellSet ahead = ~(cell_bit(i + 1) - 1);
      todo |= p.singles & ahead;
      p.singles &= ~ahead;
    }
    // Houses are taken in order; one changed behind the current house waits for the next pass.
    for (int h = -1;;) {
      uint32_t rest = h < 0 ? p.dirty : p.dirty & ~((2u << h) - 1);
      if (!rest) break;
      h = std::countr_zero(rest);
      p.dirty &= ~(1u << h);
      const uint8_t* cells = T.house[h];
      uint16_t mk[9];
      uint16_t once = 0, twice = 0;
      for (int k = 0; k < 9; k++) {
        uint16_t m = b.Xa[cells[k]];
        mk[k] = m;
        twice |= once & m;
        once |= m;
      }
      for (uint16_t u = once & ~twice; u; u &= u - 1) {
        int d = std::countr_zero(u);
        int k = 0;
        while (!(mk[k] >> d & 1)) k++;
        any = true;
        if (!clx_single(b, cells[k], d, p)) return false;
      }
    }
    if (!any) return true;
  }
}

// Stores the filled grid; a solution seen before is not counted again.
void bt_store(BtState& b) {
  std::memcpy(b.BS2[b.nsolut], b.Xv, 81);
  for (int s = 0; s < b.nsolut; s++)
    if (!std::memcmp(b.BS2[s], b.Xv, 81)) return;
  if (b.nsolut < BT_MAXSOL) b.nsolut++;
}

int bt_node(Engine& e, int level, int limit, int verbose, Pending& p, bool alive);

int bt_body(Engine& e, int level, int limit, int verbose, Pending& p, bool alive) {
  BtState& b = e.bt;
  if (level > BT_MAXLEVEL) {
    sim_log(e, "BT_MAXLEVEL\n", 3);
    return BT_FAILED;
  }
  b.bt_loop++;
  if (level > b.bt_maxlev) b.bt_maxlev = level;
  if (!alive || !bt_propagate(b, p)) return BT_FAILED;

  // Cells used as branching points on this path are filled, so only empty cells are looked at.
  int best = -1, bestn = 10, empty = 0;
  for (int i = 0; i < 81; i++) {
    if (b.Xv[i]) continue;
    empty++;
    int n = NDIG.n[b.Xa[i]];
    if (n < bestn) {
      bestn = n;
      best = i;
      // Propagation leaves no single, so two digits is the least there is.
      if (n == 2) break;
    }
  }
  if (!empty) {
    bt_store(b);
    return BT_FOUND;
  }
  if (best < 0) return BT_FAILED;

  b.sst[best] = 1;
  std::memcpy(b.BB2[level], b.Xa, sizeof b.Xa);
  std::memcpy(b.BV2[level], b.Xv, sizeof b.Xv);
  int ret = BT_FAILED;
  for (uint16_t m = b.BB2[level][best]; m; m &= m - 1) {
    // The parent is at a fixpoint: only what this placement touches needs looking at.
    Pending child;
    bool ok = clx_single(b, best, std::countr_zero(m), child);
    int r = bt_node(e, level + 1, limit, verbose, child, ok);
    std::memcpy(b.Xa, b.BB2[level], sizeof b.Xa);
    std::memcpy(b.Xv, b.BV2[level], sizeof b.Xv);
    if (r == BT_FOUND && b.nsolut >= limit) {
      ret = BT_FOUND;
      break;
    }
  }
  b.sst[best] = 0;
  return ret;
}

int bt_node(Engine& e, int level, int limit, int verbose, Pending& p, bool alive) {
  if (!verbose) return bt_body(e, level, limit, verbose, p, alive);
  sim_logf(e, 2, "[%d]bt--> %d\n", level, level);
  int r = bt_body(e, level, limit, verbose, p, alive);
  sim_logf(e, 0, "[%d]bt<-- %d\n", level, r >> 28);
  return r;
}

// Removes the digits of filled cells from their peers' masks; false when two
// filled peers hold the same digit. A no-op on a grid whose placed digits
// have already cleared their peers.
bool bt_settle(BtState& b) {
  for (int i = 0; i < 81; i++) {
    int v = b.Xv[i];
    if (!v) continue;
    const uint16_t bit = static_cast<uint16_t>(1u << (v - 1));
    for (uint8_t q : T.peer[i]) {
      if (b.Xv[q] == v) return false;
      b.Xa[q] &= static_cast<uint16_t>(~bit);
    }
  }
  return true;
}

}  // namespace

void bt_clear(Engine& e) {
  BtState& b = e.bt;
  b.nsolut = 0;
  b.bt_maxlev = 0;
  b.bt_loop = 0;
  std::memset(b.sst, 0, sizeof b.sst);
}

bool g99_to_Xva(Engine& e, const uint8_t* cube) {
  BtState& b = e.bt;
  bool ok = true, bad = false;
  for (int i = 0; i < 81; i++) {
    const uint8_t* c = cube + 9 * i;
    uint16_t live = 0;
    int v = 0;
    for (int d = 0; d < 9; d++) {
      int s = c[d] & 0x03;
      if (s == 0x03) bad = true;
      if (s == 0x01) {
        if (v)
          ok = false;
        else
          v = d + 1;
      } else if (s & 0x02) {
        live |= static_cast<uint16_t>(1u << d);
      }
    }
    b.Xv[i] = static_cast<uint8_t>(v);
    b.Xa[i] = v ? 0 : live;
  }
  if (bad) {
    std::printf("Solve:bad data\n");
    std::fflush(stdout);
  }
  return ok;
}

int bt_solve(Engine& e, int level, int limit, int verbose) {
  BtState& b = e.bt;
  Pending p;
  p.dirty = ALL_HOUSES;
  // An empty cell without digits stays so; within the search such cells are
  // caught as they appear, this catches the ones the grid starts with.
  bool alive = true;
  for (int i = 0; i < 81; i++) {
    if (b.Xv[i]) continue;
    if (!b.Xa[i])
      alive = false;
    else if (single_bit(b.Xa[i]))
      p.singles |= cell_bit(i);
  }
  if (limit > BT_MAXSOL) limit = BT_MAXSOL;
  return bt_node(e, level, limit, verbose, p, alive);
}

int backtrack(Engine& e, int limit) {
  bt_clear(e);
  if (!g99_to_Xva(e, e.cube.G99) || !bt_settle(e.bt)) return 0;
  bt_solve(e, 1, limit, 0);
  return e.bt.nsolut;
}

int backtrack2d(Engine& e) {
  BtState& b = e.bt;
  bt_clear(e);
  for (int i = 0; i < 81; i++) {
    b.Xv[i] = b.BTv[i] <= 9 ? b.BTv[i] : 0;
    b.Xa[i] = b.Xv[i] ? 0 : 0x1ff;
  }
  if (!bt_settle(b)) return 0;
  for (int i = 0; i < 81; i++)
    if (!b.Xv[i] && !b.Xa[i]) return 0;
  bt_solve(e, 1, 2, 0);
  return b.nsolut;
}

}  // namespace kelvo
