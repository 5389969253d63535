// Cost of the rebuild loadall, which runs at every engine pass.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "control/engine.h"

namespace {

using kelvo::Engine;

// A hard puzzle with its givens removed from their peers, as a pencil-mark grid.
constexpr char kPuzzle[] =
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1";

void load_pencil_grid(Engine& e) {
  for (int k = 0; k < 81; ++k)
    e.cube.SUD[k] = kPuzzle[k] >= '1' && kPuzzle[k] <= '9' ? kPuzzle[k] - '0' : 0;
  kelvo::move_sud_to_cube(e);
  for (int k = 0; k < 81; ++k) {
    const int v = e.cube.SUD[k];
    if (!v) continue;
    for (int j = 0; j < 81; ++j) {
      const bool peer = j / 9 == k / 9 || j % 9 == k % 9 || kelvo::Bn[j] == kelvo::Bn[k];
      if (peer && j != k) e.cube.G99[9 * j + v - 1] = kelvo::CUBE_FALSE;
    }
  }
}

void BM_loadall_empty(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  std::memset(e->cube.G99, kelvo::CUBE_LIVE, sizeof e->cube.G99);
  for (auto _ : state) {
    kelvo::loadall(*e);
    benchmark::DoNotOptimize(e->cube.PROB[0].nlink);
  }
}
BENCHMARK(BM_loadall_empty);

void BM_loadall_puzzle(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  load_pencil_grid(*e);
  for (auto _ : state) {
    kelvo::loadall(*e);
    benchmark::DoNotOptimize(e->cube.PROB[0].nlink);
  }
}
BENCHMARK(BM_loadall_puzzle);

}  // namespace
