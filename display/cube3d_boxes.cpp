// Objects of the 3D scene: boxes built from one unit box, the board plane,
// the floor and back wall, the glass cube, the candidate boxes and their
// label plates.
#include <algorithm>

#include "control/engine.h"
#include "display/cube3d.h"
#include "display/grid.h"

namespace kelvo {

namespace {

// The six faces of the unit box [-1, 1]^3, four corners each.
constexpr float kFace[6][4][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},        // _ymf
    {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},    // _ypf
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},        // _zmf
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},    // _zpf
    {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}},    // _xmf
    {{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}},        // _xpf
};
// Indices into kFace in its row order; face_light and the two fill orders below name faces by
// these.
enum { YMF, YPF, ZMF, ZPF, XMF, XPF };
// Box faces in fill order.
constexpr int kBoxOrder[6] = {YPF, YMF, ZPF, ZMF, XMF, XPF};
// Glass cube faces in fill order: ZP, ZM, XM, XP, YM, YP.
constexpr int kGlassOrder[6] = {ZPF, ZMF, XMF, XPF, YMF, YPF};

// Colour of every face of the glass cube; xtal_cube hands it to flood_fill with ZF_TEXTURE
// cleared.
constexpr int32_t kGlass = 0x405060;
constexpr int32_t kFloorLine = 0xD0D0D0, kFloorLine3 = 0xA0A0A0, kStem = 0x909090;

// Light value of one face for flood_cube's shading; XPF and any index outside the enum fall to the
// default branch and get axp.
int face_light(const Light& l, int face) {
  switch (face) {
    case YPF: return l.ayp;
    case YMF: return l.aym;
    case ZPF: return l.azp;
    case ZMF: return l.azm;
    case XMF: return l.axm;
    default: return l.axp;
  }
}

// z of the floor plane, nine cells past the cube's -half side. With S3DX 48 and S3DSIZE 432: 9 *
// 48 - 216 = 216, so the floor lies at +half.
float floor_z(const Engine& e) { return 9.0f * e.grid.S3DX - e.grid.S3DSIZE / 2; }

// Projects both ends with Rfvec and adds dz to both depths; draw_floor passes -1 so its lines sit
// one depth unit off the tiles they lie on.
void scene_line(Scene& s, const float* a, const float* b, int32_t colour, int dz) {
  int x0, y0, z0, x1, y1, z1;
  Rfvec(s.pr, a, x0, y0, z0);
  Rfvec(s.pr, b, x1, y1, z1);
  zhline(s, x0, y0, z0 + dz, x1, y1, z1 + dz, colour);
}

}  // namespace

// Cell centres in scene units. With S3DSIZE 432, S3D2 24 and S3DX 48, column 0 gives x = -192 and
// column 8 gives x = 192. Row 0 gives y = 192, and y falls as the row grows. A digit index from 9
// up is taken as a literal z.
void cand_scene_pos(const Engine& e, int c, int r, int d, float& x, float& y, float& z) {
  const GridState& G = e.grid;
  const int half = G.S3DSIZE / 2;
  x = float(-half + G.S3D2 + c * G.S3DX);
  y = float(half - r * G.S3DX - G.S3D2);
  z = d >= 9 ? float(d) : float(-half + G.S3D2 + d * G.S3DX);
}

// With ZF_TEXTURE the caller's corners are overwritten in place: every z becomes +BOARD_ZOFF under
// BOARD_BOTTOM and -BOARD_ZOFF otherwise.
void flood_fill(const Engine& e, Scene& s, float corners[4][3], int32_t colour, int flags) {
  if (flags & ZF_TEXTURE) {
    const float zoff = float(e.grid.BOARD_ZOFF);
    for (int k = 0; k < 4; ++k) corners[k][2] = (e.cs.board_mode & BOARD_BOTTOM) ? zoff : -zoff;
  }
  int x[4], y[4], z[4];
  Rf4p_i_mag(s.pr, corners, x, y, z);
  fill_quad(s, x, y, z, colour, flags);
}

void flood_cube(const Engine& e, Scene& s, float x, float y, float z, float hx, float hy,
                float hz, int32_t colour, int flags) {
  // With FC_CELL the incoming x, y, z are truncated to column, row and digit index, then replaced
  // by that candidate's scene position.
  if (flags & FC_CELL) cand_scene_pos(e, int(x), int(y), int(z), x, y, z);
  const bool shade = (flags & FC_SHADE) && e.scene.cube;
  // Only the low five flag bits reach flood_fill. FC_STEM, FC_CELL, FC_PENCIL and FC_SHADE sit
  // above them and are used only here.
  const int fill = flags & 0x1F;
  for (int f : kBoxOrder) {
    float q[4][3];
    for (int k = 0; k < 4; ++k) {
      q[k][0] = x + kFace[f][k][0] * hx;
      q[k][1] = y + kFace[f][k][1] * hy;
      q[k][2] = z + kFace[f][k][2] * hz;
    }
    // Shaded faces blend the colour toward 0x444444 by the face's light value and get the low two
    // bits set. Shading applies only in the cube view.
    const int32_t c = shade ? (blend(colour, 0x444444, face_light(e.scene.light, f)) | 3) : colour;
    flood_fill(e, s, q, c, fill);
  }
  // The stem runs from the box centre straight to floor_z at the same x and y.
  if ((flags & FC_STEM) && e.scene.cube) {
    const float a[3] = {x, y, z}, b[3] = {x, y, floor_z(e)};
    scene_line(s, a, b, kStem, 0);
  }
}

// The glass spans ±half in x and y but only ±BOARD_ZOFF in z. ZF_TEXTURE is masked off, or
// flood_fill would flatten every face onto the board plane.
void xtal_cube(const Engine& e, Scene& s, int flags) {
  const float h = float(e.grid.S3DSIZE / 2), hz = float(e.grid.BOARD_ZOFF);
  for (int f : kGlassOrder) {
    float q[4][3];
    for (int k = 0; k < 4; ++k) {
      q[k][0] = kFace[f][k][0] * h;
      q[k][1] = kFace[f][k][1] * h;
      q[k][2] = kFace[f][k][2] * hz;
    }
    flood_fill(e, s, q, kGlass, flags & ~ZF_TEXTURE);
  }
}

// The z of 0 is replaced by flood_fill with the board depth. Colour 0 is passed because the
// texture supplies the pixels.
void map_board_3d(const Engine& e, Scene& s) {
  const float h = float(e.grid.S3DSIZE / 2);
  float q[4][3] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
  flood_fill(e, s, q, 0, ZF_TEXTURE);
}

// Tiles colour by box in a checkerboard: (r/3 + c/3) even takes bgcol. For example r 4, c 1 gives
// 1 + 0, odd, so it takes bgcol2. The floor and its lines are left out when the board is the
// bottom plane.
void draw_floor(const Engine& e, Scene& s) {
  const GridState& G = e.grid;
  const float h = float(G.S3DSIZE / 2), step = float(G.S3DX);
  if (!(e.cs.board_mode & BOARD_BOTTOM)) {
    const float z = floor_z(e);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        const float x0 = -h + c * step, x1 = x0 + step, y0 = h - r * step, y1 = y0 - step;
        float q[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
        const bool light = ((r / 3) + (c / 3)) % 2 == 0;
        flood_fill(e, s, q, light ? e.gx.bgcol : e.gx.bgcol2, 0);
      }
    for (int i = 0; i <= 9; ++i) {
      const int32_t col = i % 3 == 0 ? kFloorLine3 : kFloorLine;
      const float a[3] = {-h + i * step, h, z}, b[3] = {-h + i * step, -h, z};
      const float c[3] = {-h, h - i * step, z}, d[3] = {h, h - i * step, z};
      scene_line(s, a, b, col, -1);
      scene_line(s, c, d, col, -1);
    }
  }
  // The back wall stands at y = +h, the row-0 side, from z = -h down to the floor. It is drawn
  // whether or not the board is at the bottom.
  if (e.cs.g_dispmode & DM_BACK_WALL) {
    const float zf = floor_z(e);
    float q[4][3] = {{-h, h, -h}, {h, h, -h}, {h, h, zf}, {-h, h, zf}};
    flood_fill(e, s, q, e.gx.g_clfloor, 0);
    for (int i = 0; i <= 9; ++i) {
      const int32_t col = i % 3 == 0 ? kFloorLine3 : kFloorLine;
      const float a[3] = {-h + i * step, h, -h}, b[3] = {-h + i * step, h, zf};
      const float c[3] = {-h, h, -h + i * step}, d[3] = {h, h, -h + i * step};
      scene_line(s, a, b, col, -1);
      scene_line(s, c, d, col, -1);
    }
  }
}

// A size of 14 gives a = 7, filling rows y-7..y+6 and columns x-7..x+6 at depth z.
void one_plate(const Engine& e, Scene& s, int x, int y, int z, int digit, int size,
               int32_t colour) {
  if (size > 0) {
    const int a = size / 2;
    for (int row = y - a; row < y - a + size; ++row)
      zhline_hor(s, x - a, row, z, x - a + size - 1, z, colour);
  }
  int w = 0, h = 0;
  // The digit comes from font 0, starts 3 pixels left of x and is centred vertically on y.
  const uint8_t* gl = glyph_of(e.gx, '0' + digit, 0, w, h);
  if (!gl || !s.prb) return;
  const int32_t ink = spot_ink(colour & 0xFFFFFF);
  const int x0 = x - 3, y0 = y - h / 2;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w && gl[r * w + c] != 8; ++c) {
      // Each row stops at the end-of-row byte, and only ink bytes are plotted.
      if (gl[r * w + c] != 7) continue;
      const int px = x0 + c, py = y0 + r;
      if (px < 0 || px >= PRB_W || py < 0 || py >= PRB_H) continue;
      const size_t k = size_t(py) * PRB_W + px;
      // The digit goes in at z-1 and is skipped where the depth buffer already holds that value or
      // less, so it wins over its own plate at z.
      if (s.zbuf) {
        if (z - 1 >= s.zbuf[k]) continue;
        s.zbuf[k] = z - 1;
      }
      scene_put(s.prb + 3 * k, ink);
    }
}

void load_sud_cube(const Engine& e, Scene& s) {
  const uint32_t dm = e.cs.g_dispmode;
  const bool labels = dm & DM_LABELS_3D;
  const bool values = dm & DM_VALUES_3D;
  const bool hide = dm & DM_HIDE_CANDIDATES;
  // Box shading follows bit 0x4 of the analysis mode.
  const int shade = (e.cs.g_analmode & 0x4) ? FC_SHADE : 0;
  const SceneState& v = e.scene;
  // Opaque boxes first, so that the glass drawn after sees them.
  for (int n = 0; n < NCAND; ++n) {
    const int state = e.cube.G99[n] & CUBE_STATE;
    const int d = n % 9;
    const bool live = state == CUBE_LIVE && !hide;
    const bool value = state == CUBE_TRUE && values;
    if (!live && !value) continue;
    float p[3];
    cand_scene_pos(e, n % 81 / 9, n / 81, d, p[0], p[1], p[2]);
    const int32_t colour = e.gx._spectrum2[d];
    // Half-sizes: value boxes are thin 7x7x1 slabs, live candidates 7x8x2.
    const float hx = value ? 7.0f : 7.0f, hy = value ? 7.0f : 8.0f, hz = value ? 1.0f : 2.0f;
    flood_cube(e, s, p[0], p[1], p[2], hx, hy, hz, colour, shade | ZF_OUTLINE);
    if (labels || value) {
      int sx, sy, sz;
      Rfvec(s.pr, p, sx, sy, sz);
      // The label is drawn 9 depth units off the box centre. Values get a 14-pixel plate; plain
      // labels get none.
      one_plate(e, s, sx, sy, sz - 9, d + 1, value ? 14 : 0, colour);
    }
  }
  // Candidates with a state in the logic shown: a glass box around them, red
  // for an elimination, green and one size larger for an assignment, white
  // for the others (truth candidates, fins, ...).
  for (int n = 0; n < NCAND; ++n) {
    // Only live, shown candidates with a nonzero hbg state get a glass box. With CD 8 the
    // half-size is 13, or 15 for an assignment, and the z half-size is half of that.
    const int state = e.cube.hbg[n];
    if ((e.cube.G99[n] & CUBE_STATE) != CUBE_LIVE || hide || state == 0) continue;
    int32_t colour = 0xFFFFFF;
    float h = float(v.CD + 5);
    if (state == 2 || state == 3 || state == 13) {
      colour = 0xC00000;
    } else if (state == 4) {
      colour = 0x00D070;
      h += 2;
    }
    flood_cube(e, s, float(n % 81 / 9), float(n / 81), float(n % 9), h, h, h * 0.5f, colour,
               int(FC_CELL) | ZF_TRANSPARENT | ZF_OUTLINE_SAME);
  }
}

}  // namespace kelvo
