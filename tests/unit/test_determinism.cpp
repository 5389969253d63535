// Results do not depend on the machine's load or the thread count: hard
// puzzles rated, solved and searched with threads spinning beside them give
// byte for byte what a quiet run on one thread gives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "control/engine.h"
#include "io/defaults.h"
#include "logic/edit_buffer.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/rating.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"
#include "support.h"

namespace kelvo::test {
namespace {

// Everything the rating, a solve and a find leave that a user sees.
std::string results(const std::vector<std::string>& hard, int threads) {
  std::string out;
  char buf[64];
  for (int i = 0; i < 3; ++i) {
    TestEngine te;
    const Rating r = tr_rate(*te, hard[i].c_str(), nullptr);
    std::snprintf(buf, sizeof buf, "rate %d %.3f %s\n", i, r.value, rate_reason(r.end));
    out += buf;
  }
  struct Run {
    int puzzle;
    uint16_t opts;
    int kind;
  };
  const Run runs[] = {{7, SO_AUTO, TR_SOLVE},
                      {3, SO_AUTO | SO_TOUGHER | SO_MORE | SO_BIGGER, TR_FIND},
                      {4, SO_AUTO | SO_TOUGHER | SO_MORE | SO_BIGGER, TR_FIND}};
  for (const Run& run : runs) {
    TestEngine te;
    Engine& e = *te;
    init_defaults(e);
    load_cross_reference(e);
    load_puzzle(e, hard[run.puzzle]);
    e.solv.set.t_opts = run.opts;
    e.solv.search_threads = threads;
    e.loop.exitflag = 0;
    const int r = tr_master_solve(e, run.kind);
    out += "run " + std::to_string(run.puzzle) + " result " + std::to_string(r) + "\n";
    if (run.kind == TR_SOLVE) {
      for (const StepSummary& s : solve_summary(e))
        out += std::to_string(s.size) + " " + s.cls + " | " + s.text.elims + " | " + s.text.logic + "\n";
    } else {
      for (int p : ranked_paths(e)) {
        const PathText t = path_text(e, p);
        out += std::string(path_class(e, p)) + " | " + t.elims + " | " + t.logic + "\n";
      }
    }
  }
  return out;
}

TEST(Determinism, SameResultsUnderLoadAndOnAnyThreadCount) {
  const auto hard = read_puzzles("hard-500.txt", 8);
  const std::string quiet = results(hard, 1);
  EXPECT_NE(quiet.find("run 7 result"), std::string::npos);

  // Busy threads, more of them than cores, spin beside the second run.
  std::atomic<bool> spin{true};
  std::vector<std::thread> busy;
  const unsigned n = 2 * std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < n; ++i)
    busy.emplace_back([&spin] {
      volatile uint64_t x = 0;
      while (spin.load(std::memory_order_relaxed)) x = x + 1;
    });
  const std::string loaded = results(hard, 2);
  spin = false;
  for (std::thread& t : busy) t.join();
  EXPECT_EQ(loaded, quiet);
}

}  // namespace
}  // namespace kelvo::test
