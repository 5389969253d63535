// The backtracker against a slow reference counter, and the grid evaluation.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/bits.h"
#include "control/engine.h"
#include "model/singles.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Givens true, every candidate of an empty cell live; peers are not cleared.
void load_puzzle(Engine& e, const std::string& p) {
  // Cube bytes are laid out cell-major, digit-minor: index 9*i+d is digit d+1 of cell i. Any
  // character outside '1'..'9' (such as '.') makes an empty cell, and p must hold at least 81
  // characters.
  for (int i = 0; i < 81; i++) {
    int v = p[i] >= '1' && p[i] <= '9' ? p[i] - '0' : 0;
    for (int d = 0; d < 9; d++)
      e.cube.G99[9 * i + d] = v ? (d + 1 == v ? CUBE_TRUE : CUBE_FALSE) : CUBE_LIVE;
  }
}

// Writes each cell value as a digit character, so a zero value shows as '0'.
std::string solution_text(const uint8_t* v) {
  std::string s(81, '0');
  for (int i = 0; i < 81; i++) s[i] = static_cast<char>('0' + v[i]);
  return s;
}

// Reference: plain recursion over the most constrained empty cell, no propagation.
struct RefCounter {
  // Cell values, with 0 for empty.
  int g[81];
  // Bits 1..9 are used and bit 0 never is; a digit is free in a cell only if its bit is clear in
  // all three of the cell's houses.
  unsigned row[9] = {}, col[9] = {}, box[9] = {};  // bit v: digit v used
  // Solutions are counted up to limit; first keeps the first complete grid reached.
  int limit, count = 0;
  std::string first;
  // Example: cell 40 gives 40/27*3 = 3 plus 40%9/3 = 1, so box 4.
  static int box_of(int i) { return i / 27 * 3 + i % 9 / 3; }
  bool ok(int i, int v) const {
    unsigned bit = 1u << v;
    return !((row[i / 9] | col[i % 9] | box[box_of(i)]) & bit);
  }
  // Undo clears the bit outright, which is correct only because a placed digit passed ok(), so no
  // other cell of those houses holds it.
  void set(int i, int v, bool on) {
    unsigned bit = 1u << v;
    if (on)
      row[i / 9] |= bit, col[i % 9] |= bit, box[box_of(i)] |= bit;
    else
      row[i / 9] &= ~bit, col[i % 9] &= ~bit, box[box_of(i)] &= ~bit;
    g[i] = on ? v : 0;
  }
  void run() {
    // Starting bestn at 10 lets any empty cell be picked, even one with no free digit. The scan
    // stops early at a cell with one digit, or at one with none; the second case leaves the loop
    // below with nothing to try, so that branch dies.
    int best = -1, bestn = 10;
    for (int i = 0; i < 81 && bestn > 1; i++) {
      if (g[i]) continue;
      int n = 0;
      for (int v = 1; v <= 9; v++) n += ok(i, v);
      if (n < bestn) bestn = n, best = i;
    }
    // No empty cell is left, so the grid is complete and counts as a solution; only the first one
    // is copied into first.
    if (best < 0) {
      if (!count++) {
        first.assign(81, '0');
        for (int i = 0; i < 81; i++) first[i] = static_cast<char>('0' + g[i]);
      }
      return;
    }
    // Once count reaches limit, no further digit is tried at any level. With limit 0, only a grid
    // that is already full is counted.
    for (int v = 1; v <= 9 && count < limit; v++) {
      if (!ok(best, v)) continue;
      set(best, v, true);
      run();
      set(best, v, false);
    }
  }
  // A given that clashes with an earlier given marks the grid bad, and run is skipped, leaving
  // count 0. Its bits are still set, so ok() stays usable afterwards.
  RefCounter(const std::string& p, int lim) : limit(lim) {
    bool bad = false;
    for (int i = 0; i < 81; i++) g[i] = 0;
    for (int i = 0; i < 81; i++) {
      int v = p[i] >= '1' && p[i] <= '9' ? p[i] - '0' : 0;
      if (!v) continue;
      if (!ok(i, v)) bad = true;
      set(i, v, true);
    }
    if (!bad) run();
  }
};

// Checks the count against the reference. Solution order may differ between the two searches, so
// text is compared only when there is a single solution.
void expect_matches_reference(Engine& e, const std::string& p, int limit) {
  RefCounter ref(p, limit);
  load_puzzle(e, p);
  int n = backtrack(e, limit);
  ASSERT_EQ(n, ref.count) << p;
  if (n == 1) {
    EXPECT_EQ(solution_text(e.bt.BS2[0]), ref.first) << p;
  }
  for (int s = 0; s < n; s++) {
    // Every stored solution is a complete valid grid extending the givens.
    RefCounter check(solution_text(e.bt.BS2[s]), 2);
    EXPECT_EQ(check.count, 1) << p;
    for (int i = 0; i < 81; i++)
      if (p[i] >= '1' && p[i] <= '9') {
        EXPECT_EQ(e.bt.BS2[s][i], p[i] - '0');
      }
    // Stored solutions are pairwise distinct.
    for (int t = 0; t < s; t++) EXPECT_NE(std::memcmp(e.bt.BS2[s], e.bt.BS2[t], 81), 0);
  }
}

TEST(Backtrack, KnownCountsAgreeWithFileAndReference) {
  TestEngine t;
  // Each line holds 81 puzzle characters and one separator, then the count from position 82 (stoi
  // stops at the next non-digit), and after the last ':' the solution.
  auto lines = test::data_lines("counts.txt", 100);
  ASSERT_GT(lines.size(), 40u);
  for (const std::string& line : lines) {
    std::string p = line.substr(0, 81);
    int count = std::stoi(line.substr(82));
    const int limit = 3;
    load_puzzle(*t, p);
    int n = backtrack(*t, limit);
    // The returned count is capped at the limit: for example, 5 solutions with limit 3 give 3.
    EXPECT_EQ(n, std::min(count, limit)) << p;
    if (count == 1) {
      EXPECT_EQ(solution_text(t->bt.BS2[0]), line.substr(line.rfind(':') + 1));
    }
    expect_matches_reference(*t, p, limit);
  }
}

TEST(Backtrack, SeventeenCluePuzzlesAndTheirReductions) {
  TestEngine t;
  auto lines = test::data_lines("17clue-2000.txt", 40);
  ASSERT_EQ(lines.size(), 40u);
  for (size_t k = 0; k < lines.size(); k++) {
    std::string p = lines[k];
    // Proving uniqueness is the reference's slow case: a share of the puzzles is enough.
    if (k % 3 == 0) expect_matches_reference(*t, p, 2);
    // Without one or two givens the puzzles have many solutions.
    int removed = 0;
    // Even k removes one given and odd k removes two. The walk starts at cell k%81 and steps by 7,
    // which is coprime to 81, so every cell is eventually reached.
    for (int i = static_cast<int>(k % 81); removed < 1 + static_cast<int>(k % 2); i = (i + 7) % 81)
      if (p[i] != '.') p[i] = '.', removed++;
    expect_matches_reference(*t, p, 3);
  }
}

TEST(Backtrack, ContradictoryGridsHaveNoSolution) {
  TestEngine t;
  const std::vector<std::string> lines = test::data_lines("17clue-2000.txt", 20);
  for (size_t k = 0; k < lines.size(); k++) {
    // A digit that agrees with its peers but not with the unique solution.
    std::string p = lines[k];
    // With limit 1, ref.first is the puzzle's solution.
    RefCounter ref(p, 1);
    // Starts from cell k*13%81 and moves to the next empty cell.
    int i = static_cast<int>(k * 13 % 81);
    while (p[i] != '.') i = (i + 1) % 81;
    // Limit 0 runs no search; only the house masks are needed for ok().
    RefCounter grid(p, 0);
    for (int v = 1; v <= 9; v++) {
      // Takes the first digit that differs from the solution's and has no peer clash. If there is
      // none, this puzzle adds no case.
      if (v == ref.first[i] - '0' || !grid.ok(i, v)) continue;
      std::string q = p;
      q[i] = static_cast<char>('0' + v);
      expect_matches_reference(*t, q, 2);
      break;
    }
  }
  // Two 5s in one row, and a cell whose candidates were all eliminated.
  std::string two5 = lines[0];
  // Cells 0 and 8 lie in the same row, and both are overwritten whether or not they held a given.
  two5[0] = '5';
  two5[8] = '5';
  expect_matches_reference(*t, two5, 2);
  load_puzzle(*t, lines[1]);
  int empty = static_cast<int>(lines[1].find('.'));
  // All nine bytes of the first empty cell become false, leaving that cell without a candidate.
  std::memset(t->cube.G99 + 9 * empty, CUBE_FALSE, 9);
  EXPECT_EQ(backtrack(*t, 2), 0);
}

TEST(Backtrack, EmptyGridAndLimits) {
  TestEngine t;
  load_puzzle(*t, std::string(81, '.'));
  EXPECT_EQ(backtrack(*t, 3), 3);
  for (int s = 0; s < 3; s++) EXPECT_EQ(RefCounter(solution_text(t->bt.BS2[s]), 2).count, 1);
  // A limit above the store's size stops at the store's size.
  EXPECT_EQ(backtrack(*t, 100), BT_MAXSOL);
  EXPECT_LE(t->bt.bt_maxlev, BT_MAXLEVEL);
}

TEST(Backtrack, SolutionSeenTwiceCountsOnce) {
  TestEngine t;
  auto lines = test::data_lines("17clue-2000.txt", 1);
  load_puzzle(*t, lines[0]);
  // clear_candidates comes before bt_clear, so the search starts from the cleared cube.
  clear_candidates(*t, 0);
  bt_clear(*t);
  ASSERT_TRUE(g99_to_Xva(*t, t->cube.G99));
  bt_solve(*t, 1, 2, 0);
  ASSERT_EQ(t->bt.nsolut, 1);
  ASSERT_TRUE(g99_to_Xva(*t, t->cube.G99));
  // This run repeats without bt_clear, so it finds the same solution again; nsolut staying at 1
  // shows the duplicate is not stored twice.
  bt_solve(*t, 1, 2, 0);
  EXPECT_EQ(t->bt.nsolut, 1);
}

TEST(Backtrack, LevelLimitFailsTheBranch) {
  TestEngine t;
  load_puzzle(*t, std::string(81, '.'));
  bt_clear(*t);
  g99_to_Xva(*t, t->cube.G99);
  // A starting level above BT_MAXLEVEL fails at once: it is logged, and no node is counted.
  EXPECT_EQ(bt_solve(*t, BT_MAXLEVEL + 1, 2, 0), BT_FAILED);
  EXPECT_EQ(t.host.log_text(), "BT_MAXLEVEL\n");
  EXPECT_EQ(t->bt.bt_loop, 0);
}

TEST(Backtrack, BadCubeByteIsReported) {
  TestEngine t;
  auto lines = test::data_lines("counts.txt", 1);
  load_puzzle(*t, lines[0].substr(0, 81));
  // Setting the true and live bits in one byte is reported as bad data.
  t->cube.G99[0] = CUBE_TRUE | CUBE_LIVE;
  // Discards the trace written so far, so only the intake's output is compared.
  test::take_trace(*t);
  bt_clear(*t);
  g99_to_Xva(*t, t->cube.G99);
  EXPECT_EQ(test::take_trace(*t), "Solve:bad data\n");
}

TEST(Backtrack, TwoDimensionalCheckOnGivens) {
  TestEngine t;
  auto lines = test::data_lines("17clue-2000.txt", 5);
  std::string dropped = lines[1];
  dropped[dropped.find_first_not_of('.')] = '.';
  struct Case {
    std::string grid;
    int expect;
  } cases[] = {
      {lines[0], 1},
      {dropped, std::min(RefCounter(dropped, 2).count, 2)},
      {std::string(81, '.'), 2},
  };
  std::string clash = lines[2];
  // Two 4s in the first two cells of row 1 make the grid clash.
  clash[0] = clash[1] = '4';
  for (const Case& c : cases) {
    // BTv holds 0 for an empty cell and the digit otherwise.
    for (int i = 0; i < 81; i++) t->bt.BTv[i] = c.grid[i] == '.' ? 0 : c.grid[i] - '0';
    EXPECT_EQ(backtrack2d(*t), c.expect) << c.grid;
  }
  for (int i = 0; i < 81; i++) t->bt.BTv[i] = clash[i] == '.' ? 0 : clash[i] - '0';
  EXPECT_EQ(backtrack2d(*t), 0);
}

// ---- grid evaluation ----

struct EvalCase {
  const char* name;
  // Passed to auto_solve_quiet; the cases show it selects the title and the count limit (3 gives
  // "3+", 9 gives "99+").
  int kind;
  std::string grid;
  std::string out;
  int have_solution;
};

// Fills the first empty cell with its solution digit. The result is still unique but no longer
// minimal. p must have a solution and an empty cell.
std::string extra_clue(const std::string& p) {
  RefCounter ref(p, 1);
  std::string q = p;
  size_t i = q.find('.');
  q[i] = ref.first[i];
  return q;
}

TEST(Evaluate, PrintsTitlesCountsAndMinimality) {
  auto p17 = test::data_lines("17clue-2000.txt", 3);
  std::string two = p17[2];
  two[two.find_first_not_of('.')] = '.';
  // Removing one given from a 17-clue puzzle leaves at least 3 solutions.
  int two_count = RefCounter(two, 3).count;
  ASSERT_GE(two_count, 3);
  std::string fourteen = p17[0];
  // The first three givens are removed, leaving 14.
  for (int i = 0, n = 0; i < 81 && n < 3; i++)
    if (fourteen[i] != '.') fourteen[i] = '.', n++;
  std::string nosol = p17[1];
  nosol[0] = nosol[0] == '.' ? nosol[0] : '.';
  std::string two5 = p17[0];
  two5[0] = two5[8] = '5';

  const EvalCase cases[] = {
      {"minimal", 3, p17[0], "Paste Puzzle, minimal\n", 1},
      {"not minimal", 0, extra_clue(p17[1]), "Load Grid\n", 1},
      {"new", 1, p17[1], "New puzzle 0.00, minimal\n", 1},
      {"limit reached", 3, two, "Paste Puzzle\nPuzzle 3+ Solutions\n", 3},
      {"editor limit", 9, two, "Edit Grid\nPuzzle 99+ Solutions\n", 99},
      {"other kind", 5, p17[0], "Eval, minimal\n", 1},
      {"fourteen givens", 3, fourteen, "", 0},
      {"invalid", 3, two5, "Invalid grid\n", 0},
  };
  for (const EvalCase& c : cases) {
    TestEngine t;
    load_puzzle(*t, c.grid);
    // Evaluation must leave the cube unchanged and set exitflag to 1.
    std::vector<uint8_t> before(t->cube.G99, t->cube.G99 + NCAND);
    test::take_trace(*t);
    auto_solve_quiet(*t, c.kind);
    EXPECT_EQ(test::take_trace(*t), c.out) << c.name;
    EXPECT_EQ(t->cube.have_solution, c.have_solution) << c.name;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), t->cube.G99)) << c.name;
    EXPECT_EQ(t->loop.exitflag.load(), 1) << c.name;
    // SOL holds the solution only when it is unique; otherwise it is all zeros.
    if (c.have_solution == 1)
      EXPECT_EQ(solution_text(t->cube.SOL), RefCounter(c.grid, 1).first) << c.name;
    else
      EXPECT_EQ(solution_text(t->cube.SOL), std::string(81, '0')) << c.name;
  }
}

TEST(Evaluate, NoSolutionClearsSolAndEliminatedCellCounts) {
  TestEngine t;
  auto p17 = test::data_lines("17clue-2000.txt", 1);
  load_puzzle(*t, p17[0]);
  auto_solve_quiet(*t, 3);
  test::take_trace(*t);
  ASSERT_EQ(t->cube.have_solution, 1);
  // A pasted grid whose solved cell lost every candidate: no solution, SOL cleared.
  int empty = static_cast<int>(p17[0].find('.'));
  std::memset(t->cube.G99 + 9 * empty, CUBE_FALSE, 9);
  bt_clear(*t);
  // get_bt_solution reports the count that it is passed; a count of 0 also clears the SOL left by
  // the first evaluation.
  get_bt_solution(*t, "Paste Grid", backtrack(*t, 3), 3);
  EXPECT_EQ(test::take_trace(*t), "Paste Grid\nPuzzle 0  Solutions\n");
  EXPECT_EQ(solution_text(t->cube.SOL), std::string(81, '0'));
}

TEST(Evaluate, PastedGridWithOneSolutionBeforeReset) {
  // Pencil marks that leave one solution while the givens alone leave several.
  auto p17 = test::data_lines("17clue-2000.txt", 1);
  std::string two = p17[0];
  size_t g = two.find_first_not_of('.');
  char digit = two[g];
  two[g] = '.';
  TestEngine t;
  load_puzzle(*t, two);
  // The emptied cell keeps only its old digit live, so the pencil marks allow one solution while
  // the givens allow several.
  for (int d = 0; d < 9; d++)
    t->cube.G99[9 * g + d] = d + 1 == digit - '0' ? CUBE_LIVE : CUBE_FALSE;
  test::take_trace(*t);
  auto_solve_quiet(*t, 2);
  EXPECT_EQ(test::take_trace(*t),
            "Paste Grid\nPuzzle 3+ Solutions\n(grid has 1 solution!)\n");
}

TEST(Evaluate, AutoSolveCountsAndReportsSave) {
  TestEngine t;
  load_puzzle(*t, std::string(81, '.'));
  test::take_trace(*t);
  // The empty grid's count stops at 99; the flag 1 selects the "Save" title.
  auto_solve(*t, 100, 1);
  EXPECT_EQ(test::take_trace(*t), "Backtrack, Save 99\n");
  EXPECT_EQ(t->cube.have_solution, 99);
}

// "*Solve by Backtrack" logs the count and the (first) solution; a unique
// solution becomes the grid's solution.
TEST(Evaluate, SolveByBacktrackLogsTheCountAndTheSolution) {
  const std::string p17 = test::data_lines("17clue-2000.txt", 1)[0];
  std::string broken = p17;
  broken[broken.find_first_of('.')] = broken[broken.find_first_not_of('.')];
  struct Case {
    std::string puzzle;
    std::string first_log;
    int count;
  };
  const Case cases[] = {
      {p17, "Backtrack: 1 solution\n", 1},
      {std::string(81, '.'), "Backtrack: 99+ solutions, the first:\n", 99},
  };
  for (const Case& c : cases) {
    TestEngine t;
    load_puzzle(*t, c.puzzle);
    t.host.logs.clear();
    testing::internal::CaptureStdout();
    // Anything printed to stdout is captured and dropped.
    auto_solve(*t, 100, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(t->cube.have_solution, c.count);
    ASSERT_EQ(t.host.logs.size(), 2u) << c.first_log;
    EXPECT_EQ(t.host.logs[0].first, c.first_log);
    const std::string sol = t.host.logs[1].first;
    // 81 digits followed by one more character.
    ASSERT_EQ(sol.size(), 82u);
    for (int i = 0; i < 81; ++i) {
      if (c.puzzle[i] != '.') EXPECT_EQ(sol[i], c.puzzle[i]) << i;
      if (c.count == 1) EXPECT_EQ(t->cube.SOL[i], sol[i] - '0') << i;
    }
  }
}

// ---- singles sweep ----

TEST(Singles, SweepDetectsBrokenSetsAndClearsPeers) {
  auto p17 = test::data_lines("17clue-2000.txt", 1);
  {
    TestEngine t;
    std::string two5 = p17[0];
    two5[0] = two5[8] = '5';
    load_puzzle(*t, two5);
    // Duplicate 5s in row 1 make the sweep return 0, set error 512 and mark a contradiction.
    EXPECT_EQ(clear_candidates(*t, 15), 0);
    EXPECT_EQ(t->loop.g_error, 512);
    EXPECT_EQ(t->loop.g_game_done, GAME_CONTRADICTION);
  }
  {
    TestEngine t;
    load_puzzle(*t, p17[0]);
    EXPECT_EQ(clear_candidates(*t, 0), 1);
    // Every live candidate now agrees with the givens.
    for (int n = 0; n < NCAND; n++) {
      if (!(t->cube.G99[n] & CUBE_LIVE)) continue;
      // Index n = 81r + 9c + d, which matches load_puzzle's 9*(9r+c)+d. Only rows and columns are
      // checked here, not boxes.
      int r = n / 81, c = (n % 81) / 9, d = n % 9;
      for (int k = 0; k < 9; k++) {
        EXPECT_NE(p17[0][9 * r + k], '1' + d);
        EXPECT_NE(p17[0][9 * k + c], '1' + d);
      }
    }
    // A second sweep finds nothing more to do.
    EXPECT_EQ(clear_candidates(*t, 0), 0);
    EXPECT_EQ(t->loop.g_game_done, GAME_NO_SINGLES);
  }
  {
    // Repeated full sweeps solve an easy puzzle.
    TestEngine t;
    auto easy = test::data_lines("counts.txt", 1);
    load_puzzle(*t, easy[0].substr(0, 81));
    // Sweeps until one returns 0, for at most 81 rounds; a solved grid ends with error 2048.
    for (int round = 0; round < 81 && clear_candidates(*t, 15); round++) {
    }
    EXPECT_EQ(t->loop.g_game_done, GAME_SOLVED);
    EXPECT_EQ(t->loop.g_error, 2048);
  }
}

}  // namespace
}  // namespace kelvo
