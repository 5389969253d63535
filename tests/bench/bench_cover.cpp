// Cover search: link removal and truth conversion with check-mode trials
// against the same trials enumerated in full, on an X-Wing with every possible
// link and on a box/line pattern taken with every set as a truth.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "control/engine.h"
#include "model/singles.h"
#include "io/puzzle_text.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace {

using kelvo::Engine;

constexpr char kPuzzle[] =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

// Truths and links (set ids): digit 3 of rows 4 and 6 with every house through them.
std::vector<uint16_t> all_links(Engine& e, const std::vector<uint16_t>& truths) {
  std::vector<uint16_t> out;
  bool seen[kelvo::NSETID] = {};
  for (uint16_t t : truths) seen[t] = true;
  for (uint16_t t : truths) {
    int live[81];
    const int k = kelvo::set_live(e, t, live);
    for (int i = 0; i < k; ++i)
      for (int f = 0; f < 4; ++f) {
        const int h = kelvo::bu_candset(live[i], f);
        if (!seen[h]) out.push_back(static_cast<uint16_t>(h));
        seen[h] = true;
      }
  }
  return out;
}

std::unique_ptr<Engine> make_engine(kelvo::RecordingHost& host) {
  auto e = std::make_unique<Engine>();
  e->host = &host;
  if (!kelvo::read_puzzle_text(kPuzzle, e->cube.G99).empty()) return nullptr;
  kelvo::fix_ones_3d(*e);
  kelvo::loadall(*e);
  return e;
}

void set_path(Engine& e, const std::vector<uint16_t>& truths, const std::vector<uint16_t>& links) {
  kelvo::gr_startup(e);
  kelvo::insert_path_busx(e, truths.data(), links.empty() ? nullptr : links.data(),
                          static_cast<int>(truths.size()), static_cast<int>(links.size()), 0);
  e.cs.g_pathno = 0;
  e.cs.a_options = kelvo::OPT_TRUTHS;
  kelvo::select_path(e, 0);
  kelvo::save_linksets_new(e, e.ebuf.sudpath[0], 2);
  kelvo::cover_roles_from_lists(e, e.ebuf.sudpath[0]);
}

// range(0): 0 remove the X-Wing's unused links, 1 convert every set of it
// taken as a truth; range(1): 1 full enumeration instead of check mode.
void BM_cover(benchmark::State& state) {
  kelvo::RecordingHost host;
  auto e = make_engine(host);
  if (!e) {
    state.SkipWithError("puzzle not loaded");
    return;
  }
  const std::vector<uint16_t> truths = {9 * 3 + 2, 9 * 5 + 2};
  const std::vector<uint16_t> links = all_links(*e, truths);
  std::vector<uint16_t> everything = truths;
  everything.insert(everything.end(), links.begin(), links.end());
  const bool convert = state.range(0) == 1;
  e->cover.full_trials = state.range(1) == 1;
  int64_t perms = 0, trials = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (convert)
      set_path(*e, everything, {});
    else
      set_path(*e, truths, links);
    e->cover.trial_perms = e->cover.trials = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(convert ? kelvo::convert_coversets_dlx(*e, 0)
                                     : kelvo::remove_coversets_dlx(*e, 0));
    perms += e->cover.trial_perms;
    trials += e->cover.trials;
  }
  state.counters["trial_perms"] =
      benchmark::Counter(static_cast<double>(perms), benchmark::Counter::kAvgIterations);
  state.counters["trials"] =
      benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_cover)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
