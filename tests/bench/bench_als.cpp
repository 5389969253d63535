// Cost of the ALS table rebuild (find_all_als, part of every loadall) and of
// certifying a generalized AUR pattern. The entry count is reported as a
// counter: it changes only when the table's rules change.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "control/engine.h"
#include "model/singles.h"
#include "io/puzzle_text.h"
#include "logic/als.h"
#include "logic/aur.h"

namespace {

using kelvo::Engine;

// Hard puzzles with their givens' peers cleared: 250 and 226 candidates.
constexpr const char* kPuzzles[] = {
    "........6.5..9..8...2..47...9...1...3...5.8.....9...3...74......8..1..5.6.......2",
    "6...1......25......7...8.....52...4.1...6.....3...79........76......43.838......9",
};

void BM_find_all_als(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  kelvo::read_puzzle_text(kPuzzles[state.range(0)], e->cube.G99);
  kelvo::loadall(*e);
  kelvo::clear_candidates(*e, 0);
  kelvo::loadall(*e);
  int n = 0;
  for (auto _ : state) n = kelvo::find_all_als(*e);
  state.counters["entries"] = n;
}
BENCHMARK(BM_find_all_als)->Arg(0)->Arg(1);

// A 2 x 3 Latin rectangle of bivalue cells marked as AUR corners (12 candidates).
void BM_certify_pattern(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  std::memset(e->cube.G99, kelvo::CUBE_FALSE, sizeof e->cube.G99);
  const int cells[6] = {0, 3, 6, 9, 12, 15};
  const char* digits[6] = {"12", "23", "13", "12", "23", "13"};
  int list[12], n = 0;
  for (int i = 0; i < 6; ++i)
    for (const char* d = digits[i]; *d; ++d) {
      const int c = 9 * cells[i] + (*d - '1');
      e->cube.G99[c] = kelvo::CUBE_LIVE;
      list[n++] = c;
    }
  e->cube.have_solution = 1;  // known unique: no log line per run
  kelvo::loadall(*e);
  for (auto _ : state) {
    kelvo::make_aurs(*e, list, n);
    benchmark::DoNotOptimize(e->aur.aur_type);
  }
  state.counters["aur_type"] = e->aur.aur_type;
}
BENCHMARK(BM_certify_pattern);

}  // namespace
