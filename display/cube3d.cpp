// The 3D cube frame: the view settled on the engine, then drawn back to front
// of its kinds: floor, candidate boxes and bars (opaque, depth-tested), the
// board plane, the highlight glass and the glass cube.
#include "display/cube3d.h"

#include <algorithm>
#include <cmath>

#include "control/engine.h"
#include "display/grid.h"
#include "display/pointer.h"
#include "model/defaults_record.h"

namespace kelvo {

namespace {

// Magnification of the three cube sizes (large, normal, small).
float size_mag(uint32_t dispmode) {
  if (dispmode & DM_3D_LARGE) return 1.1f;
  if (dispmode & DM_3D_SMALL) return 0.72f;
  return 0.9f;
}

void project_candidates(Engine& e) {
  SceneState& v = e.scene;
  std::fill(v.X, v.X + NCAND, CUBE_NOT_DRAWN);
  std::fill(v.Y, v.Y + NCAND, CUBE_NOT_DRAWN);
  v.have_pos = v.cube;
  if (!v.cube) return;
  int sx, sy;
  window_origin(e, sx, sy);
  const int S = 2 * (e.grid.S3DSIZE / 2);
  const bool values = e.cs.g_dispmode & DM_VALUES_3D;
  for (int n = 0; n < NCAND; ++n) {
    const int state = e.cube.G99[n] & CUBE_STATE;
    if (state != CUBE_LIVE && !(values && state == CUBE_TRUE)) continue;
    float p[3];
    cand_scene_pos(e, n % 81 / 9, n / 81, n % 9, p[0], p[1], p[2]);
    int fx, fy, fz;
    Rfvec(v.pr, p, fx, fy, fz);
    // As the hit test measures: panel x + BBXOFF - BLITX - S + 60, and
    // BLITY + S - BBYOFF - panel y - 60, with panel = frame - window origin + BLIT.
    v.X[n] = int16_t(fx - sx + e.gx.BBXOFF - S + 60);
    v.Y[n] = int16_t(S - e.gx.BBYOFF - fy + sy - 60);
  }
}

}  // namespace

// x, y: how far the pointer is from the point where the view has its default
// angles; 300 pixels turn the cube by one radian.
void angles_from_pointer(int x, int y, float& ax, float& ay) {
  ax = VIEW3D_AX + float(y) / 300.0f;
  ay = VIEW3D_AY + float(x) / 300.0f;
  ax = std::clamp(ax, -3.1f, 3.1f);
  ay = std::clamp(ay, -3.1f, 3.1f);
}

void get_object_sizes(Engine& e) {
  SceneState& v = e.scene;
  v.DZ_BOXOFF = 18;
  v.CD = 8;
  v.BD = 6;
  if (v.cube) {
    v.BD = 8;
    if ((e.cs.g_dispmode & 0x280000) && !(e.cs.g_dispmode & 0x140000)) {
      v.BD = 12;
      v.DZ_BOXOFF = 26;
    }
  }
  if (e.gx.CHX == 9) {
    v.CD = 7;
    v.BD = 4;
  } else if (e.gx.CHX == 11) {
    v.CD = 7;
    v.BD = 5;
  }
}

Projection view_projection(const Engine& e) {
  Projection pr;
  if (!e.scene.cube) return pr;
  build_RMxyz(pr.rm, e.cs.anglex, e.cs.angley, e.cs.anglez);
  pr.mag = size_mag(e.cs.g_dispmode);
  if (e.cs.g_dispmode & DM_PERSPECTIVE) pr.persp = 3.0f * e.grid.S3DSIZE;
  return pr;
}

void prepare_scene(Engine& e) {
  SceneState& v = e.scene;
  v.cube = !(e.cs.board_mode & BOARD_2D);
  e.gx.g_board_2d = v.cube ? 0 : 1;
  CaseSettings& cs = e.cs;
  if (v.cube) {
    if (e.ptr.g_drag) {
      // While the cube follows the pointer, (xfreeze, yfreeze) is the pointer
      // position of the default angles (set where the following starts).
      angles_from_pointer(e.loop.wox - e.ptr.xfreeze, e.loop.woy - e.ptr.yfreeze, cs.anglex,
                          cs.angley);
    } else if (cs.anglex == 0 && cs.angley == 0) {
      cs.anglex = VIEW3D_AX;
      cs.angley = VIEW3D_AY;
    }
    if (v.zbuf.size() != ZBUF_ENTRIES) v.zbuf.assign(ZBUF_ENTRIES, ZCLEAR);
  }
  get_object_sizes(e);
  v.pr = view_projection(e);
  v.light = set_light_angles(cs.anglex, cs.angley, 0, 0);
  prepare_bars(e, v.bars);
  project_candidates(e);
}

Scene make_scene(const Engine& e, const Canvas& cv, int32_t* zbuf) {
  Scene s;
  s.prb = cv.prb;
  s.prb_size = cv.prb_size;
  s.zbuf = zbuf;
  s.bbuf = cv.bbuf;
  s.bbuf_size = cv.bbuf_size;
  s.bstride = e.gx.BBUFSIZE;
  s.S3DSIZE = e.grid.S3DSIZE;
  s.pr = e.scene.pr;
  float t = e.cs.g_trans;
  s.g_trans = (t > 0.0f && t <= 1.0f) ? t : 1.0f;
  s.g_trans2 = 0.9f;
  s.semi_trans = e.gx.semi_trans;
  s.g_cube_bg = e.gx.g_cube_bg;
  s.nomap = e.gx.g_cube_bg & ~3;
  return s;
}

void draw_cube_frame(const Engine& e, Canvas& cv, int32_t* zbuf) {
  if (!cv.prb || !zbuf) return;
  Scene s = make_scene(e, cv, zbuf);
  clear_page_zbuf(s, e.gx.g_cube_bg);
  draw_floor(e, s);
  load_sud_cube(e, s);
  draw_bars_3d(e, e.scene.bars, s);
  draw_board_buf(e, cv, 1);
  if (s.g_trans < 0.95f) map_board_3d(e, s);
  xtal_cube(e, s, ZF_TRANSPARENT);
  GxSetContext(cv, cv.prb, PRB_W);
  draw_solution_grid(e, cv);
  draw_frame_texts(e, cv);
}

bool cube_screen_pos(const Engine& e, const int16_t** X, const int16_t** Y) {
  if (!e.scene.have_pos || !e.scene.cube) return false;
  *X = e.scene.X;
  *Y = e.scene.Y;
  return true;
}

}  // namespace kelvo
