// Classification of an analysed path: the cost mm_classify adds to every path
// a search stores, on small fish, pointing, a 20-truth block that proves
// nothing, two 8-truth paths with eliminations, a 30-truth and a 23-truth path and ALS logic (the
// analysis runs once, outside the timing).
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

struct BenchCase {
  const char* puzzle;
  const char* sets;
};

constexpr BenchCase kCases[] = {
    {kPuzzle, "{3R46 3c59}"},
    {kPuzzle, "{3B5 3c5}"},
    {kPuzzle, "{3R46 3c59 3r1}"},
    // 20 cell truths that prove nothing: the early exit.
    {kPuzzle,
     "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 3N1 3N2 3N4 3N5 3N6 3N9 1r1 2r1 "
     "3r1 4r1 6r1 7r1 8r1 9r1 1r2 2r2 5r2 6r2 7r2 9r2 3r3 4r3 5r3 6r3 7r3 9r3}"},
    // 8 truths, three digits and a naked triple, nine eliminations: rank 2 by the cover search.
    {"....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
     "{6R3 6R6 5R9 5C1 5C6 4N5 5N5 8N5 6c3 6c9 6b3 5r5 5c2 5b1 5b8 4c5 9c5 3b5}"},
    // 8 single-digit truths of four digits, fourteen eliminations: a rank-0 layer.
    {".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
     "{4R5 4R6 5R9 4C3 5C3 5C4 9C4 8C5 4c2 4b5 5b9 4b7 5b1 5b2 9b2 8b2}"},
    // 30 truths: five digit layers and an empty rectangle, one elimination.
    {"67..32.1832.....7.48.7...32938.51.27.47.2.3...62.738..7.6...2932.43..78.8.32.71..",
     "{1R235678 5R12356789 6R234589 8R257 9R12356 4R1 4B6 1c123459 5c12346789 6c456789 8c456 "
     "9c2345679 4r6 4c4 4c7}"},
    // 23 truths of three digits, one elimination: the rank by the minimal cover
    // search (above 25 truths the rank is not searched).
    {"67..32.1832.....7.48.7...32938.51.27.47.2.3...62.738..7.6...2932.43..78.8.32.71..",
     "{1R235678 5R12356789 6R234589 4R1 4B6 1c123459 5c12346789 6c456789 4r6 4c4 4c7}"},
    // Four cells named through the ALS cover search: ALS-XZ, double link.
    {"67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..",
     "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}"},
};

void BM_Classify(benchmark::State& state) {
  kelvo::RecordingHost host;
  auto e = std::make_unique<Engine>();
  e->host = &host;
  if (!kelvo::read_puzzle_text(kCases[state.range(0)].puzzle, e->cube.G99).empty()) {
    state.SkipWithError("puzzle");
    return;
  }
  kelvo::fix_ones_3d(*e);
  kelvo::loadall(*e);
  kelvo::load_cross_reference(*e);
  kelvo::gr_startup(*e);
  if (!kelvo::ascii_sets_text(*e, kCases[state.range(0)].sets)) {
    state.SkipWithError("sets");
    return;
  }
  kelvo::perm_display_path(*e);
  const int n = e->cs.g_pathno;
  for (auto _ : state) benchmark::DoNotOptimize(kelvo::mm_classify(*e, n, 99, kelvo::MC_SOLVER));
  state.SetLabel(e->solv.cls.classic);
}
BENCHMARK(BM_Classify)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
