// Cost of a 3D frame at the largest cube (504 grid, "3D Large Size"): every
// candidate of a typical grid as a box with its label, the board texture, the
// bars of a 10-set path and the glass cube; and of the 2D frame with the same
// bars. The draw alone and its parts show where the time goes; render_frame
// adds the path's analysis, the layout and the window image.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_home.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "display/cube3d.h"
#include "display/render.h"
#include "logic/edit_buffer.h"

namespace {

using kelvo::Engine;

constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
// Ten sets: an X-Wing with more row truths and column links around it.
constexpr const char* kPath = "{3R46 1R1 2R2 6R9 3c59 1c1 2c2 6c8}";

std::unique_ptr<Engine> scene_engine(bool cube) {
  auto e = std::make_unique<Engine>();
  kelvo::RecordingHost* host = new kelvo::RecordingHost;  // lives as long as the process
  host->answer_yes = true;
  e->host = host;
  e->files.suddirname = kelvo::bench::home_dir();
  kelvo::init_defaults(*e);
  kelvo::dfs_set_u16(*e, kelvo::DFS_DISPLAY, 0);  // 504 grid
  kelvo::GxInit(*e);
  std::string err;
  kelvo::load_grid(*e, kPuzzle, err);
  kelvo::gr_startup(*e);
  kelvo::ascii_sets_text(*e, kPath);
  e->cs.g_dispmode = (e->cs.g_dispmode & ~kelvo::DM_3D_SIZES) | kelvo::DM_3D_LARGE;
  e->cs.g_analmode |= 0x4;
  if (cube) {
    e->cs.board_mode &= ~kelvo::BOARD_2D;
    e->cs.anglex = kelvo::VIEW3D_AX;
    e->cs.angley = kelvo::VIEW3D_AY;
  } else {
    e->cs.board_mode |= kelvo::BOARD_2D;
  }
  kelvo::render_frame(*e);
  return e;
}

void label(benchmark::State& state, const Engine& e) {
  int live = 0;
  for (int n = 0; n < kelvo::NCAND; ++n) live += (e.cube.G99[n] & 3) == 2;
  state.SetLabel(std::to_string(live) + " candidates, " + std::to_string(e.scene.bars.n) +
                 " sets");
}

void BM_render3d_frame(benchmark::State& state) {
  auto e = scene_engine(true);
  for (auto _ : state) {
    kelvo::render_frame(*e);
    benchmark::DoNotOptimize(e->gx.obuf.data());
  }
  label(state, *e);
}
BENCHMARK(BM_render3d_frame)->Unit(benchmark::kMillisecond);

void BM_render3d_draw(benchmark::State& state) {
  auto e = scene_engine(true);
  kelvo::Canvas cv = kelvo::frame_canvas(*e);
  for (auto _ : state) {
    kelvo::draw_cube_frame(*e, cv, e->scene.zbuf.data());
    benchmark::DoNotOptimize(e->gx.prb.data());
  }
  label(state, *e);
}
BENCHMARK(BM_render3d_draw)->Unit(benchmark::kMillisecond);

// The parts of the draw, each on a cleared frame.
void BM_render3d_part(benchmark::State& state) {
  auto e = scene_engine(true);
  kelvo::Canvas cv = kelvo::frame_canvas(*e);
  kelvo::Scene s = kelvo::make_scene(*e, cv, e->scene.zbuf.data());
  kelvo::draw_board_buf(*e, cv, 1);
  const int part = int(state.range(0));
  static const char* const kNames[] = {"clear", "floor", "candidates", "bars", "board", "glass"};
  for (auto _ : state) {
    state.PauseTiming();
    if (part != 0) kelvo::clear_page_zbuf(s, e->gx.g_cube_bg);
    state.ResumeTiming();
    switch (part) {
      case 0: kelvo::clear_page_zbuf(s, e->gx.g_cube_bg); break;
      case 1: kelvo::draw_floor(*e, s); break;
      case 2: kelvo::load_sud_cube(*e, s); break;
      case 3: kelvo::draw_bars_3d(*e, e->scene.bars, s); break;
      case 4: kelvo::map_board_3d(*e, s); break;
      default: kelvo::xtal_cube(*e, s, kelvo::ZF_TRANSPARENT); break;
    }
    benchmark::DoNotOptimize(e->gx.prb.data());
  }
  state.SetLabel(kNames[part]);
}
BENCHMARK(BM_render3d_part)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_render2d_bars_frame(benchmark::State& state) {
  auto e = scene_engine(false);
  for (auto _ : state) {
    kelvo::render_frame(*e);
    benchmark::DoNotOptimize(e->gx.obuf.data());
  }
  label(state, *e);
}
BENCHMARK(BM_render2d_bars_frame)->Unit(benchmark::kMillisecond);

void BM_render2d_bars_draw(benchmark::State& state) {
  auto e = scene_engine(false);
  kelvo::Canvas cv = kelvo::frame_canvas(*e);
  for (auto _ : state) {
    kelvo::draw_frame(*e, cv);
    benchmark::DoNotOptimize(e->gx.prb.data());
  }
  label(state, *e);
}
BENCHMARK(BM_render2d_bars_draw)->Unit(benchmark::kMillisecond);

}  // namespace
