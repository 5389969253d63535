// Uniqueness checks (solution counting up to 2) over the shared puzzle files.
// Reports puzzles per second, the backtracker's calls per puzzle (fixed by
// the search, so a change there is a change of behaviour) and calls per
// second.
//
// The Repeated variants check each puzzle 20 times in a row before the next:
// the same work, but the processor's branch predictor has learnt the
// puzzle's decisions, so the gap between the two figures is what the
// search's data-dependent branches cost.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/bits.h"
#include "control/engine.h"

namespace {

using kelvo::Engine;

std::vector<std::vector<uint8_t>> load_cubes(const char* name) {
  std::ifstream in(std::string(KELVO_DATA_DIR) + "/" + name);
  std::vector<std::vector<uint8_t>> cubes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 81) continue;
    std::vector<uint8_t> g(kelvo::NCAND);
    for (int i = 0; i < 81; i++) {
      int v = line[i] >= '1' && line[i] <= '9' ? line[i] - '0' : 0;
      for (int d = 0; d < 9; d++)
        g[9 * i + d] = v ? (d + 1 == v ? kelvo::CUBE_TRUE : 0) : kelvo::CUBE_LIVE;
    }
    cubes.push_back(std::move(g));
  }
  return cubes;
}

void run_file(benchmark::State& state, const char* name, int repeats = 1) {
  auto cubes = load_cubes(name);
  if (cubes.empty()) {
    state.SkipWithError("puzzle file not found");
    return;
  }
  auto e = std::make_unique<Engine>();
  int64_t puzzles = 0, loops = 0, unique = 0;
  for (auto _ : state) {
    for (const auto& g : cubes) {
      for (int k = 0; k < repeats; k++) {
        std::copy(g.begin(), g.end(), e->cube.G99);
        int n = kelvo::backtrack(*e, 2);
        benchmark::DoNotOptimize(n);
        unique += n == 1;
        loops += e->bt.bt_loop;
        puzzles++;
      }
    }
  }
  state.SetItemsProcessed(puzzles);
  state.counters["bt_loop/puzzle"] = static_cast<double>(loops) / puzzles;
  state.counters["unique"] = static_cast<double>(unique) / puzzles;
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(loops), benchmark::Counter::kIsRate);
}

void BM_Unique17Clue(benchmark::State& state) { run_file(state, "17clue-2000.txt"); }
void BM_UniqueHard(benchmark::State& state) { run_file(state, "hard-500.txt"); }

void BM_Unique17ClueRepeated(benchmark::State& state) { run_file(state, "17clue-2000.txt", 20); }
void BM_UniqueHardRepeated(benchmark::State& state) { run_file(state, "hard-500.txt", 20); }

BENCHMARK(BM_Unique17Clue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unique17ClueRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueHardRepeated)->Unit(benchmark::kMillisecond);

}  // namespace
