// The puzzle maker: its random generator, random complete grids, minimal
// puzzles, and the maker's acceptance and stop rules over a scripted rating.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/bits.h"
#include "solver/maker.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Exactly one solution, checked with a fresh search on the givens.
bool unique(Engine& e, const uint8_t* giv) {
  std::memcpy(e.bt.BTv, giv, 81);
  return backtrack2d(e) == 1;
}

std::string text_of(const uint8_t* giv) {
  std::string s(81, '.');
  for (int i = 0; i < 81; ++i)
    if (giv[i]) s[i] = static_cast<char>('0' + giv[i]);
  return s;
}

int clues(const uint8_t* giv) {
  int n = 0;
  for (int i = 0; i < 81; ++i) n += giv[i] != 0;
  return n;
}

// A complete grid is valid when every row, column and box holds 1..9 once.
bool valid_complete(const uint8_t* S) {
  for (int h = 0; h < 27; ++h) {
    int seen = 0;
    for (int k = 0; k < 9; ++k) {
      const int i = h < 9 ? 9 * h + k : h < 18 ? 9 * k + (h - 9) : Bon[h - 18] + Bpp[k];
      if (S[i] < 1 || S[i] > 9) return false;
      seen |= 1 << S[i];
    }
    if (seen != 0x3fe) return false;
  }
  return true;
}

TEST(MakerRandom, FirstNumbersOfKnownSeeds) {
  TestEngine t;
  iseed(*t, 1);
  const uint32_t n[] = {9, 9, 9, 81, 1000, 1000};
  const uint32_t want[] = {3, 6, 3, 23, 376, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(irand(*t, n[i]), want[i]) << "draw " << i;
  iseed(*t, 12345);
  const uint32_t raw[] = {1055101097u, 3397670065u, 2595066240u, 2515745531u, 1402454187u};
  for (uint32_t w : raw) EXPECT_EQ(irand(*t, 0xffffffffu), w % 0xffffffffu);
}

TEST(MakerRandom, RabaholaMakesValidCompleteGrids) {
  TestEngine t;
  Engine& e = *t;
  iseed(e, 99);
  int made = 0, stuck = 0;
  std::set<std::string> distinct;
  for (int attempt = 0; attempt < 400; ++attempt) {
    if (!run_rabahola(e)) {
      ++stuck;
      continue;
    }
    ++made;
    ASSERT_TRUE(valid_complete(e.cube.SUD)) << "attempt " << attempt;
    uint8_t giv[81];
    maker_givens(e, giv);
    ASSERT_EQ(0, std::memcmp(giv, e.cube.SUD, 81)) << "the cube holds the grid";
    distinct.insert(text_of(giv));
  }
  EXPECT_GE(made, 10) << "stuck " << stuck << " times";
  EXPECT_EQ(distinct.size(), static_cast<size_t>(made)) << "grids repeat";
}

TEST(MakerRandom, FillboxIsAPermutationOfTheBox) {
  TestEngine t;
  iseed(*t, 7);
  for (int box = 0; box < 9; ++box) {
    std::memset(t->cube.SUD, 0, 81);
    fillbox(*t, box);
    int seen = 0;
    for (int k = 0; k < 9; ++k) seen |= 1 << t->cube.SUD[Bon[box] + Bpp[k]];
    EXPECT_EQ(seen, 0x3fe) << "box " << box;
  }
}

TEST(MakerMinimal, NoClueOfTheResultCanGo) {
  TestEngine t;
  Engine& e = *t;
  iseed(e, 3);
  while (!run_rabahola(e)) {
  }
  const int removed = make_minimal(e);
  uint8_t giv[81];
  maker_givens(e, giv);
  EXPECT_EQ(removed, 81 - clues(giv));
  ASSERT_TRUE(unique(e, giv));
  for (int i = 0; i < 81; ++i) {
    if (!giv[i]) continue;
    const uint8_t v = giv[i];
    giv[i] = 0;
    EXPECT_FALSE(unique(e, giv)) << "clue " << i << " can go";
    giv[i] = v;
  }
}

// A scripted rating: the values in turn, then the last one forever.
std::vector<double> g_script;
size_t g_next = 0;
double scripted(Engine&) {
  const double r = g_script[std::min(g_next, g_script.size() - 1)];
  ++g_next;
  return r;
}

struct MakeCase {
  const char* name;
  int32_t playmode;
  std::vector<double> ratings;
  int64_t max_loops;
  int rated;  // ratings asked for before the maker stopped (-1: any)
  double result;
};

class MakerRun : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakerRun, AcceptsAndStopsByTheLevel) {
  const MakeCase& c = GetParam();
  TestEngine t;
  Engine& e = *t;
  g_script = c.ratings;
  g_next = 0;
  e.maker.rate = scripted;
  e.maker.batch = true;
  e.maker.max_loops = c.max_loops;
  iseed(e, 2024);
  const double r = maker_run(e, c.playmode);
  if (c.rated >= 0) EXPECT_EQ(e.maker.rated, c.rated);
  EXPECT_DOUBLE_EQ(r, c.result);
  uint8_t giv[81];
  maker_givens(e, giv);
  EXPECT_TRUE(unique(e, giv));
  EXPECT_LE(clues(giv), (c.playmode & PLAY_SYMMETRIC) ? 27 : 23);
  EXPECT_EQ(e.loop.exitflag.load(), 1) << "the operation is over";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MakerRun,
    ::testing::Values(
        // Level 0 stops at the first grid rated 0.
        MakeCase{"level0_first_zero", 0, {0}, 0, 1, 0},
        MakeCase{"level0_skips_harder", 0, {2, 1, 0}, 0, 3, 0},
        // Below level 5 an overshoot is never kept; the level reached stops.
        MakeCase{"level3_climbs", 3, {1, 5, 2, 3}, 0, 4, 3},
        // From level 5 on an overshoot is kept and stops.
        MakeCase{"level5_overshoot", 5, {2, 7}, 0, 2, 7},
        // Harder and harder runs until the loop limit with the hardest kept.
        MakeCase{"harder_limit", PLAY_HARDER, {1, 4, 2}, 150, -1, 4},
        MakeCase{"symmetric_level0", PLAY_SYMMETRIC, {0}, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An unrated puzzle (-1) has no level: it never stops a level-0 run and is
// never kept as the best, even before anything was rated.
TEST(MakerRun, UnratedPuzzlesAreNeverKept) {
  TestEngine t;
  Engine& e = *t;
  g_script = {-1, -1, 0};
  g_next = 0;
  e.maker.rate = scripted;
  e.maker.batch = true;
  iseed(e, 2024);
  EXPECT_DOUBLE_EQ(maker_run(e, 0), 0);
  EXPECT_EQ(e.maker.rated, 3);
  EXPECT_EQ(e.maker.g_gamegrid, 1) << "only the rated puzzle is an improvement";
}

TEST(MakerRun, SymmetricAtEveryStep) {
  TestEngine t;
  Engine& e = *t;
  static int steps, broken;
  steps = broken = 0;
  e.maker.watch = [](Engine&, const uint8_t* giv) {
    ++steps;
    for (int k = 0; k < 81; ++k)
      if ((giv[k] != 0) != (giv[80 - k] != 0)) {
        ++broken;
        return;
      }
  };
  g_script = {1};
  g_next = 0;
  e.maker.rate = scripted;
  e.maker.batch = true;
  e.maker.max_loops = 400;
  iseed(e, 11);
  maker_run(e, PLAY_SYMMETRIC | PLAY_HARDER);
  EXPECT_GT(steps, 50);
  EXPECT_EQ(broken, 0);
  uint8_t giv[81];
  maker_givens(e, giv);
  for (int k = 0; k < 81; ++k) EXPECT_EQ(giv[k] != 0, giv[80 - k] != 0) << "cell " << k;
  EXPECT_TRUE(unique(e, giv));
}

TEST(MakerRun, MinimalPuzzlesLoseUniquenessWithoutAnyClue) {
  TestEngine t;
  Engine& e = *t;
  g_script = {0};
  g_next = 0;
  e.maker.rate = scripted;
  e.maker.batch = true;
  iseed(e, 5);
  maker_run(e, PLAY_MINIMAL);
  uint8_t giv[81];
  maker_givens(e, giv);
  ASSERT_TRUE(unique(e, giv));
  for (int i = 0; i < 81; ++i) {
    if (!giv[i]) continue;
    const uint8_t v = giv[i];
    giv[i] = 0;
    EXPECT_FALSE(unique(e, giv)) << "clue " << i << " can go";
    giv[i] = v;
  }
}

// A stop at any moment leaves a puzzle with one solution in the cube and SOL.
TEST(MakerRun, AStopLeavesTheBestPuzzleUnique) {
  for (int64_t after : {1, 2, 50, 700, 5000}) {
    TestEngine t;
    Engine& e = *t;
    g_script = {1};
    g_next = 0;
    e.maker.rate = scripted;
    e.maker.batch = true;
    e.stop.stop_after = after;
    iseed(e, 17);
    maker_run(e, PLAY_HARDER);
    uint8_t giv[81];
    maker_givens(e, giv);
    EXPECT_TRUE(unique(e, giv)) << "stop after " << after;
    EXPECT_EQ(e.cube.have_solution, 1) << "stop after " << after;
    for (int i = 0; i < 81; ++i)
      if (giv[i]) EXPECT_EQ(giv[i], e.cube.SOL[i]) << "stop after " << after;
  }
}

TEST(MakerRun, TheSeedFixesThePuzzle) {
  auto make = [](uint64_t seed) {
    TestEngine t;
    g_script = {0};
    g_next = 0;
    t->maker.rate = scripted;
    t->maker.batch = true;
    iseed(*t, seed);
    maker_run(*t, 0);
    uint8_t giv[81];
    maker_givens(*t, giv);
    return text_of(giv);
  };
  EXPECT_EQ(make(42), make(42));
  EXPECT_NE(make(42), make(43));
}

// "Loop Puzzle Maker and Solver" makes and solves puzzles until stopped and
// leaves the last puzzle, unique, as the game.
TEST(MakerLoop, MakesAndSolvesUntilStopped) {
  TestEngine t;
  Engine& e = *t;
  e.defs.g_playmode = 1;
  // A fixed seed: with the clock's, the first puzzle may take more polls than the stop allows.
  e.maker.start_seed = 7;
  e.stop.stop_after = 20000;
  e.files.case_number = 1;
  testing::internal::CaptureStdout();
  maker_solver_loop(e);
  testing::internal::GetCapturedStdout();
  int rounds = 0, solved = 0;
  for (const auto& line : t.host.logs)
    if (line.first.rfind("Loop ", 0) == 0) {
      ++rounds;
      solved += line.first.find("solve solved") != std::string::npos;
    }
  EXPECT_GE(rounds, 1);
  EXPECT_GE(solved, rounds - 1) << "only the round the stop met may end unsolved";
  uint8_t giv[81];
  maker_givens(e, giv);
  EXPECT_TRUE(unique(e, giv));
  EXPECT_EQ(e.loop.exitflag.load(), 1);
  EXPECT_FALSE(e.maker.running);
  EXPECT_EQ(e.files.case_number, -1) << "the made puzzle is a new one";
}

// A made puzzle is new: it replaces the loaded case only in the buffer, so a
// later resave can't write it over that case.
TEST(MakerRun, AMadePuzzleIsNotTheLoadedCase) {
  TestEngine t;
  Engine& e = *t;
  g_script = {0};
  g_next = 0;
  e.maker.rate = scripted;
  e.maker.start_seed = 5;
  e.files.case_number = e.files.csel_number = 1;
  testing::internal::CaptureStdout();
  make_new_game(e);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(e.files.case_number, -1);
  uint8_t giv[81];
  maker_givens(e, giv);
  EXPECT_TRUE(unique(e, giv));
}

}  // namespace
}  // namespace kelvo
