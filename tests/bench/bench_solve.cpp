// The step solver and the rating over the shared puzzle files: puzzles per
// second for tr_rate_puzzle (17-clue puzzles, and the first hard puzzles),
// and "Find in Grid" plus a native solve on 17-clue puzzles; "Find in Grid"
// with "Tougher Puzzles" on hard puzzles, on one and two threads; whole
// solves of the "Moderate" sample and of hard puzzles. The rating
// figures also report the ribbon searches' nodes per puzzle, which change
// only when the searches do.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/engine.h"
#include "control/puzzle_load.h"
#include "io/defaults.h"
#include "solver/catalogue.h"
#include "solver/rating.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"

namespace {

using kelvo::Engine;

std::vector<std::string> puzzles(const char* name, size_t max) {
  std::ifstream in(std::string(KELVO_DATA_DIR) + "/" + name);
  std::vector<std::string> out;
  std::string line;
  while (out.size() < max && std::getline(in, line))
    if (line.size() >= 81) out.push_back(line.substr(0, 81));
  return out;
}

void rate_file(benchmark::State& state, const char* name, size_t max) {
  const auto list = puzzles(name, max);
  if (list.empty()) {
    state.SkipWithError("puzzle file not found");
    return;
  }
  auto e = std::make_unique<Engine>();
  e->loop.exitflag = 0;
  int64_t n = 0;
  const int64_t nodes0 = e->solv.tr->nodes;
  for (auto _ : state)
    for (const std::string& p : list) {
      benchmark::DoNotOptimize(kelvo::tr_rate_puzzle(*e, p.c_str(), nullptr));
      ++n;
    }
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
  state.counters["nodes/puzzle"] = static_cast<double>(e->solv.tr->nodes - nodes0) / static_cast<double>(n);
}

void BM_Rate17Clue(benchmark::State& state) { rate_file(state, "17clue-2000.txt", 400); }
void BM_RateHard(benchmark::State& state) { rate_file(state, "hard-500.txt", 5); }

// An engine with the defaults and the methods cross reference.
std::unique_ptr<Engine> solver_engine() {
  auto e = std::make_unique<Engine>();
  kelvo::init_defaults(*e);
  kelvo::load_cross_reference(*e);
  return e;
}

// Loads the puzzle and runs the master solve (TR_FIND or TR_SOLVE) on it.
int master(Engine& e, const std::string& puzzle, int kind) {
  std::string err;
  kelvo::load_grid(e, puzzle, err);
  e.loop.exitflag = 0;
  return kelvo::tr_master_solve(e, kind);
}

void BM_FindAndSolve17Clue(benchmark::State& state) {
  const auto list = puzzles("17clue-2000.txt", 100);
  auto e = solver_engine();
  int64_t n = 0;
  for (auto _ : state)
    for (const std::string& p : list) {
      master(*e, p, kelvo::TR_FIND);
      benchmark::DoNotOptimize(master(*e, p, kelvo::TR_SOLVE));
      ++n;
    }
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

// "Find in Grid" with "Tougher Puzzles" on the first hard puzzles, on 1 or 2
// threads: the tough phases' searches, their records and the search pool.
void BM_FindTougher(benchmark::State& state) {
  const auto list = puzzles("hard-500.txt", 6);
  auto e = solver_engine();
  e->solv.set.t_opts = kelvo::SO_AUTO | kelvo::SO_TOUGHER | kelvo::SO_MORE | kelvo::SO_BIGGER;
  e->solv.search_threads = static_cast<int>(state.range(0));
  int64_t n = 0;
  for (auto _ : state)
    for (const std::string& p : list) {
      benchmark::DoNotOptimize(master(*e, p, kelvo::TR_FIND));
      ++n;
    }
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

// Whole native solves on one thread, the solver window's "Solve Puzzle ..."
// in Auto mode: the "Moderate" sample of the default puzzle file, the first
// hard puzzles, and a hard puzzle with "Tougher Puzzles". The steps per
// solve (a count) change only when what the solver finds does.
void solve_list(benchmark::State& state, const std::vector<std::string>& list, uint16_t opts) {
  auto e = solver_engine();
  e->solv.set.t_opts = opts;
  e->solv.search_threads = 1;
  int64_t n = 0, steps = 0;
  for (auto _ : state)
    for (const std::string& p : list) {
      benchmark::DoNotOptimize(master(*e, p, kelvo::TR_SOLVE));
      steps += static_cast<int64_t>(kelvo::solve_summary(*e).size());
      ++n;
    }
  state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
  state.counters["steps/puzzle"] = static_cast<double>(steps) / static_cast<double>(n);
}

void BM_SolveModerate(benchmark::State& state) {
  solve_list(state, {"........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3"},
             kelvo::SO_AUTO);
}
void BM_SolveHard(benchmark::State& state) { solve_list(state, puzzles("hard-500.txt", 10), kelvo::SO_AUTO); }
void BM_SolveTougher(benchmark::State& state) {
  solve_list(state, {puzzles("hard-500.txt", 9).back()}, kelvo::SO_AUTO | kelvo::SO_TOUGHER);
}

BENCHMARK(BM_Rate17Clue)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RateHard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindAndSolve17Clue)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindTougher)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SolveModerate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveHard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveTougher)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
