// The chaotic search: one scan with the navigator's initial settings over
// typical puzzles, house extensions per second, and how soon a stop raised
// from another thread ends a running search.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "control/engine.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "logic/search.h"
#include "model/singles.h"

namespace {

using kelvo::Engine;

constexpr const char* kPuzzles[] = {
    // a 17-clue puzzle and two very hard ones
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "9....4....3..6..7...5...8...2.1.6.......7...3...2...1...8...9...7..1..6.4.......5",
};

std::unique_ptr<Engine> make_engine(kelvo::RecordingHost& host, const char* puzzle) {
  auto e = std::make_unique<Engine>();
  e->host = &host;
  if (!kelvo::read_puzzle_text(puzzle, e->cube.G99).empty()) return nullptr;
  kelvo::fix_ones_3d(*e);
  kelvo::loadall(*e);
  kelvo::gr_startup(*e);
  return e;
}

// Scan then trace and retrace (mode 3) with the initial settings; finds and growths reported.
void BM_search_scan(benchmark::State& state) {
  kelvo::RecordingHost host;
  int64_t finds = 0, growths = 0, ext = 0;
  for (auto _ : state) {
    auto e = make_engine(host, kPuzzles[state.range(0)]);
    if (!e) {
      state.SkipWithError("puzzle not loaded");
      return;
    }
    e->loop.p_mscan = 3;
    kelvo::find_permutations(*e);
    finds = e->loop.g_pathcount;
    growths = e->srch.growths;
    ext = e->srch.extensions;
  }
  state.counters["finds"] = static_cast<double>(finds);
  state.counters["growths"] = static_cast<double>(growths);
  state.counters["extensions"] = static_cast<double>(ext);
}
BENCHMARK(BM_search_scan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

// add_perm over a growth from every cell set: extensions per second.
void BM_add_perm(benchmark::State& state) {
  kelvo::RecordingHost host;
  auto e = make_engine(host, kPuzzles[1]);
  if (!e) {
    state.SkipWithError("puzzle not loaded");
    return;
  }
  e->loop.exitflag = 0;
  int64_t ext = 0;
  for (auto _ : state) {
    for (int start = 162; start < 243; ++start) {
      if (e->perm.setnp[start] == 0) continue;
      kelvo::perm_init(*e, 0);
      e->srch.gen_cap = 200000;
      kelvo::ring_start(*e, nullptr);
      const int64_t before = e->srch.extensions;
      if (kelvo::add_perm(*e, start)) continue;
      for (int k = 0; k < 12; ++k) {
        const int h = kelvo::next_permin(*e, kelvo::SF_EMPTY | kelvo::SF_ADDED, 0);
        if (h < 0 || kelvo::add_perm(*e, h)) break;
      }
      ext += e->srch.extensions - before;
    }
  }
  state.counters["extensions/s"] =
      benchmark::Counter(static_cast<double>(ext), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_add_perm)->Unit(benchmark::kMillisecond);

// A stop raised 200 ms into a long search (candidates as start points, no
// size limit): the time until the search returns.
void BM_search_stop(benchmark::State& state) {
  kelvo::RecordingHost host;
  double worst = 0;
  for (auto _ : state) {
    auto e = make_engine(host, kPuzzles[1]);
    e->cs.ck_values = (e->cs.ck_values | kelvo::CK_NODES) & ~kelvo::CK_SIZE1;
    e->loop.p_mscan = 3;
    std::atomic<int64_t> raised{0};
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      raised = std::chrono::steady_clock::now().time_since_epoch().count();
      e->loop.exitflag = 1;
    });
    kelvo::find_permutations(*e);
    const int64_t done = std::chrono::steady_clock::now().time_since_epoch().count();
    stopper.join();
    const double ms = (done - raised.load()) / 1e6;
    if (ms > worst) worst = ms;
  }
  state.counters["stop_ms"] = worst;
}
BENCHMARK(BM_search_stop)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
