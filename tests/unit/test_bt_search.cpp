// The backtracker's search shape against a plain, literal version of it.
//
// The fast solver keeps its own bookkeeping (digit position sets, changed
// houses, pending singles) but must visit exactly the same nodes and find the
// same solutions in the same order as full sweeps over the nine-bit masks:
// the call count is the benchmark signature and the maker relies on it. The
// reference here sweeps every cell and every house on every pass.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/bits.h"
#include "control/engine.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Every step-th puzzle line; lines of counts.txt whose count is 0 are left
// out: those grids take a few hundred thousand nodes to refute, too slow for
// the sweeping reference.
std::vector<std::string> read_puzzles(const std::string& name, size_t max, size_t step) {
  std::ifstream in(std::string(KELVO_DATA_DIR) + "/" + name);
  std::vector<std::string> out;
  std::string line;
  for (size_t n = 0; out.size() < max && std::getline(in, line); n++)
    if (line.size() >= 81 && n % step == 0 && line.compare(81, 3, ":0:") != 0)
      out.push_back(line.substr(0, 81));
  return out;
}

int box_of(int i) { return i / 27 * 3 + i % 9 / 3; }

// Propagate with full sweeps, check, branch on the first cell of fewest digits.
struct LiteralSearch {
  uint8_t v[81] = {};
  uint16_t a[81] = {};
  int loop = 0, maxlev = 0, nsol = 0;
  uint8_t sols[BT_MAXSOL + 1][81] = {};
  int house[27][9] = {};
  int peer[81][20] = {};

  LiteralSearch() {
    for (int i = 0; i < 81; i++)
      for (int q = 0, n = 0; q < 81; q++)
        if (q != i && (q / 9 == i / 9 || q % 9 == i % 9 || box_of(q) == box_of(i)))
          peer[i][n++] = q;
    for (int k = 0; k < 9; k++)
      for (int m = 0; m < 9; m++) {
        house[k][m] = 9 * k + m;
        house[9 + k][m] = 9 * m + k;
        house[18 + k][m] = 27 * (k / 3) + 3 * (k % 3) + 9 * (m / 3) + m % 3;
      }
  }
  bool assign(int i, int d) {
    if (v[i]) return v[i] == d + 1;
    v[i] = static_cast<uint8_t>(d + 1);
    a[i] = 0;
    for (int q : peer[i]) a[q] &= static_cast<uint16_t>(~(1u << d));
    return true;
  }
  static int ndig(uint16_t m) {
    int n = 0;
    for (; m; m &= m - 1) n++;
    return n;
  }
  std::string* trace = nullptr;  // the verbose log lines the search should write
  int solve(int level, int limit) {
    if (!trace) return solve_body(level, limit);
    *trace += "[" + std::to_string(level) + "]bt--> " + std::to_string(level) + "\n";
    const int r = solve_body(level, limit);
    *trace += "[" + std::to_string(level) + "]bt<-- " + std::to_string(r >> 28) + "\n";
    return r;
  }
  int solve_body(int level, int limit) {
    if (level > BT_MAXLEVEL) return BT_FAILED;
    loop++;
    maxlev = std::max(maxlev, level);
    for (bool any = true; any;) {
      any = false;
      for (int i = 0; i < 81; i++)
        if (!v[i] && ndig(a[i]) == 1) {
          if (!assign(i, __builtin_ctz(a[i]))) return BT_FAILED;
          any = true;
        }
      for (const int* cells : house) {
        uint16_t snap[9], once = 0, twice = 0;
        for (int k = 0; k < 9; k++) {
          snap[k] = a[cells[k]];
          twice |= once & snap[k];
          once |= snap[k];
        }
        for (int d = 0; d < 9; d++) {
          if (!((once & ~twice) >> d & 1)) continue;
          int k = 0;
          while (!(snap[k] >> d & 1)) k++;
          if (!assign(cells[k], d)) return BT_FAILED;
          any = true;
        }
      }
    }
    int best = -1;
    for (int i = 0; i < 81; i++) {
      if (v[i]) continue;
      if (!a[i]) return BT_FAILED;
      if (best < 0 || ndig(a[i]) < ndig(a[best])) best = i;
    }
    if (best < 0) {
      std::memcpy(sols[nsol], v, 81);
      for (int s = 0; s < nsol; s++)
        if (!std::memcmp(sols[s], v, 81)) return BT_FOUND;
      if (nsol < BT_MAXSOL) nsol++;
      return BT_FOUND;
    }
    uint8_t sv[81];
    uint16_t sa[81];
    std::memcpy(sv, v, sizeof v);
    std::memcpy(sa, a, sizeof a);
    for (int d = 0; d < 9; d++) {
      if (!(sa[best] >> d & 1)) continue;
      assign(best, d);
      int r = solve(level + 1, limit);
      std::memcpy(v, sv, sizeof v);
      std::memcpy(a, sa, sizeof a);
      if (r == BT_FOUND && nsol >= limit) return BT_FOUND;
    }
    return BT_FAILED;
  }
};

// Loads a puzzle line as Xv/Xa the way g99_to_Xva sees a fresh grid: givens
// placed, every digit of an empty cell live, peers not yet cleared.
void load(Engine& e, const std::string& p) {
  for (int i = 0; i < 81; i++) {
    int v = p[i] >= '1' && p[i] <= '9' ? p[i] - '0' : 0;
    for (int d = 0; d < 9; d++)
      e.cube.G99[9 * i + d] = v ? (d + 1 == v ? CUBE_TRUE : CUBE_FALSE) : CUBE_LIVE;
  }
}

void expect_same_run(Engine& e, const std::string& p, int limit) {
  LiteralSearch ref;
  std::memcpy(ref.v, e.bt.Xv, 81);
  std::memcpy(ref.a, e.bt.Xa, sizeof ref.a);
  int want = ref.solve(1, limit);
  EXPECT_EQ(bt_solve(e, 1, limit, 0), want) << p;
  EXPECT_EQ(e.bt.bt_loop, ref.loop) << p;
  EXPECT_EQ(e.bt.bt_maxlev, ref.maxlev) << p;
  ASSERT_EQ(e.bt.nsolut, ref.nsol) << p;
  for (int s = 0; s < ref.nsol; s++) EXPECT_EQ(std::memcmp(e.bt.BS2[s], ref.sols[s], 81), 0) << p;
}

// As backtrack() starts: the givens' digits cleared from their peers; or,
// unsettled, as g99_to_Xva leaves a fresh grid, whose givens are still
// candidates of their peers (far larger trees).
void start_search(Engine& e, const std::string& p, bool settled) {
  load(e, p);
  bt_clear(e);
  ASSERT_TRUE(g99_to_Xva(e, e.cube.G99));
  if (settled)
    for (int i = 0; i < 81; i++)
      for (int q = 0; q < 81; q++)
        if (e.bt.Xv[q] && (q / 9 == i / 9 || q % 9 == i % 9 || box_of(q) == box_of(i)))
          e.bt.Xa[i] &= static_cast<uint16_t>(~(1u << (e.bt.Xv[q] - 1)));
}

void expect_same_search(Engine& e, const std::string& p, int limit, bool settled = true) {
  start_search(e, p, settled);
  expect_same_run(e, p, limit);
}

TEST(BtSearch, SameNodesAsFullSweepsOnPuzzleFiles) {
  TestEngine t;
  struct Source {
    const char* file;
    size_t count, step;
  } sources[] = {{"counts.txt", 60, 1}, {"17clue-2000.txt", 25, 80}, {"hard-500.txt", 25, 20}};
  for (const Source& s : sources) {
    auto lines = read_puzzles(s.file, s.count, s.step);
    ASSERT_FALSE(lines.empty()) << s.file;
    for (const std::string& p : lines) expect_same_search(*t, p, 3);
  }
}

// Grids with contradictions found only deep in propagation, or never by the
// check: the order in which singles are taken decides how soon a branch dies.
TEST(BtSearch, SameNodesOnReducedAndBrokenGrids) {
  TestEngine t;
  auto lines = read_puzzles("hard-500.txt", 12, 37);
  for (size_t k = 0; k < lines.size(); k++) {
    std::string fewer = lines[k], wrong = lines[k];
    // One given less: several solutions, limit high enough to walk a larger tree.
    size_t given = fewer.find_first_not_of('.', k * 7 % 81);
    if (given != std::string::npos) fewer[given] = '.';
    expect_same_search(*t, fewer, 20);
    // One extra digit that agrees with its peers but usually not with the solution.
    for (int i = static_cast<int>(k * 11 % 81), n = 0; n < 81; i = (i + 1) % 81, n++) {
      if (wrong[i] != '.') continue;
      bool used[10] = {};
      for (int q = 0; q < 81; q++)
        if (q / 9 == i / 9 || q % 9 == i % 9 || box_of(q) == box_of(i))
          if (wrong[q] != '.') used[wrong[q] - '0'] = true;
      int v = 9;
      while (v > 0 && used[v]) v--;
      if (!v) continue;
      wrong[i] = static_cast<char>('0' + v);
      break;
    }
    expect_same_search(*t, wrong, 2);
  }
  expect_same_search(*t, std::string(81, '.'), 5);
}

TEST(BtSearch, SameNodesOnUnsettledGrids) {
  TestEngine t;
  auto lines = read_puzzles("counts.txt", 5, 1);
  for (size_t k : {0, 2, 4}) expect_same_search(*t, lines.at(k), 3, false);
}

// The grid intake reads eight state bytes of a cell as one word; against a
// byte-by-byte reading of cubes with every state in every digit position
// (other flag bits set at random), including both kinds of bad cell.
TEST(BtSearch, GridIntakeMatchesByteByByteReading) {
  TestEngine t;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 72; round++) {
    // Rounds without true bytes, with many (cells with two), and with at
    // most one per cell; every fourth round one bad byte, at each digit
    // position in turn.
    const int mode = round % 3;
    const int bad_at = round % 4 == 1 ? 9 * (round * 7 % 81) + round / 4 % 9 : -1;
    bool want_ok = true, want_bad = false;
    uint8_t want_v[81];
    uint16_t want_a[81];
    for (int i = 0; i < 81; i++) {
      const int one_true = mode == 2 && next() % 3 == 0 ? static_cast<int>(next() % 9) : -1;
      int v = 0;
      uint16_t live = 0;
      for (int d = 0; d < 9; d++) {
        const uint32_t r = next();
        int s = r % 16 < 9 ? 2 : 0;
        if ((mode == 1 && r % 16 == 15) || d == one_true) s = 1;
        if (9 * i + d == bad_at) s = 3;
        t->cube.G99[9 * i + d] = static_cast<uint8_t>(((r >> 8) & 0xfc) | s);
        if (s == 3) want_bad = true;
        if (s == 1) {
          if (v)
            want_ok = false;
          else
            v = d + 1;
        } else if (s & 2) {
          live |= static_cast<uint16_t>(1u << d);
        }
      }
      want_v[i] = static_cast<uint8_t>(v);
      want_a[i] = v ? 0 : live;
    }
    test::take_trace(*t);
    const bool ok = g99_to_Xva(*t, t->cube.G99);
    EXPECT_EQ(test::take_trace(*t), want_bad ? "Solve:bad data\n" : "") << round;
    EXPECT_EQ(ok, want_ok) << round;
    for (int i = 0; i < 81; i++) {
      EXPECT_EQ(t->bt.Xv[i], want_v[i]) << round << " cell " << i;
      EXPECT_EQ(t->bt.Xa[i], want_a[i]) << round << " cell " << i;
    }
  }
}

// The verbose search logs an entry and an exit line for every call, the
// calls it settles without building a node included, in the reference's order.
TEST(BtSearch, VerboseLogFollowsEveryCall) {
  TestEngine t;
  auto lines = read_puzzles("hard-500.txt", 3, 50);
  lines.push_back(lines[0]);
  lines.back()[lines.back().find('.')] = '1';  // most likely wrong: a dead tree
  for (const std::string& p : lines) {
    start_search(*t, p, true);
    LiteralSearch ref;
    std::string want;
    ref.trace = &want;
    std::memcpy(ref.v, t->bt.Xv, 81);
    std::memcpy(ref.a, t->bt.Xa, sizeof ref.a);
    ref.solve(1, 2);
    t.host.logs.clear();
    bt_solve(*t, 1, 2, 1);
    EXPECT_EQ(t.host.log_text(), want) << p;
    EXPECT_EQ(t->bt.bt_loop, ref.loop) << p;
  }
}

}  // namespace
}  // namespace kelvo
