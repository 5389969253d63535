// Permutation analysis: permutations enumerated and stored per second on
// logic with 10^4 to 10^6 permutations (the cells of a few rows as truths,
// the digits of those rows as links), and the cost of the compact renumbering.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/engine.h"
#include "model/singles.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace {

using kelvo::Engine;

// The puzzle that every set list in kSets is read against; make_engine loads it afresh for each
// benchmark.
constexpr char kPuzzle[] =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

// 30008, 130000, 242757 and 2160576 permutations.
constexpr const char* kSets[] = {
    "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 1r1 2r1 3r1 4r1 6r1 7r1 8r1 9r1 "
    "1r2 2r2 5r2 6r2 7r2 9r2}",
    "{4N1 4N3 4N5 4N7 4N8 4N9 5N2 5N3 5N4 5N6 5N7 5N8 5N9 6N1 6N2 6N3 6N5 6N7 6N9 1r4 2r4 3r4 "
    "4r4 5r4 6r4 1r5 2r5 4r5 5r5 7r5 8r5 9r5 1r6 2r6 3r6 5r6 6r6 8r6}",
    "{7N1 7N2 7N4 7N5 7N6 7N8 7N9 8N1 8N3 8N4 8N6 8N7 8N9 9N2 9N3 9N4 9N5 9N6 9N7 9N8 2r7 4r7 "
    "5r7 6r7 7r7 8r7 9r7 1r8 2r8 3r8 5r8 6r8 9r8 1r9 3r9 4r9 6r9 7r9 8r9 9r9}",
    "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 3N1 3N2 3N4 3N5 3N6 3N9 1r1 2r1 "
    "3r1 4r1 6r1 7r1 8r1 9r1 1r2 2r2 5r2 6r2 7r2 9r2 3r3 4r3 5r3 6r3 7r3 9r3}",
};

// Builds an engine with this puzzle and the given set list stored as path 0, or returns nullptr
// when the puzzle text or the set list is rejected; only the host's address is kept, so the host
// must outlive the engine.
std::unique_ptr<Engine> make_engine(kelvo::RecordingHost& host, const char* sets) {
  auto e = std::make_unique<Engine>();
  e->host = &host;
  // A non-empty string from read_puzzle_text means the puzzle was not read.
  if (!kelvo::read_puzzle_text(kPuzzle, e->cube.G99).empty()) return nullptr;
  kelvo::fix_ones_3d(*e);
  kelvo::loadall(*e);
  kelvo::gr_startup(*e);
  if (!kelvo::ascii_sets_text(*e, sets)) return nullptr;
  kelvo::select_path(*e, 0);
  kelvo::save_linksets_new(*e, e->ebuf.sudpath[0], 2);
  return e;
}

// Times anal_path on path 0 once per iteration over one of the four set lists.
void BM_perm_analysis(benchmark::State& state) {
  kelvo::RecordingHost host;
  // DenseRange(0, 3) gives range(0) the values 0 to 3, one for each entry of kSets.
  auto e = make_engine(host, kSets[state.range(0)]);
  if (!e) {
    state.SkipWithError("logic not loaded");
    return;
  }
  int64_t perms = 0;
  for (auto _ : state) {
    kelvo::anal_path(*e, 0);
    // Summed over all iterations so that SetItemsProcessed reports permutations per second rather
    // than analyses.
    perms += e->ebuf.sudpath[0].nperm;
  }
  state.SetItemsProcessed(perms);
  // The count from the last analysis alone, which is one run's figure.
  state.counters["perms"] = e->ebuf.sudpath[0].nperm;
  state.counters["store_MiB"] = e->perm.P.bytes() / 1048576.0;
}
BENCHMARK(BM_perm_analysis)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_perm_load_sets(benchmark::State& state) {
  kelvo::RecordingHost host;
  auto e = make_engine(host, kSets[0]);
  if (!e) {
    state.SkipWithError("puzzle not loaded");
    return;
  }
  // Only perm_load_sets is timed, and DoNotOptimize keeps its result so the call is not dropped.
  for (auto _ : state) benchmark::DoNotOptimize(kelvo::perm_load_sets(*e));
}
BENCHMARK(BM_perm_load_sets);

}  // namespace
