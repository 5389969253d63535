// Cost of building the window image from the frame buffer, once per shown frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/gx.h"
#include "control/engine.h"

namespace {

using kelvo::Engine;

// A frame buffer with grid-like content: flat areas, lines and some noise.
std::unique_ptr<Engine> frame_engine(int board_2d) {
  auto e = std::make_unique<Engine>();
  kelvo::gx_alloc(*e);
  auto& p = e->gx.prb;
  uint32_t s = 12345;
  for (size_t i = 0; i < size_t(kelvo::PRB_W) * kelvo::PRB_H; ++i) {
    const int x = int(i % kelvo::PRB_W), y = int(i / kelvo::PRB_W);
    s = s * 1103515245u + 12345u;
    const bool line = x % 48 == 0 || y % 48 == 0;
    const uint8_t v = line ? 0x40 : uint8_t(0xD0 + ((s >> 16) & 0x1F));
    p[3 * i] = v, p[3 * i + 1] = v, p[3 * i + 2] = uint8_t(v + 8);
  }
  e->gx.g_board_2d = board_2d;
  return e;
}

void BM_to_windows_2d(benchmark::State& state) {
  auto e = frame_engine(1);
  for (auto _ : state) {
    kelvo::to_windows(*e);
    benchmark::DoNotOptimize(e->gx.obuf.data());
  }
}
BENCHMARK(BM_to_windows_2d)->Unit(benchmark::kMicrosecond);

void BM_to_windows_3d(benchmark::State& state) {
  auto e = frame_engine(0);
  for (auto _ : state) {
    kelvo::to_windows(*e);
    benchmark::DoNotOptimize(e->gx.obuf.data());
  }
}
BENCHMARK(BM_to_windows_3d)->Unit(benchmark::kMicrosecond);

}  // namespace
