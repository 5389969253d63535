// The rating of single hard puzzles (hard-500.txt, by line): one that has no
// step up to 30 truths at its first step (line 3), two whose hardest steps
// take most of the search (lines 10 and 49) and a quicker one (line 74). Each
// reports its rating and the stepped search's nodes, which change only when
// the search does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "control/engine.h"
#include "solver/rating.h"
#include "solver/train.h"

namespace {

std::string puzzle_line(const char* name, int line) {
  std::ifstream in(std::string(KELVO_DATA_DIR) + "/" + name);
  std::string text;
  for (int k = 0; k < line && std::getline(in, text); ++k) {
  }
  return text.size() >= 81 ? text.substr(0, 81) : std::string();
}

void BM_RateHardPuzzle(benchmark::State& state) {
  const std::string p = puzzle_line("hard-500.txt", static_cast<int>(state.range(0)));
  if (p.empty()) {
    state.SkipWithError("puzzle not found");
    return;
  }
  auto e = std::make_unique<kelvo::Engine>();
  e->loop.exitflag = 0;
  double rating = 0;
  int64_t runs = 0;
  const int64_t nodes0 = e->solv.tr->nodes;
  for (auto _ : state) {
    rating = kelvo::tr_rate_puzzle(*e, p.c_str(), nullptr);
    ++runs;
  }
  state.counters["rating"] = rating;
  state.counters["nodes"] = static_cast<double>(e->solv.tr->nodes - nodes0) / static_cast<double>(runs);
}

BENCHMARK(BM_RateHardPuzzle)->Arg(3)->Arg(10)->Arg(49)->Arg(74)->Unit(benchmark::kMillisecond);

}  // namespace
