// The chaotic logic search: growth by houses against a brute-force product,
// its limits and result codes, and every stored find checked by the
// permutation analysis and the backtracker's solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "logic/search.h"
#include "model/bits.h"
#include "perm_reference.h"
#include "solver/classify.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

constexpr const char* kPuzzle17 =
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...";

struct Search : ::testing::Test {
  TestEngine e;
  void load(const std::string& puzzle) {
    test::load_puzzle(*e, puzzle);
    e->loop.exitflag = 0;  // a search runs as an operation
  }
  void run(int mode) {
    e->loop.p_mscan = mode;
    find_permutations(*e);
  }
  std::vector<int> live_of(int set) {
    std::vector<int> v;
    for (int k = 0; k < 9; ++k) {
      const int n = bu_member(set, k);
      if (e->cube.G99[n] & CUBE_LIVE) v.push_back(n);
    }
    return v;
  }
  // Candidate indices of a compact mask.
  std::set<int> cands(const Mask320& m) {
    std::set<int> out;
    m_foreach(m, [&](int n) { out.insert(e->perm.r_index[n]); });
    return out;
  }
};

// Growing by houses gives exactly the permutations of those houses taken as truths.
TEST_F(Search, AddPermMatchesTheBruteForceProductOfHouses) {
  load(kPuzzle17);
  const std::vector<std::vector<int>> cases = {
      {162, 81 + 9 * 1 + 3},                 // a cell and a column-digit set through it
      {9 * 3 + 0, 243 + 9 * 4 + 0, 81},      // row, box and column of digit 1
      {170, 171, 179, 9 * 0 + 4, 243 + 4},   // three cells and two sets of digit 5
      {9 * 5 + 6, 9 * 6 + 6, 81 + 9 * 2 + 6, 81 + 9 * 7 + 6},  // a fish-like square
  };
  for (const auto& houses : cases) {
    SearchState& s = e->srch;
    perm_init(*e, 0);
    ring_start(*e, nullptr);
    test::RefLogic ref;
    for (int h : houses) {
      if (e->perm.setnp[h] == 0) continue;
      ASSERT_EQ(add_perm(*e, h), 0) << s2xs(h);
      ref.truths.push_back(live_of(h));
    }
    const test::RefResult want = test::ref_analyse(ref);
    EXPECT_EQ(s.totalu, want.count) << "houses from " << s2xs(houses[0]);
    EXPECT_EQ(cands(s.A0), want.eliminations) << "houses from " << s2xs(houses[0]);
    EXPECT_EQ(cands(s.A1), want.assignments) << "houses from " << s2xs(houses[0]);
  }
}

TEST_F(Search, StartSetDecidedByTheGivensGivesDollar) {
  load(kPuzzle17);
  // r1c8 holds the given 1: the row-digit set of row 1 and digit 1 has no live candidate.
  const int set = 9 * 0 + 0;
  ASSERT_EQ(e->perm.setnp[set], 0);
  EXPECT_EQ(solve_sets(*e, set, 0), '$');
  EXPECT_EQ(e->srch.sret, '$');
}

TEST_F(Search, LengthLimitBoundsEveryFind) {
  for (const std::string& p : test::read_puzzles("17clue-2000.txt", 6)) {
    load(p);
    e->cs.ck_values |= CK_LENGTH1 | CK_ALLSETS;
    e->cs.e_slim1 = 3;
    run(3);
    for (int k = 0; k < e->loop.g_pathcount; ++k)
      EXPECT_LE(e->ebuf.sudpath[k].nsets, 3) << p << " path " << k;
  }
}

TEST_F(Search, TwoScansStoreNoDuplicatePath) {
  load(kPuzzle17);
  e->cs.ck_values |= CK_ALLSETS;
  run(3);
  const int first = e->loop.g_pathcount;
  ASSERT_GT(first, 0);
  e->loop.exitflag = 0;
  run(3);
  EXPECT_EQ(e->loop.g_pathcount, first);
  std::set<std::string> seen;
  for (int k = 0; k < e->loop.g_pathcount; ++k) {
    const uint8_t* t = path_truths(e->ebuf, k);
    EXPECT_TRUE(seen.insert(std::string(t, t + BUSIZE)).second) << "path " << k;
  }
}

TEST_F(Search, SolvedGridEndsTheSearchAndKeepsTheWork) {
  const std::string solved =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  load(solved);
  new_path(*e, 1);
  bu_set(e->ebuf.buset, 5);
  const int paths = e->loop.g_pathcount;
  run(3);
  EXPECT_NE(e.host.log_text().find("puzzle solved\n"), std::string::npos);
  EXPECT_EQ(e->loop.g_pathcount, paths);
  EXPECT_TRUE(bu_test(path_truths(e->ebuf, 0), 5));
  EXPECT_EQ(e->loop.exitflag.load(), 1);
}

TEST_F(Search, StopRequestEndsTheRunAtOnce) {
  load(test::read_puzzles("hard-500.txt", 1).at(0));
  e->cs.ck_values |= CK_ALLSETS;
  e->stop.stop_after = 50;
  run(3);
  EXPECT_EQ(e->loop.exitflag.load(), 1);
  EXPECT_LE(e->stop.polls, 60);  // a few polls on the way out, no further growth
}

// Every stored find, analysed again as its truths, proves exactly what the
// search reported, and nothing it reports contradicts the solution.
void check_finds(Engine& e, const std::string& puzzle, int& finds) {
  uint8_t sol[81];
  std::memcpy(sol, e.cube.SOL, sizeof sol);
  ASSERT_EQ(e.cube.have_solution, 1) << puzzle;
  for (int k = 0; k < e.loop.g_pathcount; ++k) {
    SudPath& p = e.ebuf.sudpath[k];
    uint8_t reported[NCAND];
    std::memcpy(reported, p.kill, sizeof reported);
    save_linksets_new(e, p, 2);
    ASSERT_EQ(anal_path(e, k, DA_NOVIRTUAL), 0) << puzzle << " path " << k;
    int results = 0;
    for (int c = 0; c < NCAND; ++c) {
      if (!(e.cube.G99[c] & CUBE_LIVE)) continue;
      const uint8_t kz = e.perm.kzbit[c];
      const uint8_t got = (kz & KZ_ELIM) ? 1 : (kz & KZ_ASSIGN) ? 4 : 0;
      EXPECT_EQ(got, reported[c]) << puzzle << " path " << k << " " << p2xp_out(e, c, 0);
      const bool is_sol = sol[c / 9] == c % 9 + 1;
      if (reported[c] == 1) {
        EXPECT_FALSE(is_sol) << puzzle << " eliminates the solution";
      }
      if (reported[c] == 4) {
        EXPECT_TRUE(is_sol) << puzzle << " assigns a wrong digit";
      }
      results += reported[c] != 0;
    }
    EXPECT_GT(results, 0) << puzzle << " path " << k << " proves nothing";
    // Logic of more truths than the classifier takes keeps no name.
    if (p.nsets <= MAXANALPATH)
      EXPECT_TRUE(p.flags & PF_CLASSIFIED) << puzzle << " path " << k << " unnamed, sets " << p.nsets << " class " << path_class(e, k);
    ++finds;
  }
}

TEST_F(Search, EveryFindIsProvenByTheAnalysisAndAgreesWithTheSolution) {
  // Growths are cut at 30 houses to keep the run short; the hard puzzles
  // grow from start sets only (their node growths mostly run into the limits).
  std::vector<std::string> puzzles = test::read_puzzles("17clue-2000.txt", 24);
  const size_t easy = puzzles.size();
  for (const std::string& p : test::read_puzzles("hard-500.txt", 8)) puzzles.push_back(p);
  int finds = 0;
  for (size_t i = 0; i < puzzles.size(); ++i) {
    const std::string& p = puzzles[i];
    for (const bool nodes : {false, true}) {
      if (nodes && i >= easy) continue;
      load(p);
      auto_solve_quiet(*e, 0);
      e->loop.exitflag = 0;
      e->cs.ck_values |= CK_ALLSETS | CK_ALLOWN | CK_LENGTH1;
      e->cs.e_slim1 = 30;
      if (nodes) e->cs.ck_values |= CK_NODES;
      run(3);
      check_finds(*e, p, finds);
    }
  }
  EXPECT_GT(finds, 100);
  RecordProperty("finds", finds);
}

TEST_F(Search, FindsLandInTheResultMapAndTheBestFindIsKept) {
  load(kPuzzle17);
  run(3);
  const SearchState& s = e->srch;
  ASSERT_GT(e->loop.g_pathcount, 0);
  EXPECT_EQ(e->grave.g_dead, m_count(s.DEAD));
  EXPECT_EQ(e->grave.g_live, m_count(s.ALIVE));
  m_foreach(s.DEAD, [&](int n) { EXPECT_TRUE(e->grave.grave[e->perm.r_index[n]] & GRAVE_NEVER); });
  EXPECT_GE(s.ELIM.pathno, 0);
  EXPECT_GT(s.ELIM.len, 0);
}

TEST_F(Search, RetraceTracesTheFindsOfTheLastScanOnTheSameGridOnly) {
  load(kPuzzle17);
  run(1);
  EXPECT_EQ(e->loop.g_pathcount, 0);  // a scan alone stores nothing
  ASSERT_GT(e->srch.nxlp, 0);
  e->loop.exitflag = 0;
  run(2);
  const int stored = e->loop.g_pathcount;
  EXPECT_GT(stored, 0);
  // Another grid: the old finds name other candidates and are not traced.
  e->cube.G99[e->perm.r_index[0]] = CUBE_FALSE;
  loadall(*e);
  e->loop.exitflag = 0;
  run(2);
  EXPECT_EQ(e->loop.g_pathcount, 0);
}

TEST_F(Search, GridSolverFillsTheHeatMapAndWaitsForSave) {
  load(kPuzzle17);
  run(7);
  const SearchState& s = e->srch;
  EXPECT_EQ(e->loop.p_mscan, 8);
  EXPECT_GT(s.gs_solved, 0);
  EXPECT_EQ(static_cast<int>(s.curve.size()), s.gs_solved);
  EXPECT_NE(e.host.log_text().find("GS solved="), std::string::npos);
  for (const CurvePoint& c : s.curve) {
    ASSERT_GE(c.key, 162);  // the cell sets of the range
    ASSERT_LE(c.key, 242);
    const int want = std::max(126 - c.steps, 3);
    m_foreach(e->perm.SET[c.key], [&](int n) { EXPECT_GE(s.heat[e->perm.r_index[n]], want); });
  }
  e->loop.exitflag = 0;
  run(9);  // "Save"
  EXPECT_EQ(e->loop.p_mscan, 1);
  for (int n = 0; n < NCAND; ++n) {
    const uint8_t h = e->cube.hbg[n];
    if (s.heat[n]) EXPECT_TRUE(h == 5 || h == 8 || h == 10) << n << " state " << int(h);
  }
}

TEST_F(Search, MarksRunNeedsItsSettings) {
  load(kPuzzle17);
  const int n = e->perm.r_index[0];
  e->cube.G99[n] |= CUBE_CMARK;
  run(5);  // without "Use Marks": every mark goes
  EXPECT_FALSE(e->cube.G99[n] & CUBE_CMARK);
  EXPECT_NE(e.host.log_text().find("Marks 2 Cleared\n"), std::string::npos);
  e->cs.s_mode = SM_MARKS;
  e->loop.exitflag = 0;
  run(5);  // a range of many sets
  EXPECT_NE(e.host.log_text().find("Marks:Use only 1 set\n"), std::string::npos);
  e->cs.ck_values = (e->cs.ck_values | CK_NODES) & ~CK_ALLOW1;
  e->loop.exitflag = 0;
  run(5);
  EXPECT_NE(e.host.log_text().find("Marks:Select 1 Node\n"), std::string::npos);
  // One start set: a mark is kept only where it shortens the growth.
  e->cs.ck_values &= ~CK_NODES;
  e->cs.g_seto = e->cs.g_setn = 162 + 9 * 2 + 2;  // N33
  e->loop.exitflag = 0;
  const int plain = solve_sets(*e, e->cs.g_seto, 0) == 0 ? e->srch.g_first : 999;
  e->loop.exitflag = 0;
  run(5);
  e->loop.exitflag = 0;
  const int marked = solve_sets(*e, e->cs.g_seto, 0) == 0 ? e->srch.g_first : 999;
  EXPECT_LE(marked, plain);
}

}  // namespace
}  // namespace kelvo
