// The puzzle maker, one thread: puzzles made per minute at levels 1, 3 and 5,
// normal and symmetric, each puzzle from its own seed (1, 2, 3, ... in every
// run, so the work is fixed). "per_min" is puzzles per minute of CPU time
// (shown with the library's rate suffix). Besides the rate it reports the maker's loops,
// the ratings asked for per puzzle and the share of puzzles that reached
// their level within the loop limit (3000 loops, as kelvo-cli make).
#include <benchmark/benchmark.h>

#include <memory>

#include "control/engine.h"
#include "solver/maker.h"

namespace {

using kelvo::Engine;

void BM_Make(benchmark::State& state) {
  const int32_t playmode = static_cast<int32_t>(state.range(0) | state.range(1));
  const int level = static_cast<int>(state.range(0));
  auto e = std::make_unique<Engine>();
  kelvo::RecordingHost host;
  e->host = &host;
  int64_t puzzles = 0, loops = 0, rated = 0, reached = 0;
  uint64_t seed = 0;
  for (auto _ : state) {
    kelvo::MakerState& m = e->maker;
    m.batch = true;
    m.stats = nullptr;
    m.show = nullptr;
    m.max_loops = 3000;
    kelvo::iseed(*e, ++seed);
    const double r = kelvo::maker_run(*e, playmode);
    benchmark::DoNotOptimize(r);
    ++puzzles;
    loops += m.g_gameloop;
    rated += m.rated;
    reached += r >= level;
  }
  state.counters["per_min"] =
      benchmark::Counter(static_cast<double>(puzzles) * 60, benchmark::Counter::kIsRate);
  state.counters["loops/puzzle"] = static_cast<double>(loops) / static_cast<double>(puzzles);
  state.counters["ratings/puzzle"] = static_cast<double>(rated) / static_cast<double>(puzzles);
  state.counters["reached"] = static_cast<double>(reached) / static_cast<double>(puzzles);
}

BENCHMARK(BM_Make)
    ->ArgNames({"level", "sym"})
    ->ArgsProduct({{1, 3, 5}, {0, kelvo::PLAY_SYMMETRIC}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

}  // namespace
