/*
 * Runs every built-in workload in turn on the engine, timing each with a steady clock and
 * repeating it until the minimum time or the round cap is reached. For the whole run the engine's
 * host is swapped for a RecordingHost, whose records are cleared after each round, and the saved
 * host is put back at the end. Each workload keeps its first round's signature, and the result's
 * signature sums them.
 */
#include "control/bench.h"

#include <chrono>

#include "control/engine.h"
#include "model/host.h"

namespace kelvo {

namespace {

struct Workload {
  const char* name;
  const char* unit;
  int64_t (*run)(Engine& e, int64_t& items);
};

int64_t cover_checked(Engine& e, int64_t& items) { return bench_cover(e, false, items); }
int64_t cover_full(Engine& e, int64_t& items) { return bench_cover(e, true, items); }

const Workload WORKLOADS[] = {
    {"backtrack", "puzzles", bench_backtrack},
    {"perm", "analyses", bench_perm},
    {"cover", "commands", cover_checked},
    {"cover_full", "commands", cover_full},  // what check mode saves
    {"cover_groups", "searches", bench_cover_groups},
    {"solve", "puzzles", bench_solve},
};

}  // namespace

BenchResult run_bench(Engine& e, double min_seconds) {
  // The workloads' log lines and questions stay here.
  RecordingHost quiet;
  Host* const saved = e.host;
  e.host = &quiet;
  BenchResult result;
  for (const Workload& w : WORKLOADS) {
    BenchWorkload r;
    r.name = w.name;
    r.unit = w.unit;
    const auto t0 = std::chrono::steady_clock::now();
    do {
      int64_t items = 0;
      const int64_t signature = w.run(e, items);
      // Only the first round's signature is kept, while items and seconds accumulate over all
      // rounds.
      if (!r.rounds) r.signature = signature;
      r.items += items;
      r.rounds++;
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      {
        // Cleared under the recording host's own mutex so records from earlier rounds do not pile
        // up.
        std::lock_guard<std::mutex> hold(quiet.mutex);
        quiet.logs.clear();
        quiet.callbacks.clear();
      }
    } while (r.seconds < min_seconds && r.rounds < 100000);
    result.signature += r.signature;
    result.workloads.push_back(r);
  }
  e.host = saved;
  return result;
}

}  // namespace kelvo
