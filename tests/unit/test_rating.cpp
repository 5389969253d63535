// The rating: its values and reasons over a table of puzzles, the pinned
// ratings of some hard puzzles, and the stepped search's fast propagation
// against the straightforward one it replaced (step_reference.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/engine.h"
#include "solver/rating.h"
#include "solver/train.h"
#include "step_reference.h"
#include "support.h"

namespace kelvo::test {
namespace {

// Puzzle line n (from 1) of a data file.
std::string puzzle_line(const std::string& file, size_t n) {
  const auto list = read_puzzles(file, n);
  return list.size() == n ? list[n - 1] : std::string();
}

struct RateCase {
  const char* name;
  std::string puzzle;
  RateEnd end;
  double value;  // when rated
};

TEST(Rating, ValuesAndReasons) {
  const std::string golden_nugget = puzzle_line("hard-500.txt", 3);
  std::string multi = ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3...";
  multi[7] = multi[8] = '.';
  std::string clash(81, '.');
  clash[0] = clash[1] = '5';
  const RateCase cases[] = {
      {"singles only", ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
       RateEnd::rated, 0},
      {"one-truth steps", puzzle_line("17clue-2000.txt", 7), RateEnd::rated, 1},
      {"three-truth step", puzzle_line("17clue-2000.txt", 9), RateEnd::rated, 3},
      {"no step up to 30 truths", golden_nugget, RateEnd::rated, RATE_NO_STEP},
      {"two solutions", multi, RateEnd::no_unique_solution, 0},
      {"no givens", std::string(81, '.'), RateEnd::no_unique_solution, 0},
      {"givens that clash", clash, RateEnd::no_unique_solution, 0},
  };
  TestEngine te;
  te->loop.exitflag = 0;
  for (const RateCase& c : cases) {
    ASSERT_EQ(c.puzzle.size(), 81u) << c.name;
    const Rating r = tr_rate(*te, c.puzzle.c_str(), nullptr);
    EXPECT_EQ(r.end, c.end) << c.name;
    if (c.end == RateEnd::rated) {
      EXPECT_EQ(r.value, c.value) << c.name;
      EXPECT_EQ(tr_rate_puzzle(*te, c.puzzle.c_str(), nullptr), c.value) << c.name;
    } else {
      EXPECT_EQ(tr_rate_puzzle(*te, c.puzzle.c_str(), nullptr), -1) << c.name << ": never a number";
      EXPECT_STRNE(rate_reason(r.end), "") << c.name;
    }
  }
}

TEST(Rating, AStopIsNoRating) {
  TestEngine te;
  te->loop.exitflag = 0;
  te->stop.stop_after = 3;
  const std::string p = puzzle_line("hard-500.txt", 74);
  EXPECT_EQ(tr_rate(*te, p.c_str(), nullptr).end, RateEnd::stopped);
}

// Hard puzzles whose hardest step is found below 31 truths, with their
// ratings as the stepped search gives them.
TEST(Rating, HardPuzzlesKeepTheirRatings) {
  const std::pair<int, double> pinned[] = {{74, 8}, {94, 10}, {19, 15}, {16, 16}};
  TestEngine te;
  te->loop.exitflag = 0;
  for (auto [line, value] : pinned) {
    const std::string p = puzzle_line("hard-500.txt", line);
    EXPECT_EQ(tr_rate_puzzle(*te, p.c_str(), nullptr), value) << "hard-500 line " << line;
  }
}

// Walks the rating's steps over a puzzle and checks at every step that the
// fast propagation finds the same smallest size, the same first target and
// counts the same nodes as the reference; for the first step also each
// target's size in the ranked order.
void check_against_reference(Engine& e, const std::string& puzzle, const std::string& what) {
  ASSERT_TRUE(tr_rate(e, puzzle.c_str(), nullptr).rated()) << what;  // the solution into T.sol
  TrainState& T = train(e);
  T.P = TrParams{};
  T.P.t_flag = 2;
  T.P.t_prob = 60;
  T.rate_only = true;
  ASSERT_TRUE(tr_load_puzzle(e, puzzle.c_str()));
  if (tr_singles(e) >= 81) return;
  for (int step = 0; step < TR_MAXSTEP; ++step) {
    load_train(e, 0);
    int ref_cand = -1, cand = -1;
    const int64_t n0 = T.nodes;
    const int ref = step_ref::ref_step_min(e, ref_cand);
    const int64_t n1 = T.nodes;
    const int got = tr_step_min(e, cand);
    ASSERT_EQ(got, ref) << what << " step " << step;
    ASSERT_EQ(cand, ref_cand) << what << " step " << step;
    ASSERT_EQ(T.nodes - n1, n1 - n0) << what << " step " << step;
    if (step == 0)
      for (int t = 0; t < T.q_inode; ++t) {
        if (!m_test(T.TARGETS, t)) continue;
        const int s = step_ref::ref_propagate(e, t, true, TR_MAXQ, nullptr);
        if (s > TR_MAXQ) continue;
        T.rate_found = 0;
        EXPECT_EQ(fast_ribbon_rank(e, t, s, 1), 1) << what << " ranked target " << t;
      }
    if (!got) return;
    tr_clear_can(e, T.r_id[cand]);
    if (tr_singles(e) >= 81) return;
  }
}

TEST(Rating, FastPropagationMatchesTheReference) {
  TestEngine te;
  te->loop.exitflag = 0;
  const auto easy = read_puzzles("17clue-2000.txt", 40);
  for (size_t i = 0; i < easy.size(); ++i)
    check_against_reference(*te, easy[i], "17clue line " + std::to_string(i + 1));
  for (int line : {3, 74, 94})
    check_against_reference(*te, puzzle_line("hard-500.txt", line), "hard-500 line " + std::to_string(line));
}

}  // namespace
}  // namespace kelvo::test
