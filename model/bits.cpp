// Backtracking solver (see bits.h).
//
// Cell sets are boards of two 64-bit words: rows 0..5 (cells 0..53) in the
// low word, rows 6..8 in bits 0..26 of the high word, so that a cell's bit
// sits in one word and the order of bits is the row-major order of cells.
//
// Propagation does the work of the plain full sweeps and visits exactly the
// nodes they visit (the order in which singles are taken decides how soon a
// dead branch is seen, so it is kept):
// - naked singles: the cells whose mask has dropped to one digit, walked in
//   row-major order with the sweep's rule that cells ahead of the scan are
//   taken in this pass and the others in the next;
// - hidden singles: every house in order, each judged on the counts it has
//   when its turn comes (a cell claimed by two digits fails). A house's
//   count row is sixteen bytes, so finding its singles is one compare.
//
// Half the nodes of a uniqueness search die in propagation, and they do most
// of the placing, so a placement is kept to a few word operations and byte
// decrements: the cell closes, its other digits lose a
// place in its three houses, and the digit leaves the peers that had it.
// Most of those nodes are doomed long before the sweep notices: naked
// singles alone, in any order, already empty a cell. naked_dead finds that
// out on bare digit boards before a child is built and, once new singles
// have come up, at the start of a pass and before its columns and its boxes,
// and ends the node there; what the node counts, finds and logs stays the
// same.
#include "model/bits.h"

#include <bit>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "control/engine.h"
#include "model/stop.h"
#include "model/trace.h"

namespace kelvo {

namespace {

// A cell's place in the boards and its houses.
struct CellInfo {
  uint64_t bit;        // its bit in word w of a board
  uint64_t peer[2];    // its 20 peers as a board
  uint16_t lane[3];    // its row, column and box as offsets of count rows (house * 16)
  uint8_t w, r, c, b;  // word; row 0..8, column 9..17 and box 18..26 as house numbers
};

struct BtTables {
  CellInfo cell[81];
  uint64_t house[27][2];
  uint64_t near[81][2];  // a cell and its peers
  uint8_t ndig[512];    // digits in a 9-bit mask
  uint8_t single[512];  // 1 for a mask of one digit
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
    ci.lane[0] = static_cast<uint16_t>(16 * r);
    ci.lane[1] = static_cast<uint16_t>(16 * (9 + c));
    ci.lane[2] = static_cast<uint16_t>(16 * (18 + b));
    for (int h : {r, 9 + c, 18 + b}) t.house[h][word_of(i)] |= bit_in_word(i);
    for (int j = 0; j < 81; j++) {
      int rj = j / 9, cj = j % 9, bj = 3 * (rj / 3) + cj / 3;
      if (j != i && (rj == r || cj == c || bj == b)) ci.peer[word_of(j)] |= bit_in_word(j);
      if (rj == r || cj == c || bj == b) t.near[i][word_of(j)] |= bit_in_word(j);
    }
  }
  // The build targets plain x86-64, without a popcount instruction.
  for (int m = 0; m < 512; m++)
    for (int d = 0; d < 9; d++) t.ndig[m] += (m >> d) & 1;
  for (int m = 0; m < 512; m++) t.single[m] = t.ndig[m] == 1;
  return t;
}

constexpr BtTables T = make_bt_tables();

inline bool single_bit(uint16_t m) { return m && !(m & (m - 1)); }
inline int ctz(uint64_t w) { return std::countr_zero(w); }

// The digits with exactly one place in a house, as a 9-bit mask.
inline uint16_t house_ones(const uint8_t* row) {
#if defined(__SSE2__)
  const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(row));
  return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(1))) & 0x1ff);
#else
  uint16_t m = 0;
  for (int d = 0; d < 9; d++) m |= static_cast<uint16_t>((row[d] == 1) << d);
  return m;
#endif
}

#if defined(__SSE2__)
// A 9-bit mask as byte lanes: 0xff in lane d for each digit d in it.
inline __m128i mask_lanes(uint16_t m) {
  // The mask's low byte in lanes 0..7 and its ninth bit in lane 8, each lane
  // tested against its digit's bit.
  const __m128i lanes = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 0, 0, 0, 0, 0, 0, 0);
  const __m128i spread =
      _mm_unpacklo_epi64(_mm_set1_epi8(static_cast<char>(m & 0xff)), _mm_cvtsi32_si128(m >> 8));
  return _mm_cmpeq_epi8(_mm_and_si128(spread, lanes), lanes);
}
#endif

// Adds one to a house's count of each digit in a mask.
inline void count_up(uint8_t* row, uint16_t m) {
#if defined(__SSE2__)
  __m128i* p = reinterpret_cast<__m128i*>(row);
  _mm_store_si128(p, _mm_sub_epi8(_mm_load_si128(p), mask_lanes(m)));
#else
  for (int d = 0; d < 9; d++) row[d] = static_cast<uint8_t>(row[d] + ((m >> d) & 1));
#endif
}

// Takes one from a house's count of each digit in a mask.
inline void count_down(uint8_t* row, uint16_t m) {
#if defined(__SSE2__)
  __m128i* p = reinterpret_cast<__m128i*>(row);
  _mm_store_si128(p, _mm_add_epi8(_mm_load_si128(p), mask_lanes(m)));
#else
  for (int d = 0; d < 9; d++) row[d] = static_cast<uint8_t>(row[d] - ((m >> d) & 1));
#endif
}

// Whether any of three consecutive houses has a digit with one place.
inline bool houses_have_one(const uint8_t (*rows)[16]) {
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi8(1);
  const __m128i a = _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(rows[0])), one);
  const __m128i b = _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(rows[1])), one);
  const __m128i c = _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(rows[2])), one);
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), c)) != 0;
#else
  return house_ones(rows[0]) | house_ones(rows[1]) | house_ones(rows[2]);
#endif
}

// The naked singles a placement leaves: the peers whose mask has dropped to
// one digit, per word of the boards. They come back in registers, so that
// the next placement of a scan does not wait on a store and a reload; a
// contradiction is flagged by a bit no cell uses.
struct Found {
  uint64_t lo, hi;
};
constexpr uint64_t BT_LOST = uint64_t{1} << 63;

// Removes digit d from the cell's peers in one word of the boards; returns
// the peers left with one digit, or BT_LOST when one is left without a digit.
template <int half>
inline uint64_t clear_peers(BtNode& n, const CellInfo& ci, int d) {
  const uint16_t bit = static_cast<uint16_t>(1u << d);
  uint8_t* const cd = &n.cnt[0][d];
  uint64_t changed = n.pos[d][half] & ci.peer[half] & n.open[half];
  n.pos[d][half] ^= changed;
  uint64_t one = 0;
  for (; changed; changed &= changed - 1) {
    const int k = ctz(changed);
    const int q = 54 * half + k;
    const uint16_t mq = static_cast<uint16_t>(n.Xa[q] ^ bit);
    n.Xa[q] = mq;
    if (!mq) return BT_LOST;
    one |= static_cast<uint64_t>(T.single[mq]) << k;
    const CellInfo& qi = T.cell[q];
    cd[qi.lane[0]]--;
    cd[qi.lane[1]]--;
    cd[qi.lane[2]]--;
  }
  return one;
}

// Places digit d (0..8) in a cell and removes it from the cell's peers;
// returns the peers left with one digit. BT_LOST in hi when the cell holds
// another digit or a peer is left without a digit; such a peer stays empty
// and digitless, so the node is lost either way.
[[gnu::noinline]] Found clx_single(BtNode& n, int cell, int d) {
  if (n.Xv[cell]) return {0, n.Xv[cell] == d + 1 ? 0 : BT_LOST};
  const CellInfo& ci = T.cell[cell];
  const uint16_t bit = static_cast<uint16_t>(1u << d);
  const uint16_t others = static_cast<uint16_t>(n.Xa[cell] & ~bit);
  n.Xv[cell] = static_cast<uint8_t>(d + 1);
  n.Xa[cell] = 0;
  // The cell closes (its bits stay in the digit boards, which are read
  // through the open cells); its other digits lose a place in its houses.
  n.open[ci.w] &= ~ci.bit;
  uint8_t* const cr = n.cnt[ci.r];
  uint8_t* const cc = n.cnt[ci.c];
  uint8_t* const cb = n.cnt[ci.b];
  count_down(cr, others);
  count_down(cc, others);
  count_down(cb, others);
  // The digit leaves the peers that had it; each loses a digit, and a place
  // of the digit in each of its houses. The two words have loops of their
  // own, whose lengths follow different patterns.
  const uint64_t lo = clear_peers<0>(n, ci, d);
  if (lo & BT_LOST) return {0, BT_LOST};
  const uint64_t hi = clear_peers<1>(n, ci, d);
  // No cell of the cell's own houses has the digit now.
  cr[d] = cc[d] = cb[d] = 0;
  return {lo, hi};
}

// Hidden singles of one house: the digits with exactly one place in it, all
// judged before any is placed. New naked singles go to s0/s1.
inline bool bt_house(BtNode& n, int h, uint16_t found, uint64_t& s0, uint64_t& s1) {
  uint8_t where[9];
  const uint64_t m0 = T.house[h][0] & n.open[0], m1 = T.house[h][1] & n.open[1];
  for (uint16_t dd = found; dd; dd &= dd - 1) {
    const int d = std::countr_zero(dd);
    const uint64_t x0 = n.pos[d][0] & m0;
    where[d] = static_cast<uint8_t>(x0 ? ctz(x0) : 54 + ctz(n.pos[d][1] & m1));
  }
  for (; found; found &= found - 1) {
    const int d = std::countr_zero(found);
    const Found f = clx_single(n, where[d], d);
    if (f.hi & BT_LOST) return false;
    s0 |= f.lo;
    s1 |= f.hi;
  }
  return true;
}

// The naked singles of one word, in row-major order: cells ahead of the scan
// position are taken in this pass, the others wait in s0/s1 for the next.
// Singles found in the high word while scanning the low one are all ahead
// and wait in s1 for its scan. False on a contradiction.
template <int half>
inline bool bt_naked(BtNode& n, uint64_t& s0, uint64_t& s1, bool& any) {
  uint64_t& mine = half ? s1 : s0;
  uint64_t& other = half ? s0 : s1;
  uint64_t todo = mine;
  mine = 0;
  while (todo) {
    const int k = ctz(todo);
    todo &= todo - 1;
    const int i = 54 * half + k;
    const uint16_t m = n.Xa[i];
    if (!single_bit(m)) continue;
    any = true;
    const Found f = clx_single(n, i, std::countr_zero(m));
    if (f.hi & BT_LOST) return false;
    const uint64_t ahead = ~uint64_t{0} << (k + 1);
    const uint64_t here = half ? f.hi : f.lo;
    todo |= here & ahead;
    mine |= here & ~ahead;
    other |= half ? f.lo : f.hi;
  }
  return true;
}

// A board as one two-word vector.
typedef uint64_t Board __attribute__((vector_size(16)));

inline Board board_of(const uint64_t* w) {
  Board b;
  std::memcpy(&b, w, sizeof b);
  return b;
}

// The cells with at least one and at least two digits of nine boards, the
// boards taken in pairs first to keep the chains short.
inline void at_least_two(const Board* p, Board& one, Board& two) {
  Board a1[4], a2[4];
  for (int k = 0; k < 4; k++) a1[k] = p[2 * k] | p[2 * k + 1], a2[k] = p[2 * k] & p[2 * k + 1];
  a2[0] |= a2[1] | (a1[0] & a1[1]), a1[0] |= a1[1];
  a2[2] |= a2[3] | (a1[2] & a1[3]), a1[2] |= a1[3];
  two = a2[0] | a2[2] | (a1[0] & a1[2]) | ((a1[0] | a1[2]) & p[8]);
  one = a1[0] | a1[2] | p[8];
}

// Takes the singles of one word of the boards, each in turn: its digit
// leaves the cell and its peers. True when a single has lost its digit to
// an earlier one of the round: they share a house. num[j] numbers the
// digits' bit j at the round's start: a cell with one digit d has bit j of d
// in num[j].
template <int half>
inline bool take_singles(Board* p, uint64_t singles, const Board* num) {
  for (; singles; singles &= singles - 1) {
    const int k = ctz(singles);
    const int d = static_cast<int>(((num[0][half] >> k) & 1) | ((num[1][half] >> k) & 1) << 1 |
                                   ((num[2][half] >> k) & 1) << 2 | ((num[3][half] >> k) & 1) << 3);
    if (!((p[d][half] >> k) & 1)) return true;
    p[d] &= ~board_of(T.near[54 * half + k]);
  }
  return false;
}

// Whether naked singles alone, taken all at once round by round, leave a
// cell without a digit. The propagation is then bound to fail: each of its
// later states holds every elimination these singles make (they are forced
// whatever else is placed), so a cell they empty stays empty or is the last
// straw of an earlier failure. Answering this in a few rounds of word
// operations spares the placements the sweep would make before it meets the
// empty cell.
// p holds the digit boards of the open cells, s the open cells with one
// digit left; no open cell is without a digit.
[[gnu::noinline]] bool naked_dead(Board open, Board* p, Board s) {
  while (s[0] | s[1]) {
    open &= ~s;
    const Board num[4] = {p[1] | p[3] | p[5] | p[7], p[2] | p[3] | p[6] | p[7],
                          p[4] | p[5] | p[6] | p[7], p[8]};
    if (take_singles<0>(p, s[0], num) || take_singles<1>(p, s[1], num)) return true;
    Board one, two;
    at_least_two(p, one, two);
    const Board empty = open & ~one;
    if (empty[0] | empty[1]) return true;
    s = one & ~two;
  }
  return false;
}

// The node's digit boards restricted to the given open cells.
inline void open_boards(const BtNode& n, Board open, Board* p) {
  for (int d = 0; d < 9; d++) p[d] = board_of(n.pos[d]) & open;
}

// naked_dead for a node in propagation whose open naked singles are s0/s1.
bool naked_dead(const BtNode& n, uint64_t s0, uint64_t s1) {
  Board p[9];
  const Board open = board_of(n.open);
  open_boards(n, open, p);
  return naked_dead(open, p, Board{s0, s1});
}

// naked_dead for the child of a settled node that places 'digit' in 'cell'.
// The settled node has no cell with fewer than two digits, so the first
// singles are the cell's peers that had just the digit and one other:
// 'pairs' holds the node's cells with two digits.
bool naked_dead(const BtNode& n, const uint64_t* pairs, int cell, int digit) {
  const Board peer = board_of(T.cell[cell].peer);
  const Board s = board_of(pairs) & peer & board_of(n.pos[digit]);
  if (!(s[0] | s[1])) return false;
  const Board self = board_of(T.near[cell]) ^ peer;  // the cell's own bit
  const Board open = board_of(n.open) & ~self;
  Board p[9];
  open_boards(n, open, p);
  p[digit] &= ~peer;
  return naked_dead(open, p, s);
}

// Hidden singles of houses from..to-1 in order, each on the counts it has
// when its turn comes; three at a time are passed over when none of them
// has a single. False on a contradiction.
inline bool bt_houses(BtNode& n, int from, int to, uint64_t& s0, uint64_t& s1, bool& any) {
  for (int h = from; h < to; h += 3) {
    if (!houses_have_one(&n.cnt[h])) continue;
    for (int k = h; k < h + 3; k++) {
      const uint16_t found = house_ones(n.cnt[k]);
      if (!found) continue;
      any = true;
      if (!bt_house(n, k, found, s0, s1)) return false;
    }
  }
  return true;
}

// Naked singles, then hidden singles by row, column and box, until a pass
// assigns nothing. s0/s1 hold the cells that may be naked singles. False on
// a contradiction.
// With 'check', naked_dead is asked at the start of each pass and before the
// columns and the boxes, whenever naked singles have come up since it was
// last asked (the parent asked it about the branch placement's singles).
inline bool bt_propagate(BtNode& n, uint64_t s0, uint64_t s1, bool check) {
  uint64_t seen0 = s0, seen1 = s1;
  const auto doomed = [&]() {
    const uint64_t o0 = s0 & n.open[0], o1 = s1 & n.open[1];
    if (!((o0 & ~seen0) | (o1 & ~seen1))) return false;
    seen0 = o0, seen1 = o1;
    return naked_dead(n, o0, o1);
  };
  for (;;) {
    bool any = false;
    if (check && doomed()) return false;
    if (!bt_naked<0>(n, s0, s1, any) || !bt_naked<1>(n, s0, s1, any)) return false;
    if (!bt_houses(n, 0, 9, s0, s1, any)) return false;
    if (check && doomed()) return false;
    if (!bt_houses(n, 9, 18, s0, s1, any)) return false;
    if (check && doomed()) return false;
    if (!bt_houses(n, 18, 27, s0, s1, any)) return false;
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

// The root's naked singles; false when a cell starts without digits.
// Within the search such cells are caught as they appear.
bool bt_root_singles(const BtNode& n, uint64_t* singles) {
  for (int i = 0; i < 81; i++) {
    if (n.Xv[i]) continue;
    if (!n.Xa[i]) return false;
    if (single_bit(n.Xa[i])) singles[T.cell[i].w] |= T.cell[i].bit;
  }
  return true;
}

// The branching cell: fewest digits, first in row-major order; -1 when no
// cell is empty. Propagation leaves no single, so the cells are counted per
// digit board, bit-sliced and saturating: first to three, which settles the
// usual case of a two-digit cell, then to five; only when every cell has five
// digits or more are the masks looked at one by one. 'pairs' gets the cells
// with two digits.
int bt_pick(const BtNode& n, uint64_t* pairs) {
  const Board open = board_of(n.open);
  Board c1{}, c2{}, c3{};  // cells with at least 1, 2, 3 digits
  for (int d = 0; d < 9; d++) {
    const Board x = board_of(n.pos[d]);
    c3 |= c2 & x;
    c2 |= c1 & x;
    c1 |= x;
  }
  const Board any = c1 & open;
  if (!(any[0] | any[1])) return -1;
  const Board two = c2 & ~c3 & open;
  pairs[0] = two[0];
  pairs[1] = two[1];
  if (pairs[0]) return ctz(pairs[0]);
  if (pairs[1]) return 54 + ctz(pairs[1]);
  Board c[6] = {};  // c[k]: cells with at least k digits
  for (int d = 0; d < 9; d++) {
    const Board x = board_of(n.pos[d]);
    c[5] |= c[4] & x;
    c[4] |= c[3] & x;
    c[3] |= c[2] & x;
    c[2] |= c[1] & x;
    c[1] |= x;
  }
  for (int k = 3; k < 5; k++) {
    const Board exact = c[k] & ~c[k + 1] & open;
    if (exact[0]) return ctz(exact[0]);
    if (exact[1]) return 54 + ctz(exact[1]);
  }
  int best = -1, bestn = 10;
  for (int i = 0; i < 81; i++) {
    if (n.Xv[i]) continue;
    const int k = T.ndig[n.Xa[i]];
    if (k < bestn) bestn = k, best = i;
  }
  return best;
}

int bt_node(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit);

// Every BT_POLL nodes: polls the stop request of the running search.
[[gnu::noinline]] bool bt_poll(BtState& b) {
  b.poll_left = BT_POLL;
  if (b.stop && b.stop->raised()) b.bt_stopped = true;
  return b.bt_stopped;
}

// The bookkeeping of a call that fails in propagation.
void bt_dead_call(Engine& e, int level, int verbose) {
  BtState& b = e.bt;
  if (verbose) sim_logf(e, LOG_INFO, "[%d]bt--> %d\n", level, level);
  if (level > BT_MAXLEVEL) {
    sim_log(e, "BT_MAXLEVEL\n", LOG_ERROR);
  } else {
    b.bt_loop++;
    if (level > b.bt_maxlev) b.bt_maxlev = level;
  }
  if (verbose) sim_logf(e, LOG_PLAIN, "[%d]bt<-- %d\n", level, BT_FAILED >> 28);
}

// One node: place the branch digit (none at the root), propagate, then
// store a solution or branch. The node's state is b.nodes[depth].
int bt_body(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit) {
  BtState& b = e.bt;
  if (level > BT_MAXLEVEL) {
    sim_log(e, "BT_MAXLEVEL\n", LOG_ERROR);
    return BT_FAILED;
  }
  b.bt_loop++;
  if (level > b.bt_maxlev) b.bt_maxlev = level;
  // A stop ends the search as a final find would: every caller up the path
  // breaks off (the branch loop's test of a find also tests bt_stopped).
  if (--b.poll_left == 0 && bt_poll(b)) return BT_FOUND;
  BtNode& n = b.nodes[depth];
  {
    // The parent is at a fixpoint: only what the branch placement touches needs looking at.
    Found f{0, 0};
    if (cell < 0) {
      uint64_t singles[2] = {};
      if (!bt_root_singles(n, singles)) return BT_FAILED;
      f = {singles[0], singles[1]};
    } else {
      f = clx_single(n, cell, digit);
      if (f.hi & BT_LOST) return BT_FAILED;
    }
    if (!bt_propagate(n, f.lo, f.hi, depth > 0)) return BT_FAILED;
  }

  // Every empty cell has two digits or more now.
  uint64_t pairs[2];
  const int best = bt_pick(n, pairs);
  if (best < 0) {
    bt_store(b, n.Xv);
    return BT_FOUND;
  }
  // Each branching fills a cell, so the depth cannot run out; the check keeps it so.
  if (depth + 1 > BT_MAXLEVEL) return BT_FAILED;

  b.sst[best] = 1;
  int ret = BT_FAILED;
  for (uint16_t m = n.Xa[best]; m; m &= m - 1) {
    // A digit whose naked singles empty a cell makes a node that fails in
    // its first pass: the call is counted, the node not built.
    if (naked_dead(n, pairs, best, std::countr_zero(m))) {
      bt_dead_call(e, level + 1, verbose);
      continue;
    }
    // The last digit needs this node no more and works in it in place; the
    // root's is kept for the caller.
    int child = depth;
    if ((m & (m - 1)) || !depth) b.nodes[child = depth + 1] = n;
    const int r = bt_node(e, level + 1, child, limit, verbose, best, std::countr_zero(m));
    if (r == BT_FOUND && (b.nsolut >= limit || b.bt_stopped)) {
      ret = BT_FOUND;
      break;
    }
  }
  b.sst[best] = 0;
  return ret;
}

int bt_node(Engine& e, int level, int depth, int limit, int verbose, int cell, int digit) {
  if (!verbose) return bt_body(e, level, depth, limit, verbose, cell, digit);
  sim_logf(e, LOG_INFO, "[%d]bt--> %d\n", level, level);
  int r = bt_body(e, level, depth, limit, verbose, cell, digit);
  sim_logf(e, LOG_PLAIN, "[%d]bt<-- %d\n", level, r >> 28);
  return r;
}

// Removes the digits of filled cells from their peers' masks; false when two
// filled peers hold the same digit (the masks are then left as they were).
// A no-op on a grid whose placed digits have already cleared their peers.
bool bt_settle(BtState& b) {
  uint16_t placed[27] = {};  // per house, the digits filled in
  for (int i = 0; i < 81; i++) {
    if (!b.Xv[i]) continue;
    const CellInfo& ci = T.cell[i];
    const uint16_t bit = static_cast<uint16_t>(1u << (b.Xv[i] - 1));
    if ((placed[ci.r] | placed[ci.c] | placed[ci.b]) & bit) return false;
    placed[ci.r] |= bit;
    placed[ci.c] |= bit;
    placed[ci.b] |= bit;
  }
  for (int i = 0; i < 81; i++) {
    const CellInfo& ci = T.cell[i];
    b.Xa[i] &= static_cast<uint16_t>(~(placed[ci.r] | placed[ci.c] | placed[ci.b]));
  }
  return true;
}

}  // namespace

void bt_clear(Engine& e) {
  BtState& b = e.bt;
  b.nsolut = 0;
  b.bt_maxlev = 0;
  b.bt_loop = 0;
  b.poll_left = BT_POLL;
  b.bt_stopped = false;
  std::memset(b.sst, 0, sizeof b.sst);
}

bool g99_to_Xva(Engine& e, const uint8_t* cube) {
  BtState& b = e.bt;
  // A cell's first eight bytes are read as one word: the two state bits of
  // each byte are gathered into digit masks by a multiply.
  constexpr uint64_t LSB = 0x0101010101010101;
  constexpr uint64_t GATHER = 0x0102040810204080;  // bit 0 of byte k to bit 56 + k
  bool ok = true;
  uint64_t bad = 0;
  for (int i = 0; i < 81; i++) {
    const uint8_t* c = cube + 9 * i;
    uint64_t x;
    std::memcpy(&x, c, 8);
    const uint64_t s0 = x & LSB, s1 = (x >> 1) & LSB;
    const unsigned last = c[8] & 0x03u;
    const uint16_t truth = static_cast<uint16_t>(((s0 & ~s1) * GATHER) >> 56 | (last == 1) << 8);
    const uint16_t live = static_cast<uint16_t>((s1 * GATHER) >> 56 | (last >> 1) << 8);
    bad |= (s0 & s1) | (last == 3);
    // The first true digit counts; a second one makes the grid invalid.
    ok = ok && !(truth & (truth - 1));
    const int v = truth ? std::countr_zero(truth) + 1 : 0;
    b.Xv[i] = static_cast<uint8_t>(v);
    b.Xa[i] = v ? 0 : live;
  }
  if (bad) {
    sim_trace(e, "Solve:bad data");
  }
  return ok;
}

int bt_solve(Engine& e, int level, int limit, int verbose) {
  BtState& b = e.bt;
  BtNode& root = b.nodes[0];
  // A filled cell has no digits left and a mask has nine bits at most.
  std::memset(root.pos, 0, sizeof root.pos);
  std::memset(root.open, 0, sizeof root.open);
  std::memset(root.cnt, 0, sizeof root.cnt);
  for (int i = 0; i < 81; i++) {
    const CellInfo& ci = T.cell[i];
    const uint8_t v = b.Xv[i] <= 9 ? b.Xv[i] : 0;
    const uint16_t m = v ? 0 : b.Xa[i] & 0x1ff;
    root.Xv[i] = v;
    root.Xa[i] = m;
    if (!v) root.open[ci.w] |= ci.bit;
    if (!m) continue;
    for (uint16_t k = m; k; k &= k - 1) root.pos[std::countr_zero(k)][ci.w] |= ci.bit;
    count_up(root.cnt[ci.r], m);
    count_up(root.cnt[ci.c], m);
    count_up(root.cnt[ci.b], m);
  }
  if (limit > BT_MAXSOL) limit = BT_MAXSOL;
  const int r = bt_node(e, level, 0, limit, verbose, -1, 0);
  // The grid as the root left it: propagated, or as far as it got.
  std::memcpy(b.Xv, root.Xv, sizeof b.Xv);
  std::memcpy(b.Xa, root.Xa, sizeof b.Xa);
  return r;
}

namespace {

// Lends a search its stop poll for as long as it runs.
class BtStopScope {
 public:
  explicit BtStopScope(Engine& e) : b_(e.bt), poll_(e) { b_.stop = &poll_; }
  ~BtStopScope() { b_.stop = nullptr; }
  BtStopScope(const BtStopScope&) = delete;
  BtStopScope& operator=(const BtStopScope&) = delete;

 private:
  BtState& b_;
  StopPoll poll_;
};

}  // namespace

int backtrack(Engine& e, int limit) {
  bt_clear(e);
  if (!g99_to_Xva(e, e.cube.G99) || !bt_settle(e.bt)) return 0;
  BtStopScope stop(e);
  bt_solve(e, 1, limit, 0);
  return e.bt.nsolut;
}

int backtrack2d(Engine& e) {
  BtState& b = e.bt;
  bt_clear(e);
  BtStopScope stop(e);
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
