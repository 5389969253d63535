// Truths and links as bars: their layout for a frame and their shapes in the
// flat view and in the cube (see bars.h).
#include "display/bars.h"

#include <algorithm>

#include "control/engine.h"
#include "display/cube3d.h"
#include "display/grid.h"
#include "display/zraster.h"
#include "logic/edit_buffer.h"
#include "model/defaults_record.h"

namespace kelvo {

namespace {

constexpr int kAlongRow = 256, kAlongCol = 512;
// Track offsets tried in turn, in sub-positions.
constexpr int kTrackTry[5] = {0, 1, -1, 2, -2};

// The truth and link bitmaps the frame shows: the shown path's, or the edited
// pair while the buffer holds no path.
bool shown_bitmaps(Engine& e, const uint8_t*& truths, const uint8_t*& links) {
  const ShownPath& sp = e.grid.shown_path;
  EditBuffer& b = e.ebuf;
  if (sp.pathno >= 0 && sp.pathno < sp.count && sp.pathno < NPATHSLOT) {
    truths = path_truths(b, sp.pathno);
    links = path_links(b, sp.pathno);
    return true;
  }
  if (b.buset && b.buseto) {
    truths = b.buset;
    links = b.buseto;
    return true;
  }
  return false;
}

int32_t family_colour(const Engine& e, int id, bool link, int pos) {
  if ((e.cube.PSET[id].flags & 0x0C) || e.grid.shown_path.trial_set == id) return BAR_HIGHLIGHT;
  if (link && (e.cs.g_dispmode & DM_RANK0_BLACK) && (e.ebuf.Lflag[id] & LF_RANK0))
    return BAR_DIMMED;
  if (e.loop.g_rainbow) return e.gx._spectrum[pos % 9];
  const int f = bar_family(id);
  return link ? BAR_LINK_COLOUR[f] : BAR_TRUTH_COLOUR[f];
}

// The bars fade with the rest of the logic ("Logic Visibility").
int32_t bar_colour(const Engine& e, int id, bool link, int pos) {
  return logic_faded(e, family_colour(e, id, link, pos), e.gx.g_cube_bg) & 0xFFFFFF;
}

// Sub-position (0..80 across the board) of candidate n's centre.
void cand_sub(int n, int& sx, int& sy) {
  static constexpr int xo[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  static constexpr int yo[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const int r = n / 81, c = n % 81 / 9, d = n % 9;
  sx = 9 * c + 3 * xo[d] + 1;
  sy = 9 * r + 3 * yo[d] + 1;
}

// Claims a track for a row or column bar over candidates first..last.
int8_t claim_track(Engine& e, int family, int first, int last) {
  int x0, y0, x1, y1;
  cand_sub(first, x0, y0);
  cand_sub(last, x1, y1);
  const int dir = family == 0 ? kAlongRow : kAlongCol;
  for (int off : kTrackTry) {
    if (get_track(e, x0, y0, x1, y1, off, dir) != 0) continue;
    put_track(e, x0, y0, x1, y1, off, dir);
    return int8_t(off);
  }
  return 0;
}

void add_sets(Engine& e, BarList& list, const uint8_t* bits, bool link, bool tracks) {
  if (e.loop.logic_vis.load() <= 0) return;  // the logic is faded away
  int cands[81];
  for (int id = 0; id < NREAL && list.n < MAXBARS; ++id) {
    if (!bu_test(bits, id)) continue;
    const int k = set_live(e, id, cands);
    if (k == 0) continue;
    Bar& b = list.bar[list.n];
    b.set = int16_t(id);
    b.link = link;
    b.colour = bar_colour(e, id, link, list.n);
    b.track = 0;
    const int f = bar_family(id);
    if (tracks && k > 1 && f <= 1) b.track = claim_track(e, f, cands[0], cands[k - 1]);
    ++list.n;
  }
}

// An axis-aligned rectangle of frame pixels, both corners inside.
void flat_rect(Scene& s, int x0, int y0, int x1, int y1, int32_t colour) {
  const int x[4] = {x0, x1, x1, x0}, y[4] = {y0, y0, y1, y1}, z[4] = {0, 0, 0, 0};
  fill_quad(s, x, y, z, colour, 0);
}

// A ring of thickness t whose edges run through the lines x0, x1, y0, y1.
void flat_ring(Scene& s, int x0, int y0, int x1, int y1, int t, int32_t colour) {
  const int a = t / 2, b = t - a - 1;
  flat_rect(s, x0 - a, y0 - a, x1 + b, y0 + b, colour);
  flat_rect(s, x0 - a, y1 - a, x1 + b, y1 + b, colour);
  flat_rect(s, x0 - a, y0 - a, x0 + b, y1 + b, colour);
  flat_rect(s, x1 - a, y0 - a, x1 + b, y1 + b, colour);
}

}  // namespace

void prepare_bars(Engine& e, BarList& list) {
  list.n = 0;
  const uint8_t* truths = nullptr;
  const uint8_t* links = nullptr;
  if (!shown_bitmaps(e, truths, links)) return;
  const bool tracks = dfs_u16(e, DFS_OPTIONS2) & OPT2_TRACKS;
  if (tracks) clear_tracks(e);
  add_sets(e, list, truths, false, tracks);
  add_sets(e, list, links, true, tracks);
}

void cand_centre_2d(const Engine& e, int n, int& x, int& y) {
  const int r = n / 81, c = n % 81 / 9, d = n % 9;
  int ax, ay;
  cand_anchor(e, c, r, d + 1, ax, ay);
  const int half = e.grid.S3DSIZE / 2;
  // The glyph's spot is centred 3 right of and 7 below its anchor.
  x = SCENE_CX - half + ax + 3;
  y = SCENE_CY - half + ay + 7;
}

void draw_bars_2d(const Engine& e, const BarList& list, Scene& s) {
  const int bd = e.scene.BD, cd = e.scene.CD;
  const int sub = 4 * e.gx.CHX;  // pixels of nine sub-positions
  int cands[81];
  for (int i = 0; i < list.n; ++i) {
    const Bar& b = list.bar[i];
    const int k = set_live(e, b.set, cands);
    if (k == 0) continue;
    int xmin = PRB_W, xmax = -1, ymin = PRB_H, ymax = -1;
    for (int j = 0; j < k; ++j) {
      int x, y;
      cand_centre_2d(e, cands[j], x, y);
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
    const int t = b.link ? std::max(2, bd / 2) : bd;
    if (k == 1) {
      flat_ring(s, xmin - cd, ymin - cd, xmax + cd, ymax + cd, b.link ? 2 : 3, b.colour);
      continue;
    }
    const int off = b.track * sub / 9;
    const int a = t / 2, c = t - a - 1;
    if (ymin == ymax) {
      flat_rect(s, xmin - a, ymin + off - a, xmax + c, ymin + off + c, b.colour);
    } else if (xmin == xmax) {
      flat_rect(s, xmin + off - a, ymin - a, xmin + off + c, ymax + c, b.colour);
    } else {
      flat_ring(s, xmin, ymin, xmax, ymax, b.link ? 2 : 3, b.colour);
    }
  }
}

void draw_bars_3d(const Engine& e, const BarList& list, Scene& s) {
  const SceneState& v = e.scene;
  const float hw = v.BD / 2.0f;
  const int shade = (e.cs.g_analmode & 0x4) ? FC_SHADE : 0;
  int cands[81];
  for (int i = 0; i < list.n; ++i) {
    const Bar& b = list.bar[i];
    const int k = set_live(e, b.set, cands);
    if (k == 0) continue;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int j = 0; j < k; ++j) {
      const int n = cands[j];
      float p[3];
      cand_scene_pos(e, n % 81 / 9, n / 81, n % 9, p[0], p[1], p[2]);
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], p[a]);
        hi[a] = std::max(hi[a], p[a]);
      }
    }
    const float w = b.link ? hw * 0.6f : hw;
    if (k == 1) {
      const float h = v.CD + 3.0f;
      flood_cube(e, s, lo[0], lo[1], lo[2], h, h, h * 0.5f, b.colour,
                 ZF_TRANSPARENT | ZF_OUTLINE_SAME);
      continue;
    }
    float c[3], h[3];
    int spread = 0;
    for (int a = 0; a < 3; ++a) {
      c[a] = (lo[a] + hi[a]) / 2;
      const bool along = hi[a] > lo[a];
      spread += along;
      h[a] = along ? (hi[a] - lo[a]) / 2 + w : w;
    }
    if (spread == 1)
      flood_cube(e, s, c[0], c[1], c[2], h[0], h[1], h[2], b.colour, shade | ZF_OUTLINE);
    else
      flood_cube(e, s, c[0], c[1], c[2], h[0], h[1], h[2], b.colour,
                 ZF_TRANSPARENT | ZF_OUTLINE_SAME);
  }
}

// The flat view's bars, drawn before the board is laid over them.
void plot_spath(const Engine& e, Canvas& cv) {
  if (e.scene.cube || !cv.prb) return;
  Scene s = make_scene(e, cv, nullptr);
  draw_bars_2d(e, e.scene.bars, s);
}

}  // namespace kelvo
