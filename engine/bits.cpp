// Backtracking solver (see bits.h).
//
// Cell sets are boards of two 64-bit words: rows 0..5 (cells 0..53) in the
// low word, rows 6..8 in bits 0..26 of the high word, so that a cell's bit
// sits in one word and the order of bits is the row-major order of cells.
//
// Propagation does the work of full sweeps but only looks where something
// changed, and visits exactly the nodes the plain sweeps visit (the order in
// which singles are taken decides how soon a dead branch is seen, so it is
// kept):
// - naked singles: the cells whose mask has dropped to one digit, walked in
//   row-major order with the sweep's rule that cells ahead of the scan are
//   taken in this pass and the others in the next;
// - hidden singles: the houses where some digit's count has come down to one
//   since the house was last searched; houses in order, a house changed
//   behind the current one waiting for the next pass, and each house judged
//   on the counts it had when its search began (a cell claimed by two digits
//   fails).
//
// Half the nodes of a uniqueness search die in propagation, and they do most
// of the placing; the cost is per placement (the cell's other digits and each
// peer that loses the digit update a mask, a position board and three house
// counts) and in branches that depend on the data, so the count updates and
// the single marks are done without branching.
#include "engine/bits.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"

namespace kelvo {

namespace {

// A cell's place in the boards and its houses.
struct CellInfo {
  uint64_t bit;        // its bit in word w of a board
  uint64_t peer[2];    // its 20 peers as a board
  uint8_t w, r, c, b;  // word; row 0..8, column 9..17 and box 18..26 as house numbers
};

struct BtTables {
  CellInfo cell[81];
  uint64_t house[27][2];
  uint8_t ndig[512];  // digits in a 9-bit mask
};

constexpr int word_of(int cell) { return cell < 54 ? 0 : 1; }
constexpr uint64_t bit_in_word(int cell) { return uint64_t{1} << (cell < 54 ? cell : cell - 54); }

constexpr BtTables make_bt_tables() {
  BtTables t{};
  for (int i = 0; i < 81; i++) {
    int r = i / 9, c = i % 9, b = 3 * (r / 3) + c / 3;
    CellInfo& ci = t.cell[i];
    ci.bit = bit_in_word(i);
    ci.w = static_cast<uint8_t>(word_of(i));
    ci.r = static_cast<uint8_t>(r);
    ci.c = static_cast<uint8_t>(9 + c);
    ci.b = static_cast<uint8_t>(18 + b);
    for (int h : {r, 9 + c, 18 + b}) t.house[h][word_of(i)] |= bit_in_word(i);
    for (int j = 0; j < 81; j++) {
      int rj = j / 9, cj = j % 9, bj = 3 * (rj / 3) + cj / 3;
      if (j != i && (rj == r || cj == c || bj == b)) ci.peer[word_of(j)] |= bit_in_word(j);
    }
  }
  // The build targets plain x86-64, without a popcount instruction.
  for (int m = 0; m < 512; m++)
    for (int d = 0; d < 9; d++) t.ndig[m] += (m >> d) & 1;
  return t;
}

constexpr BtTables T = make_bt_tables();

inline bool single_bit(uint16_t m) { return m && !(m & (m - 1)); }
inline int ctz(uint64_t w) { return std::countr_zero(w); }

// Work list of one node's propagation.
struct Pending {
  uint64_t singles[2] = {};  // empty cells whose mask may hold a single digit
  uint32_t houses = 0;       // houses where some digit's count came down to one
  uint16_t hd[27] = {};      // per house: those digits
  void mark(int h, uint16_t bit) {
    hd[h] |= bit;
    houses |= 1u << h;
  }
  // Counts down house h's count and marks it when it reaches one. Whether it
  // does is data, not pattern: no branch to mispredict.
  void count_down(uint8_t* c, int h, uint16_t bit) {
    const uint32_t one = --c[h] == 1;
    hd[h] |= static_cast<uint16_t>(bit & -one);
    houses |= one << h;
  }
};

// Above any count a house can reach by the time its peers are cleared.
constexpr uint8_t CNT_HOLD = 100;

// Places digit d (0..8) in a cell and removes it from the cell's peers.
// False when the cell holds another digit or a peer is left without a digit;
// such a peer stays empty and digitless, so the node is lost either way.
[[gnu::noinline]] bool clx_single(BtNode& n, int cell, int d, Pending& p) {
  if (n.Xv[cell]) return n.Xv[cell] == d + 1;
  const CellInfo& ci = T.cell[cell];
  const uint16_t bit = static_cast<uint16_t>(1u << d);
  const uint16_t m = n.Xa[cell];
  n.Xv[cell] = static_cast<uint8_t>(d + 1);
  n.Xa[cell] = 0;
  n.pos[d][ci.w] &= ~ci.bit;
  // The cell's other digits lose a place in its three houses.
  for (uint16_t k = m & static_cast<uint16_t>(~bit); k; k &= k - 1) {
    const int o = std::countr_zero(k);
    const uint16_t ob = static_cast<uint16_t>(1u << o);
    n.pos[o][ci.w] &= ~ci.bit;
    uint8_t* c = n.cnt[o];
    p.count_down(c, ci.r, ob);
    p.count_down(c, ci.c, ob);
    p.count_down(c, ci.b, ob);
  }
  // The placed digit leaves the cell's houses altogether; a peer's other
  // houses lose one place of it. Counting down past one in the cell's own
  // houses is no hidden single: they are held high until the peers are done.
  uint8_t* c = n.cnt[d];
  c[ci.r] = c[ci.c] = c[ci.b] = CNT_HOLD;
  for (int half = 0; half < 2; half++) {
    uint64_t changed = n.pos[d][half] & ci.peer[half];
    n.pos[d][half] ^= changed;
    for (; changed; changed &= changed - 1) {
      const int q = 54 * half + ctz(changed);
      const uint16_t mq = static_cast<uint16_t>(n.Xa[q] ^ bit);
      n.Xa[q] = mq;
      if (!mq) return false;
      p.singles[half] |= changed & (0 - changed) & (0 - static_cast<uint64_t>(!(mq & (mq - 1))));
      const CellInfo& qi = T.cell[q];
      p.count_down(c, qi.r, bit);
      p.count_down(c, qi.c, bit);
      p.count_down(c, qi.b, bit);
    }
  }
  c[ci.r] = c[ci.c] = c[ci.b] = 0;
  return true;
}

// Hidden singles of one house: the digits with exactly one place in it, all
// judged before any is placed.
inline bool bt_house(BtNode& n, int h, Pending& p, bool& any) {
  uint16_t found = 0;
  uint8_t where[9];
  for (uint16_t dd = p.hd[h]; dd; dd &= dd - 1) {
    const int d = std::countr_zero(dd);
    if (n.cnt[d][h] != 1) continue;
    found |= static_cast<uint16_t>(1u << d);
    const uint64_t lo = n.pos[d][0] & T.house[h][0];
    where[d] = static_cast<uint8_t>(lo ? ctz(lo) : 54 + ctz(n.pos[d][1] & T.house[h][1]));
  }
  p.hd[h] = 0;
  for (; found; found &= found - 1) {
    const int d = std::countr_zero(found);
    any = true;
    if (!clx_single(n, where[d], d, p)) return false;
  }
  return true;
}

// Naked singles, then hidden singles by row, column and box, until a pass
// assigns nothing. False on a contradiction.
inline bool bt_propagate(BtNode& n, Pending& p) {
  for (;;) {
    bool any = false;
    // Cells ahead of the scan position are taken in this pass, the others in
    // the next. Singles found in the high word while scanning the low one
    // are all ahead and wait in p.singles[1] for its scan.
    for (int half = 0; half < 2; half++) {
      uint64_t todo = p.singles[half];
      p.singles[half] = 0;
      while (todo) {
        const int k = ctz(todo);
        todo &= todo - 1;
        const int i = 54 * half + k;
        const uint16_t m = n.Xa[i];
        if (!single_bit(m)) continue;
        any = true;
        if (!clx_single(n, i, std::countr_zero(m), p)) return false;
        const uint64_t ahead = ~uint64_t{0} << (k + 1);
        todo |= p.singles[half] & ahead;
        p.singles[half] &= ~ahead;
      }
    }
    // Houses are taken in order; one changed behind the current house waits for the next pass.
    for (int h = -1;;) {
      const uint32_t rest = h < 0 ? p.houses : p.houses & ~((2u << h) - 1);
      if (!rest) break;
      h = std::countr_zero(rest);
      p.houses &= ~(1u << h);
      if (!bt_house(n, h, p, any)) return false;
    }
    if (!any) return true;
  }
}

// Stores the filled grid; a solution seen before is not counted again.
void bt_store(BtState& b, const uint8_t* v) {
  std::memcpy(b.BS2[b.nsolut], v, 81);
  for (int s = 0; s < b.nsolut; s++)
    if (!std::memcmp(b.BS2[s], v, 81)) return;
  if (b.nsolut < BT_MAXSOL) b.nsolut++;
}

// The root's work list: every single and every hidden single; false when a
// cell starts without digits. Within the search such cells are caught as
// they appear.
bool bt_root_pending(const BtNode& n, Pending& p) {
  for (int i = 0; i < 81; i++) {
    if (n.Xv[i]) continue;
    if (!n.Xa[i]) return false;
    if (single_bit(n.Xa[i])) p.singles[T.cell[i].w] |= T.cell[i].bit;
  }
  for (int d = 0; d < 9; d++)
    for (int h = 0; h < 27; h++)
      if (n.cnt[d][h] == 1) p.mark(h, static_cast<uint16_t>(1u << d));
  return true;
}

// The branching cell: fewest digits, first in row-major order. Propagation
// leaves no single, so a cell with two digits is the best there is; the
// digit counts are only looked up when there is none.
int bt_pick(const BtNode& n, const uint64_t* two) {
  if (two[0]) return ctz(two[0]);
  if (two[1]) return 54 + ctz(two[1]);
  int best = -1, bestn = 10;
  for (int i = 0; i < 81; i++) {
    if (n.Xv[i]) continue;
    const int c = T.ndig[n.Xa[i]];
    if (c < bestn) bestn = c, best = i;
  }
  return best;
}

int bt_node(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit);

// One node: place the branch digit (none at the root), propagate, then
// store a solution or branch. The node's state is b.nodes[depth].
int bt_body(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit) {
  BtState& b = e.bt;
  if (level > BT_MAXLEVEL) {
    sim_log(e, "BT_MAXLEVEL\n", 3);
    return BT_FAILED;
  }
  b.bt_loop++;
  if (level > b.bt_maxlev) b.bt_maxlev = level;
  BtNode& n = b.nodes[depth];
  {
    // The parent is at a fixpoint: only what the branch placement touches needs looking at.
    Pending p;
    if (cell < 0 ? !bt_root_pending(n, p) : !clx_single(n, cell, digit, p)) return BT_FAILED;
    if (!bt_propagate(n, p)) return BT_FAILED;
  }

  // Every empty cell has two digits or more now: count them per cell, bit-sliced.
  uint64_t once[2] = {}, twice[2] = {}, more[2] = {};
  for (const auto& x : n.pos) {
    for (int half = 0; half < 2; half++) {
      more[half] |= twice[half] & x[half];
      twice[half] |= once[half] & x[half];
      once[half] |= x[half];
    }
  }
  if (!(once[0] | once[1])) {
    bt_store(b, n.Xv);
    return BT_FOUND;
  }
  const uint64_t two[2] = {twice[0] & ~more[0], twice[1] & ~more[1]};
  const int best = bt_pick(n, two);
  // Each branching fills a cell, so the depth cannot run out; the check keeps it so.
  if (best < 0 || depth + 1 > BT_MAXLEVEL) return BT_FAILED;

  b.sst[best] = 1;
  int ret = BT_FAILED;
  for (uint16_t m = n.Xa[best]; m; m &= m - 1) {
    b.nodes[depth + 1] = n;
    const int r = bt_node(e, level + 1, depth + 1, limit, verbose, best, std::countr_zero(m));
    if (r == BT_FOUND && b.nsolut >= limit) {
      ret = BT_FOUND;
      break;
    }
  }
  b.sst[best] = 0;
  return ret;
}

int bt_node(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit) {
  if (!verbose) return bt_body(e, level, depth, limit, verbose, cell, digit);
  sim_logf(e, 2, "[%d]bt--> %d\n", level, level);
  int r = bt_body(e, level, depth, limit, verbose, cell, digit);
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
    for (int half = 0; half < 2; half++) {
      for (uint64_t w = T.cell[i].peer[half]; w; w &= w - 1) {
        const int q = 54 * half + ctz(w);
        if (b.Xv[q] == v) return false;
        b.Xa[q] &= static_cast<uint16_t>(~bit);
      }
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
  BtNode& root = b.nodes[0];
  // A filled cell has no digits left and a mask has nine bits at most.
  std::memset(root.pos, 0, sizeof root.pos);
  std::memset(root.cnt, 0, sizeof root.cnt);
  for (int i = 0; i < 81; i++) {
    const CellInfo& ci = T.cell[i];
    const uint8_t v = b.Xv[i] <= 9 ? b.Xv[i] : 0;
    const uint16_t m = v ? 0 : b.Xa[i] & 0x1ff;
    root.Xv[i] = v;
    root.Xa[i] = m;
    for (uint16_t k = m; k; k &= k - 1) {
      const int d = std::countr_zero(k);
      root.pos[d][ci.w] |= ci.bit;
      root.cnt[d][ci.r]++;
      root.cnt[d][ci.c]++;
      root.cnt[d][ci.b]++;
    }
  }
  if (limit > BT_MAXSOL) limit = BT_MAXSOL;
  const int r = bt_node(e, level, 0, limit, verbose, -1, 0);
  // The grid as the root left it: propagated, or as far as it got.
  std::memcpy(b.Xv, root.Xv, sizeof b.Xv);
  std::memcpy(b.Xa, root.Xa, sizeof b.Xa);
  return r;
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
