// The full search's records and worker threads: "Find in Grid" and Solve
// store the same paths, in the same order, with the same texts and scores,
// whether every size is searched target by target on the engine thread,
// from the per-target records, or on several threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/engine.h"
#include "io/defaults.h"
#include "logic/edit_buffer.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"
#include "support.h"

namespace kelvo::test {
namespace {

struct Config {
  int threads;
  bool records;
};

void setup(Engine& e, const std::string& puzzle, int mode, uint16_t opts, const Config& c) {
  init_defaults(e);
  load_cross_reference(e);
  load_puzzle(e, puzzle);
  e.solv.set.nrctz_flag = mode;
  e.solv.set.t_opts = opts;
  e.solv.search_threads = c.threads;
  e.solv.search_records = c.records;
  e.loop.exitflag = 0;
}

// Everything a find or a solve leaves that a user sees.
std::string run(const std::string& puzzle, int mode, uint16_t opts, bool solve, const Config& c) {
  TestEngine te;
  Engine& e = *te;
  setup(e, puzzle, mode, opts, c);
  std::string out;
  if (solve) {
    out += "result " + std::to_string(tr_master_solve(e, TR_SOLVE)) + "\n";
    for (const StepSummary& s : solve_summary(e))
      out += std::to_string(s.size) + " " + std::to_string(s.id) + " " + s.cls + " | " + s.text.elims +
             " | " + s.text.assigns + " | " + s.text.logic + "\n";
    for (const SolverStep& s : solver_steps(e)) out += std::string(s.text) + " " + s.kill + "\n";
  } else {
    out += "paths " + std::to_string(tr_master_solve(e, TR_FIND)) + "\n";
    for (int p = 0; p < e.loop.g_pathcount; ++p) {
      const PathText t = path_text(e, p);
      out += std::to_string(e.ebuf.sudpath[p].score) + " " + std::to_string(e.ebuf.sudpath[p].t_rule) + " " +
             path_class(e, p) + " | " + t.elims + " | " + t.assigns + " | " + t.logic + "\n";
    }
    for (int p : ranked_paths(e)) out += std::to_string(p) + " ";
  }
  return out;
}

TEST(SearchRecords, SameResultsForEveryThreadCountAndWithRecords) {
  const auto easy = read_puzzles("17clue-2000.txt", 40);
  const auto hard = read_puzzles("hard-500.txt", 60);
  struct Case {
    const char* what;
    std::string puzzle;
    int mode;
    uint16_t opts;
    bool solve;
  };
  const Case cases[] = {
      {"easy solve", easy[3], NRC_NATIVE, SO_AUTO, true},
      {"easy find, more and bigger", easy[17], NRC_NATIVE, SO_AUTO | SO_MORE | SO_BIGGER, false},
      {"hard solve", hard[0], NRC_NATIVE, SO_AUTO, true},
      {"hard find, more", hard[28], NRC_NATIVE, SO_AUTO | SO_MORE, false},
      {"hard find, tougher", hard[0], NRC_NATIVE, SO_AUTO | SO_TOUGHER, false},
      {"hard find, tougher and more", hard[3], NRC_NATIVE, SO_AUTO | SO_TOUGHER | SO_MORE, false},
      {"permutation mode find", hard[54], NRC_PERM, SO_AUTO, false},
  };
  const Config reference{1, false};
  const Config others[] = {{1, true}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    const std::string want = run(c.puzzle, c.mode, c.opts, c.solve, reference);
    EXPECT_GT(want.size(), 20u) << c.what;
    for (const Config& o : others)
      EXPECT_EQ(run(c.puzzle, c.mode, c.opts, c.solve, o), want)
          << c.what << ", " << o.threads << " threads, records " << o.records;
  }
}

TEST(SearchRecords, ToughSolveIsTheSameOnTwoThreads) {
  // A tough puzzle solved step by step with the tough phases: many sizes per
  // step come from the records, refused finds are searched again.
  const std::string p = read_puzzles("hard-500.txt", 9)[8];
  const std::string want = run(p, NRC_NATIVE, SO_AUTO | SO_TOUGHER, true, {1, false});
  EXPECT_NE(want.find("result " + std::to_string(TR_SOLVED)), std::string::npos);
  EXPECT_EQ(run(p, NRC_NATIVE, SO_AUTO | SO_TOUGHER, true, {2, true}), want);
}

}  // namespace
}  // namespace kelvo::test
