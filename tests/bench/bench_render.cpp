// Cost of one full 2D frame: board image, cells and candidates, legend, the
// board laid into the frame, and the sharpened window image.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "display/grid.h"
#include "display/render.h"
#include "control/engine.h"
#include "bench_home.h"

namespace {

using kelvo::Engine;

using kelvo::bench::home_dir;

constexpr const char* kPuzzle =
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1";

std::unique_ptr<Engine> frame_engine(uint16_t size_bits) {
  auto e = std::make_unique<Engine>();
  e->files.suddirname = home_dir();
  kelvo::init_defaults(*e);
  kelvo::dfs_set_u16(*e, kelvo::DFS_DISPLAY, size_bits | kelvo::DISP_LEGEND | 0x0100);
  kelvo::GxInit(*e);
  for (int k = 0; k < 81; ++k) e->cube.SUD[k] = kPuzzle[k] == '.' ? 0 : uint8_t(kPuzzle[k] - '0');
  kelvo::move_sud_to_cube(*e);
  // Some logic on the board: truth, elimination and assignment spots.
  for (int n = 0; n < kelvo::NCAND; n += 7) e->cube.hbg[n] = uint8_t(1 + n % 4);
  e->loop.g_pathcount = 1;
  return e;
}

void BM_render_frame_2d(benchmark::State& state) {
  static constexpr uint16_t kBits[4] = {0, 0x2000, 0x200, 0x2200};
  auto e = frame_engine(kBits[state.range(0)]);
  for (auto _ : state) {
    kelvo::render_frame(*e);
    benchmark::DoNotOptimize(e->gx.obuf.data());
  }
  state.SetLabel(std::to_string(36 * e->gx.CHX) + " px");
}
BENCHMARK(BM_render_frame_2d)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
