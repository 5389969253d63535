// The cover-group search on fixed pseudo-random instances at the three widths:
// 20 relevant links over 24 truth candidates, after 0, 80 or 180 empty links.
// Reports searches per second and, as the stable figure, branches pushed and
// groups found per search.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "control/engine.h"
#include "logic/cover_groups.h"

namespace {

using kelvo::Engine;

void fill_instance(Engine& e, int pad) {
  kelvo::CoverGroupState& g = e.cgroups;
  g = kelvo::CoverGroupState{};
  std::mt19937 rng(2024);
  constexpr int ncand = 24, nlinks = 20;
  for (int c = 0; c < ncand; ++c) kelvo::m_set(g.TMASK, 13 * c % 320);
  g.nclet = pad + nlinks;
  for (int i = 0; i < g.nclet; ++i) g.clets[i] = static_cast<int16_t>(i);
  for (int i = 0; i < nlinks; ++i)
    for (int c = 0; c < ncand; ++c)
      if (rng() % 5 == 0) kelvo::m_set(g.XMASK[pad + i], 13 * c % 320);
  // Every candidate held by at least one link.
  for (int c = 0; c < ncand; ++c) kelvo::m_set(g.XMASK[pad + c % nlinks], 13 * c % 320);
}

void BM_CoverSearch(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  const int pad = static_cast<int>(state.range(0));
  int64_t pushes = 0, groups = 0, searches = 0;
  for (auto _ : state) {
    fill_instance(*e, pad);
    e->loop.exitflag = 0;
    benchmark::DoNotOptimize(kelvo::PB_cover_search(*e, 9, kelvo::PB_MAXGROUPS));
    pushes += e->cgroups.npush;
    groups += e->cgroups.pb_nsol;
    ++searches;
  }
  state.counters["searches/s"] =
      benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate);
  state.counters["pushes/search"] = static_cast<double>(pushes) / static_cast<double>(searches);
  state.counters["groups/search"] = static_cast<double>(groups) / static_cast<double>(searches);
}
BENCHMARK(BM_CoverSearch)->Arg(0)->Arg(80)->Arg(180)->Unit(benchmark::kMillisecond);

}  // namespace
