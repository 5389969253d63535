// Turns the frame buffer into the window image and hands it to the GUI.
//
// The image is an 840 x 670 window of the frame buffer, written row by row into
// obuf at 2517 bytes per row, so each row's last pixel is overwritten by the next
// row's first and the picture is 839 pixels wide. The 2D view is sharpened.
#include <algorithm>
#include <cstring>

#include "display/gx.h"
#include "engine/engine.h"

namespace kelvo {

namespace {

constexpr int kWinW = 840;
constexpr int kWinH = OBUF_H;
constexpr int kRowBytes = 3 * kWinW;

inline void bgr_to_rgb(const uint8_t* src, uint8_t* dst, int n) {
  for (int i = 0; i < n; ++i, src += 3, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

inline uint8_t scale_channel(int c, double f) {
  const int v = int(c * f);
  return uint8_t(std::clamp(v, 0, 255));
}

// One row of the 2D view: f = 1 + 0.2 (1 - N / 8S) from the pixel's channel sum S
// and its eight neighbours' sum N, clamped to 0.5..1.5; black stays black.
void sharpen_row(const uint8_t* up, const uint8_t* mid, const uint8_t* down, uint8_t* rgb) {
  auto sum3 = [](const uint8_t* p) { return int(p[0]) + p[1] + p[2]; };
  for (int x = 0; x < kWinW; ++x) {
    const uint8_t* p = mid + 3 * x;
    uint8_t* o = rgb + 3 * x;
    const int s = sum3(p);
    if (s == 0) {
      o[0] = o[1] = o[2] = 0;
      continue;
    }
    const int n = sum3(p - 3) + sum3(p + 3) + sum3(up + 3 * x - 3) + sum3(up + 3 * x) +
                  sum3(up + 3 * x + 3) + sum3(down + 3 * x - 3) + sum3(down + 3 * x) +
                  sum3(down + 3 * x + 3);
    double f = 1.0 + 0.2 * (1.0 - 0.125 * n / s);
    f = std::clamp(f, 0.5, 1.5);
    o[0] = scale_channel(p[2], f);
    o[1] = scale_channel(p[1], f);
    o[2] = scale_channel(p[0], f);
  }
}

void write_back(uint8_t* bgr, const uint8_t* rgb) { bgr_to_rgb(rgb, bgr, kWinW); }

}  // namespace

void to_windows(Engine& e) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  ++g.g_frame;

  // The window stays inside the frame buffer whatever the layout offsets say. The
  // sharpening neighbours of its left and right columns then wrap to the adjacent
  // frame-buffer row at worst, which its first and last rows keep in bounds.
  const int gridsize = 36 * g.CHX;
  const int sx = std::clamp(g.BBXOFF - gridsize + 685, 0, PRB_W - kWinW);
  const int sy = std::clamp(g.BBYOFF - gridsize + 535, 0, PRB_H - kWinH);
  uint8_t* src = g.prb.data() + 3 * (size_t(sy) * PRB_W + sx);
  uint8_t* out = g.obuf.data();
  const size_t stride = 3 * size_t(PRB_W);

  if (!g.g_board_2d) {
    for (int r = 0; r < kWinH; ++r) bgr_to_rgb(src + r * stride, out + size_t(r) * OBUF_ROW, kWinW);
  } else {
    uint8_t line[2][kRowBytes];  // sharpened rows waiting to be written back
    bgr_to_rgb(src, out, kWinW);
    for (int r = 1; r < kWinH - 1; ++r) {
      uint8_t* cur = line[r & 1];
      const uint8_t* mid = src + r * stride;
      sharpen_row(mid - stride, mid, mid + stride, cur);
      std::memcpy(out + size_t(r) * OBUF_ROW, cur, kRowBytes);
      // Row r-1 is no longer anyone's neighbour once row r is done.
      if (g.g_flash && r >= 2) write_back(src + (r - 1) * stride, line[(r - 1) & 1]);
    }
    if (g.g_flash && kWinH >= 3) write_back(src + (kWinH - 2) * stride, line[(kWinH - 2) & 1]);
    bgr_to_rgb(src + (kWinH - 1) * stride, out + size_t(kWinH - 1) * OBUF_ROW, kWinW);
  }

  {
    std::lock_guard<std::mutex> lk(g.frame_mutex);
    std::memcpy(g.shown.data(), g.obuf.data(), SHOWN_BYTES);
    g.frame_ready = true;
  }
  callbackns(e, 101, 0, "");
}

bool take_frame(Engine& e, std::vector<uint8_t>& out) {
  DisplayState& g = e.gx;
  std::lock_guard<std::mutex> lk(g.frame_mutex);
  if (!g.frame_ready) return false;
  out.assign(g.shown.begin(), g.shown.end());
  g.frame_ready = false;
  return true;
}

}  // namespace kelvo
