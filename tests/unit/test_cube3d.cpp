// The 3D scene: the view rotation and its inverse, the depth test, spans and
// quadrilaterals at pixel level, the board texture's tags, and the 3D hit test
// against the drawn cube.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "display/cube3d.h"
#include "display/grid.h"
#include "display/pointer.h"
#include "display/render.h"
#include "display/rotate.h"
#include "display/zraster.h"
#include "support.h"
#include "logic/edit_buffer.h"

namespace kelvo {
namespace {

using test::TestEngine;

// ---- rotation ----

TEST(Rotation, ForwardThenInverseGivesThePointBack) {
  const float angles[][3] = {{0, 0, 0},         {-1.225f, -0.5f, 0}, {0.3f, 1.2f, -2.0f},
                             {3.1f, -3.1f, 1.0f}, {1.5707963f, 0, 0}, {0, 0, 0.7f}};
  const float points[][3] = {{0, 0, 0}, {216, -216, 219}, {-17.5f, 40, -3}, {1, 2, 3}};
  for (const auto& a : angles) {
    float rm[9];
    build_RMxyz(rm, a[0], a[1], a[2]);
    for (const auto& p : points) {
      float r[3], back[3];
      Rf(rm, p, r);
      Ri(rm, r, back);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(back[k], p[k], 1e-3f) << a[0] << " " << a[1] << " " << a[2] << " axis " << k;
      // A rotation keeps lengths.
      EXPECT_NEAR(std::hypot(r[0], r[1], r[2]), std::hypot(p[0], p[1], p[2]), 1e-2f);
    }
  }
}

TEST(Rotation, ZeroAnglesAreTheIdentityAndRowsFollowTheFormula) {
  float rm[9];
  build_RMxyz(rm, 0, 0, 0);
  const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(rm[k], id[k]);
  // About x alone: y' = cos·y + sin·z, z' = -sin·y + cos·z.
  build_RMxyz(rm, 0.5f, 0, 0);
  EXPECT_NEAR(rm[4], std::cos(0.5f), 1e-6f);
  EXPECT_NEAR(rm[5], std::sin(0.5f), 1e-6f);
  EXPECT_NEAR(rm[7], -std::sin(0.5f), 1e-6f);
  EXPECT_NEAR(rm[6], 0, 1e-6f);  // -sin(ay)
}

TEST(Rotation, LightLevelsFromTheAngles) {
  const Light flat = set_light_angles(0, 0, 0, 0);
  EXPECT_EQ(flat.ayp, 255);  // |cos 0 · cos 0|
  EXPECT_EQ(flat.aym, 0);
  EXPECT_EQ(flat.axp, 0);
  const Light l = set_light_angles(-1.225f, -0.5f, 0, 0);
  EXPECT_EQ(l.ayp, int(std::fabs(std::cos(1.225) * std::cos(0.5)) * 255));
  EXPECT_EQ(l.axp, int(std::fabs(std::sin(0.5)) * 255));
}

// ---- rasteriser on a whole frame buffer ----

struct Raster : ::testing::Test {
  std::vector<uint8_t> prb = std::vector<uint8_t>(3 * 1250 * 950 + 100, 0);
  std::vector<int32_t> zbuf = std::vector<int32_t>(ZBUF_ENTRIES, 0);
  Scene s;
  void SetUp() override {
    s.prb = prb.data();
    s.prb_size = prb.size();
    s.zbuf = zbuf.data();
    clear_page_zbuf(s, 0x102030);
  }
  int32_t at(int x, int y) const { return scene_px(&prb[3 * (size_t(y) * 1250 + x)]); }
  int32_t depth(int x, int y) const { return zbuf[size_t(y) * 1250 + x]; }
  void rect(int x0, int y0, int x1, int y1, int z, int32_t c, int flags = 0) {
    const int x[4] = {x0, x1, x1, x0}, y[4] = {y0, y0, y1, y1}, zz[4] = {z, z, z, z};
    fill_quad(s, x, y, zz, c, flags);
  }
  int count(int32_t c) const {
    int n = 0;
    for (size_t i = 0; i + 3 <= 3 * size_t(1250) * 950; i += 3) n += scene_px(&prb[i]) == c;
    return n;
  }
};

TEST_F(Raster, ClearFillsColourAndDepth) {
  EXPECT_EQ(at(0, 0), 0x102030);
  EXPECT_EQ(at(1249, 949), 0x102030);
  EXPECT_EQ(depth(600, 400), ZCLEAR);
  EXPECT_EQ(zbuf[ZBUF_ENTRIES - 1], ZCLEAR);
}

TEST_F(Raster, QuadFillsExactlyItsPixels) {
  rect(10, 20, 15, 25, 5, 0xFF0000);
  EXPECT_EQ(count(0xFF0000), 36);
  EXPECT_EQ(at(10, 20), 0xFF0000);
  EXPECT_EQ(at(15, 25), 0xFF0000);
  EXPECT_EQ(at(9, 20), 0x102030);
  EXPECT_EQ(at(16, 25), 0x102030);
  EXPECT_EQ(at(12, 26), 0x102030);
  EXPECT_EQ(depth(12, 22), 5);
}

TEST_F(Raster, TriangleLikeQuadHasStraightEdges) {
  // A quadrilateral with two equal corners: a right triangle of 11 rows.
  const int x[4] = {100, 110, 100, 100}, y[4] = {100, 110, 110, 100}, z[4] = {0, 0, 0, 0};
  fill_quad(s, x, y, z, 0x00FF00, 0);
  for (int r = 0; r <= 10; ++r) {
    EXPECT_EQ(at(100 + r, 100 + r), 0x00FF00) << r;  // the diagonal edge
    if (r < 10) EXPECT_EQ(at(101 + r, 100 + r), 0x102030) << r;
  }
  EXPECT_EQ(count(0x00FF00), 66);  // 1 + 2 + ... + 11
}

TEST_F(Raster, NearBoxHidesFarOneInEitherOrder) {
  rect(50, 50, 60, 60, 100, 0xFF0000);  // far
  rect(55, 55, 65, 65, 10, 0x0000FF);   // near
  EXPECT_EQ(at(57, 57), 0x0000FF);
  EXPECT_EQ(at(52, 52), 0xFF0000);
  rect(200, 50, 210, 60, 10, 0x0000FF);  // near first
  rect(205, 55, 215, 65, 100, 0xFF0000);
  EXPECT_EQ(at(207, 57), 0x0000FF);
  EXPECT_EQ(at(213, 63), 0xFF0000);
}

TEST_F(Raster, DepthInterpolatesAlongASpan) {
  zhline_hor(s, 0, 10, 0, 100, 1000, 0xFFFFFF);
  EXPECT_EQ(depth(0, 10), 0);
  EXPECT_EQ(depth(50, 10), 500);
  EXPECT_EQ(depth(100, 10), 1000);
  // A plane crossing it at depth 500 wins on its near half only.
  zhline_hor(s, 0, 10, 500, 100, 500, 0x000001);
  EXPECT_EQ(at(40, 10), 0xFFFFFF);
  EXPECT_EQ(at(60, 10), 0x000001);
}

TEST_F(Raster, SpansClipToTheFrame) {
  zhline_hor(s, 1240, 5, 0, 1400, 0, 0xABCDEF);
  EXPECT_EQ(at(1249, 5), 0xABCDEF);
  EXPECT_EQ(at(0, 6), 0x102030);  // nothing wrapped onto the next row
  zhline_hor(s, -50, 949, 0, 3, 0, 0xABCDEF);
  EXPECT_EQ(at(0, 949), 0xABCDEF);
  zhline_hor(s, 0, 950, 0, 10, 0, 0xFFFFFF);  // below the frame: nothing
  zhline_hor(s, 0, -1, 0, 10, 0, 0xFFFFFF);
  EXPECT_EQ(count(0xFFFFFF), 0);
}

TEST_F(Raster, TransparentSpanBlendsAndKeepsDepth) {
  s.g_trans2 = 0.75f;
  rect(10, 10, 20, 20, 50, 0xFFFFFF, ZF_TRANSPARENT);
  // new = colour + (old - colour) * 192/256, channel by channel.
  EXPECT_EQ(at(15, 15), blend(0x102030, 0xFFFFFF, 192));
  EXPECT_EQ(depth(15, 15), ZCLEAR);
  // Behind something nearer it leaves the pixel alone.
  rect(30, 10, 40, 20, 5, 0x00FF00);
  rect(30, 10, 40, 20, 50, 0xFFFFFF, ZF_TRANSPARENT);
  EXPECT_EQ(at(35, 15), 0x00FF00);
}

TEST_F(Raster, OutlineInADarkerColour) {
  rect(300, 300, 320, 320, 5, 0xC08040, ZF_OUTLINE);
  EXPECT_EQ(at(300, 310), blend(0, 0xC08040, 30));
  EXPECT_EQ(at(310, 310), 0xC08040);
  rect(400, 300, 420, 320, 5, 0xE0E0E0, ZF_OUTLINE);
  EXPECT_EQ(at(400, 310), 0xA0A0A0);
}

// The board texture seen with all angles zero: unrotated, unscaled, centred
// on (625, 475); tag 3 texels are opaque, tag 0 let deeper objects show.
struct Texture : Raster {
  static constexpr int S = 360;
  std::vector<uint8_t> bbuf = std::vector<uint8_t>(3 * (S + 1) * (S + 1), 0);
  void SetUp() override {
    Raster::SetUp();
    s.bbuf = bbuf.data();
    s.bbuf_size = bbuf.size();
    s.bstride = S + 1;
    s.S3DSIZE = S;
    s.g_trans = 0.75f;
    for (size_t i = 0; i < bbuf.size(); i += 3) scene_put(&bbuf[i], 0xECEAD8);  // tag 0
  }
  void texel(int x, int y, int32_t c) { scene_put(&bbuf[3 * (size_t(y) * (S + 1) + x)], c); }
  void map(int z) {
    const int h = S / 2;
    const int x[4] = {625 - h, 625 + h, 625 + h, 625 - h};
    const int y[4] = {475 - h, 475 - h, 475 + h, 475 + h};
    const int zz[4] = {z, z, z, z};
    fill_quad(s, x, y, zz, 0, ZF_TEXTURE);
  }
};

TEST_F(Texture, ZeroAnglesLayTheBoardUnrotatedAroundTheCentre) {
  texel(0, 0, 0x000003);
  texel(S, S, 0x0000FF);
  texel(17, 200, 0x808083);
  s.g_trans = 0.0f;  // background opaque: every texel as it is
  map(-100);
  EXPECT_EQ(at(625 - S / 2, 475 - S / 2), 0x000003);
  EXPECT_EQ(at(625 + S / 2, 475 + S / 2), 0x0000FF);
  EXPECT_EQ(at(625 - S / 2 + 17, 475 - S / 2 + 200), 0x808083);
  EXPECT_EQ(at(625, 475), 0xECEAD8);
  EXPECT_EQ(at(625 - S / 2 - 1, 475), 0x102030);  // outside the board
}

TEST_F(Texture, OpaqueTexelHidesWhatIsBehindSeeThroughTexelShowsIt) {
  rect(600, 450, 650, 500, 100, 0xFF0000);  // an object behind the board
  texel(S / 2, S / 2, 0x000003);            // ink at the centre
  map(-100);
  EXPECT_EQ(at(625, 475), 0x000003);
  EXPECT_EQ(depth(625, 475), -100);  // ink writes its depth
  // Background: the object shows through by g_trans.
  EXPECT_EQ(at(626, 475), blend(0xFF0000, 0xECEAD8, 192));
  EXPECT_EQ(depth(626, 475), 100);
  // An object in front of the board is not touched.
  rect(700, 450, 710, 460, -200, 0x00FF00);
  map(-100);
  EXPECT_EQ(at(705, 455), 0x00FF00);
}

// ---- the cube view on an engine ----

struct CubeView : ::testing::Test {
  TestEngine t;
  Engine& e = *t;
  void SetUp() override {
    init_defaults(e);
    e.files.suddirname = KELVO_HOME_DIR;
    GxInit(e);
    test::load_puzzle(e, "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2");
    e.cs.board_mode &= ~BOARD_2D;
    e.cs.anglex = VIEW3D_AX;
    e.cs.angley = VIEW3D_AY;
  }
};

TEST_F(CubeView, ClickOnADrawnCandidateHitsItAndFarAwayNothing) {
  render_frame(e);
  ASSERT_TRUE(e.scene.cube);
  int sx, sy;
  window_origin(e, sx, sy);
  int n = 81 * 4 + 9 * 3;  // the first live candidate from r5c4 on
  while ((e.cube.G99[n] & CUBE_STATE) != CUBE_LIVE) ++n;
  float p[3];
  cand_scene_pos(e, n % 81 / 9, n / 81, n % 9, p[0], p[1], p[2]);
  int fx, fy, fz;
  Rfvec(e.scene.pr, p, fx, fy, fz);
  // Panel position of the frame pixel: frame - window origin + blit offset.
  e.loop.wox = fx - sx + e.lay.BLITX;
  e.loop.woy = fy - sy + e.lay.BLITY;
  ASSERT_EQ(get_pos_coord(e), 1);
  EXPECT_EQ(e.ptr.g_lad, n);
  // 40 pixels left of the cube's corner nothing is drawn.
  float c[3] = {-float(e.grid.S3DSIZE), float(e.grid.S3DSIZE), 0};
  Rfvec(e.scene.pr, c, fx, fy, fz);
  e.loop.wox = fx - sx + e.lay.BLITX - 40;
  e.loop.woy = fy - sy + e.lay.BLITY;
  EXPECT_EQ(get_pos_coord(e), 0);
}

// Panel position of candidate n as the cube draws it.
void panel_pos(const Engine& e, int n, int& x, int& y) {
  float p[3];
  cand_scene_pos(e, n % 81 / 9, n / 81, n % 9, p[0], p[1], p[2]);
  int fx, fy, fz, sx, sy;
  Rfvec(e.scene.pr, p, fx, fy, fz);
  window_origin(e, sx, sy);
  x = fx - sx + e.lay.BLITX;
  y = fy - sy + e.lay.BLITY;
}

TEST_F(CubeView, TwoClicksOnCandidatesInTheCubePlaceTheRowTruth) {
  gr_startup(e);
  e.cs.a_options = OPT_TRUTHS;
  render_frame(e);
  const int a = 81 * 3 + 9 * 4 + 2, b = 81 * 3 + 9 * 8 + 2;  // 3r4c5, 3r4c9
  ASSERT_EQ(e.cube.G99[a] & CUBE_STATE, CUBE_LIVE);
  ASSERT_EQ(e.cube.G99[b] & CUBE_STATE, CUBE_LIVE);
  int x, y;
  panel_pos(e, a, x, y);
  pointer_event(e, PtrEvent::LeftDown, x + 2, y - 1, 0);
  pointer_event(e, PtrEvent::LeftUp, x + 2, y - 1, 0);
  EXPECT_TRUE(e.cube.cur3d[a]);
  panel_pos(e, b, x, y);
  pointer_event(e, PtrEvent::LeftDown, x, y, 0);
  pointer_event(e, PtrEvent::LeftUp, x, y, 0);
  ASSERT_NE(e.ebuf.buset, nullptr);
  EXPECT_TRUE(bu_test(e.ebuf.buset, 9 * 3 + 2));  // the row-digit set 3R4
  EXPECT_FALSE(e.cube.cur3d[a]);
}

TEST_F(CubeView, FollowsThePointerFromWhereItEntersAndFreezesOnTheRightButton) {
  // Entered by a double click far beside the board, the cube shows the
  // default view (no jump to a steep tilt that leaves its top outside the
  // window); then 300 pixels of pointer movement turn it by one radian.
  e.cs.board_mode |= BOARD_2D;
  e.cs.anglex = e.cs.angley = 0;
  render_frame(e);
  pointer_event(e, PtrEvent::RightDClick, 880, 470, 0);
  ASSERT_EQ(e.ptr.g_drag.load(), 1);
  render_frame(e);
  EXPECT_FLOAT_EQ(e.cs.anglex, VIEW3D_AX);
  EXPECT_FLOAT_EQ(e.cs.angley, VIEW3D_AY);
  e.loop.wox = 1180;
  render_frame(e);
  EXPECT_NEAR(e.cs.angley, VIEW3D_AY + 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(e.cs.anglex, VIEW3D_AX);
  // Right button: frozen where it is, then the pointer no longer turns it.
  pointer_event(e, PtrEvent::RightDown, 1180, 470, 0);
  EXPECT_EQ(e.ptr.g_drag.load(), 0);
  e.loop.wox = 100;
  render_frame(e);
  EXPECT_NEAR(e.cs.angley, VIEW3D_AY + 1.0f, 1e-5f);
  // A right click at the freeze point follows again from the same angles.
  pointer_event(e, PtrEvent::RightDown, 1181, 470, 0);
  ASSERT_EQ(e.ptr.g_drag.load(), 1);
  render_frame(e);
  EXPECT_NEAR(e.cs.angley, VIEW3D_AY + 1.0f, 1e-5f);
  EXPECT_NEAR(e.cs.anglex, VIEW3D_AX, 1e-5f);
  e.loop.woy = 470 + 150;
  render_frame(e);
  EXPECT_NEAR(e.cs.anglex, VIEW3D_AX + 0.5f, 1e-5f);
}

TEST_F(CubeView, PerspectiveShrinksTheFarSide) {
  e.cs.g_dispmode |= DM_PERSPECTIVE;
  render_frame(e);
  ASSERT_GT(e.scene.pr.persp, 0);
  EXPECT_LT(proj_scale(e.scene.pr, 100), proj_scale(e.scene.pr, 0));
  EXPECT_GT(proj_scale(e.scene.pr, -100), proj_scale(e.scene.pr, 0));
}

TEST_F(CubeView, EnteringWithoutAnglesTakesTheDefaultViewAndTwoDIsFlat) {
  e.cs.anglex = e.cs.angley = 0;
  render_frame(e);
  EXPECT_FLOAT_EQ(e.cs.anglex, VIEW3D_AX);
  EXPECT_FLOAT_EQ(e.cs.angley, VIEW3D_AY);
  EXPECT_EQ(e.gx.g_board_2d, 0);
  e.cs.board_mode |= BOARD_2D;
  render_frame(e);
  EXPECT_FALSE(e.scene.cube);
  EXPECT_EQ(e.gx.g_board_2d, 1);
  const int16_t* X = nullptr;
  const int16_t* Y = nullptr;
  EXPECT_FALSE(cube_screen_pos(e, &X, &Y));
}

bool near_colour(int32_t a, int32_t b, int tol) {
  for (int sh = 0; sh < 24; sh += 8)
    if (std::abs(((a >> sh) & 255) - ((b >> sh) & 255)) > tol) return false;
  return true;
}

TEST_F(CubeView, CandidatesShowInTheirDigitColours) {
  e.cs.g_analmode &= ~0x4;  // unlit: faces in the colour itself, seen through the glass
  render_frame(e);
  int found = 0;
  for (int d = 0; d < 9; ++d) {
    const int32_t c = e.gx._spectrum2[d];
    bool seen = false;
    for (size_t i = 0; i + 3 <= 3 * size_t(PRB_W) * PRB_H && !seen; i += 3)
      seen = near_colour(scene_px(&e.gx.prb[i]), c, 28);
    found += seen;
  }
  EXPECT_EQ(found, 9);
}

TEST_F(CubeView, SizesMagnifyTheCube) {
  int width[3];
  const uint32_t sizes[3] = {DM_3D_SMALL, DM_3D_NORMAL, DM_3D_LARGE};
  for (int k = 0; k < 3; ++k) {
    e.cs.g_dispmode = (e.cs.g_dispmode & ~DM_3D_SIZES) | sizes[k];
    render_frame(e);
    float a[3] = {-216, 216, 0}, b[3] = {216, 216, 0};
    int x0, y0, z0, x1, y1, z1;
    Rfvec(e.scene.pr, a, x0, y0, z0);
    Rfvec(e.scene.pr, b, x1, y1, z1);
    width[k] = std::abs(x1 - x0);
  }
  EXPECT_LT(width[0], width[1]);
  EXPECT_LT(width[1], width[2]);
}

}  // namespace
}  // namespace kelvo
