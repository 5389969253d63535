// The bench workloads: their signatures are counts of work done, so they pin
// the behaviour of the backtracker, the permutation analysis and the cover
// searches; a change of any of them shows here first.
#include <gtest/gtest.h>

#include "control/bench.h"
#include "support.h"

using namespace kelvo;
using kelvo::test::TestEngine;

TEST(Bench, OnePassGivesTheKnownSignatures) {
  TestEngine te;
  const BenchResult r = run_bench(*te, 0);
  const struct {
    const char* name;
    const char* unit;
    int64_t signature;
    int64_t items;
  } want[] = {
      {"backtrack", "puzzles", 13524, 55},  {"perm", "analyses", 437615, 5},
      {"cover", "commands", 3103001, 10},   {"cover_full", "commands", 3476594, 10},
      {"cover_groups", "searches", 23205, 44}, {"solve", "puzzles", 398983, 6},
  };
  ASSERT_EQ(r.workloads.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const BenchWorkload& w = r.workloads[i];
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(w.name, want[i].name);
    EXPECT_EQ(w.unit, want[i].unit);
    EXPECT_EQ(w.signature, want[i].signature);
    EXPECT_EQ(w.items, want[i].items);
    EXPECT_EQ(w.rounds, 1);
    EXPECT_GT(w.rate(), 0);
  }
  EXPECT_EQ(r.signature, 7452922);
  // The engine's own host is back, and saw none of the workloads' log lines.
  EXPECT_EQ(te->host, &te.host);
  EXPECT_TRUE(te.host.logs.empty());
}
