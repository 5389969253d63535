// Classification of an analysed path: the cost mm_classify adds to every path
// a search stores, on a two-truth fish, a pointing pair and a 20-truth
// row-cell block (the analysis runs once, outside the timing).
#include <benchmark/benchmark.h>

#include <memory>

#include "control/engine.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/singles.h"
#include "solver/catalogue.h"
#include "solver/classify.h"

namespace {

using kelvo::Engine;

constexpr char kPuzzle[] =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

constexpr const char* kSets[] = {
    "{3R46 3c59}",
    "{3B5 3c5}",
    "{3R46 3c59 3r1}",
    "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 3N1 3N2 3N4 3N5 3N6 3N9 1r1 2r1 "
    "3r1 4r1 6r1 7r1 8r1 9r1 1r2 2r2 5r2 6r2 7r2 9r2 3r3 4r3 5r3 6r3 7r3 9r3}",
};

void BM_Classify(benchmark::State& state) {
  kelvo::RecordingHost host;
  auto e = std::make_unique<Engine>();
  e->host = &host;
  if (!kelvo::read_puzzle_text(kPuzzle, e->cube.G99).empty()) {
    state.SkipWithError("puzzle");
    return;
  }
  kelvo::fix_ones_3d(*e);
  kelvo::loadall(*e);
  kelvo::load_cross_reference(*e);
  kelvo::gr_startup(*e);
  if (!kelvo::ascii_sets_text(*e, kSets[state.range(0)])) {
    state.SkipWithError("sets");
    return;
  }
  kelvo::perm_display_path(*e);
  const int n = e->cs.g_pathno;
  for (auto _ : state) benchmark::DoNotOptimize(kelvo::mm_classify(*e, n, 99, kelvo::MC_SOLVER));
  state.SetLabel(e->solv.cls.classic);
}
BENCHMARK(BM_Classify)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
