// Turns the frame buffer into the window image and hands it to the GUI with
// the layout it was drawn for.
//
// The image is an 840 x 670 window of the frame buffer, written row by row into
// obuf at 2517 bytes per row, so each row's last pixel is overwritten by the next
// row's first and the picture is 839 pixels wide. The 2D view is sharpened.
#include <algorithm>
#include <cstring>

#include "display/gx.h"
#include "control/engine.h"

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

// Channel sums of the pixels -1 .. kWinW of one frame-buffer row (the window row
// and one neighbour on each side).
void channel_sums(const uint8_t* row, int* sums) {
  const uint8_t* p = row - 3;
  for (int x = 0; x < kWinW + 2; ++x, p += 3) sums[x] = int(p[0]) + p[1] + p[2];
}

// One row of the 2D view: f = 1 + 0.2 (1 - N / 8S) from the pixel's channel sum S
// and its eight neighbours' sum N, clamped to 0.5..1.5; black stays black.
// up, mid and down are channel sums as channel_sums gives them.
void sharpen_row(const int* up, const int* mid, const int* down, const uint8_t* bgr, uint8_t* rgb) {
  double f[kWinW];
  for (int x = 0; x < kWinW; ++x) {
    const int s = mid[x + 1];
    const int n =
        up[x] + up[x + 1] + up[x + 2] + mid[x] + mid[x + 2] + down[x] + down[x + 1] + down[x + 2];
    const double v = 1.0 + 0.2 * (1.0 - 0.125 * n / (s ? s : 1));
    f[x] = s ? std::clamp(v, 0.5, 1.5) : 0.0;
  }
  for (int x = 0; x < kWinW; ++x, bgr += 3, rgb += 3) {
    rgb[0] = scale_channel(bgr[2], f[x]);
    rgb[1] = scale_channel(bgr[1], f[x]);
    rgb[2] = scale_channel(bgr[0], f[x]);
  }
}

void write_back(uint8_t* bgr, const uint8_t* rgb) { bgr_to_rgb(rgb, bgr, kWinW); }

}  // namespace

void window_origin(const Engine& e, int& sx, int& sy) {
  const DisplayState& g = e.gx;
  const int gridsize = 36 * g.CHX;
  sx = std::clamp(g.BBXOFF - gridsize + 685, 1, PRB_W - kWinW - 1);
  sy = std::clamp(g.BBYOFF - gridsize + 535, 0, PRB_H - kWinH);
}

void to_windows(Engine& e) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  ++g.g_frame;

  int sx, sy;
  window_origin(e, sx, sy);
  uint8_t* src = g.prb.data() + 3 * (size_t(sy) * PRB_W + sx);
  uint8_t* out = g.obuf.data();
  const size_t stride = 3 * size_t(PRB_W);

  if (!g.g_board_2d) {
    for (int r = 0; r < kWinH; ++r) bgr_to_rgb(src + r * stride, out + size_t(r) * OBUF_ROW, kWinW);
  } else {
    uint8_t line[2][kRowBytes];  // sharpened rows waiting to be written back
    int sums[3][kWinW + 2];      // channel sums of three consecutive rows, rolling
    bgr_to_rgb(src, out, kWinW);
    channel_sums(src, sums[0]);
    channel_sums(src + stride, sums[1]);
    for (int r = 1; r < kWinH - 1; ++r) {
      uint8_t* cur = line[r & 1];
      const uint8_t* mid = src + r * stride;
      channel_sums(mid + stride, sums[(r + 1) % 3]);
      sharpen_row(sums[(r - 1) % 3], sums[r % 3], sums[(r + 1) % 3], mid, cur);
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
    g.shown_layout.lay = e.lay;
    g.shown_layout.background = g.g_cube_bg;
    g.frame_ready = true;
  }
  callbackns(e, CB_FRAME, 0, "");
}

bool take_frame(Engine& e, std::vector<uint8_t>& out, FrameLayout& layout) {
  DisplayState& g = e.gx;
  std::lock_guard<std::mutex> lk(g.frame_mutex);
  if (!g.frame_ready) return false;
  out.assign(g.shown.begin(), g.shown.end());
  layout = g.shown_layout;
  g.frame_ready = false;
  return true;
}

bool take_frame(Engine& e, std::vector<uint8_t>& out) {
  FrameLayout unused;
  return take_frame(e, out, unused);
}

}  // namespace kelvo
