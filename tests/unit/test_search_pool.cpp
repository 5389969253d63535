// The solver's worker threads: the pool runs a piece of work once on every
// worker and outlives nothing; a threaded find agrees with one thread; a
// stop request ends a long solve at once, with and without workers. (Also
// run under ThreadSanitizer.)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "control/engine.h"
#include "io/defaults.h"
#include "logic/edit_buffer.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/search_pool.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "support.h"

namespace kelvo::test {
namespace {

TEST(SearchPool, EveryWorkerRunsEachPieceOnce) {
  SearchPool pool(3);
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> calls{0}, slots{0};
    pool.begin([&](int slot) {
      calls.fetch_add(1);
      slots.fetch_or(1 << slot);
    });
    pool.end();
    EXPECT_EQ(calls.load(), 3);
    EXPECT_EQ(slots.load(), 7);
  }
}

void setup(Engine& e, const std::string& puzzle, uint16_t opts, int threads) {
  init_defaults(e);
  load_cross_reference(e);
  load_puzzle(e, puzzle);
  e.solv.set.nrctz_flag = NRC_NATIVE;
  e.solv.set.t_opts = opts;
  e.solv.search_threads = threads;
  e.loop.exitflag = 0;
}

std::string find_paths(const std::string& puzzle, int threads) {
  TestEngine te;
  setup(*te, puzzle, SO_AUTO | SO_MORE, threads);
  std::string out = std::to_string(tr_master_solve(*te, TR_FIND)) + "\n";
  for (int p = 0; p < te->loop.g_pathcount; ++p) out += path_text(*te, p).logic + " " + path_class(*te, p) + "\n";
  return out;
}

TEST(SearchPool, ThreadedFindAgreesWithOneThread) {
  for (const std::string& p : read_puzzles("17clue-2000.txt", 3)) EXPECT_EQ(find_paths(p, 3), find_paths(p, 1));
}

TEST(SearchPool, StopReachesALongSolveQuickly) {
  // On the engine thread alone and with workers: the request ends the solve
  // at the next poll of whichever thread searches, recording "Exit...".
  for (int threads : {1, 3}) {
    TestEngine te;
    setup(*te, read_puzzles("hard-500.txt", 1)[0], SO_AUTO | SO_TOUGHER, threads);
    std::atomic<int> result{99};
    std::thread run([&] { result = tr_master_solve(*te, TR_SOLVE); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto asked = std::chrono::steady_clock::now();
    te->loop.exitflag = 1;
    run.join();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    std::printf("stop reached the solve on %d threads after %.2f ms\n", threads, ms);
    EXPECT_EQ(result.load(), TR_STOPPED) << threads;
    EXPECT_EQ(std::string(solver_steps(*te).back().text), "Exit...") << threads;
    EXPECT_LT(ms, 1000.0) << threads;  // generous: every search node polls
  }
}

}  // namespace
}  // namespace kelvo::test
