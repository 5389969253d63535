// The full ribbon search's work budget: a search grown past the size asked
// (a record) must know, for every size, where that size's own search ends,
// so that its finds of each size are exactly those the size's own search
// makes, wherever the budget cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/engine.h"
#include "solver/ribbon_perm.h"
#include "solver/train.h"
#include "support.h"

namespace kelvo::test {
namespace {

// Keeps the truths of every find, per size.
class Collect : public PermSink {
 public:
  std::vector<std::vector<std::vector<int>>> finds = std::vector<std::vector<std::vector<int>>>(TR_MAXQ + 1);
  bool stop() override { return false; }
  bool find(const PermScratch& S, int, int a, uint32_t, int&) override {
    finds[a].emplace_back(S.qsets, S.qsets + a);
    return false;
  }
};

// The search grid of a puzzle with the parameters of a tough phase.
void setup(Engine& e, const std::string& puzzle, int p_limit, int usegold) {
  TrainState& T = *e.solv.tr;
  start_train(e);
  ASSERT_TRUE(tr_load_puzzle(e, puzzle.c_str()));
  tr_singles(e);
  load_train(e, 3);
  for (int i = 0; i < T.q_inode; ++i) m_set(T.TARGETS, i);
  TrParams& P = T.P;
  P.t_prob = 62;
  P.t_bars = 0;
  P.AVERAGE = 1;
  P.ADAPTER = 1;
  P.USEGOLD = usegold;
  P.MAX_CAN = 3;
  P.RLL_CAN = 3;
  P.p_minim = 3;
  P.p_limit = p_limit;
  tr_compile(e);
}

TEST(RibbonBudget, EverySizeOfAGrownSearchEndsWhereItsOwnSearchEnds) {
  const auto hard = read_puzzles("hard-500.txt", 3);
  int cut_inside = 0;  // sizes a record saw its own budget end, past its first
  for (const std::string& puzzle : hard) {
    for (const int64_t budget : {4000, 30000, 200000}) {
      TestEngine te;
      Engine& e = *te;
      setup(e, puzzle, 100, 1);
      TrainState& T = *e.solv.tr;
      T.perm_budget = budget;
      for (int t = 0; t < T.q_inode; t += 7) {
        const int from = 6, to = 12;
        PermScratch grown;
        Collect all;
        int limit = 1 << 30;
        ribbon_perm_search(T, grown, t, to, limit, all, from);
        ASSERT_FALSE(grown.cut);
        for (int a = from; a <= grown.depth || (a <= to && grown.spent(a)); ++a) {
          if (a > from && grown.spent(a)) ++cut_inside;
          PermScratch own;
          Collect one;
          int lim = 1 << 30;
          ribbon_perm_search(T, own, t, a, lim, one);
          EXPECT_EQ(all.finds[a], one.finds[a]) << "target " << t << " size " << a << " budget " << budget;
          EXPECT_EQ(grown.spent(a), own.spent(a)) << "target " << t << " size " << a << " budget " << budget;
        }
      }
    }
  }
  // The budgets chosen do cut records between their sizes.
  EXPECT_GT(cut_inside, 10);
}

}  // namespace
}  // namespace kelvo::test
