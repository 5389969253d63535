// The board image: box backgrounds and lines, then every cell with its marks,
// filter, value or pencil-mark candidates, drawn into the board buffer.
//
// Colours carry their mapping tag in the two low bits of blue: backgrounds 0
// (see-through), marks 1 (tinted), ink and spots 3 (opaque).
#include <algorithm>

#include "display/grid.h"
#include "control/engine.h"

namespace kelvo {

namespace {

// Position of candidate d in the cell's 3 x 3 pattern; d = 0 is the centre.
constexpr int _xo[10] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2};
constexpr int _yo[10] = {1, 0, 0, 0, 1, 1, 1, 2, 2, 2};
// Spread of the candidates while sets are hovered.
constexpr int xxoff[9] = {-4, -4, -4, 0, 0, 0, 4, 4, 4};
constexpr int yyoff[9] = {-4, 0, 4, -4, 0, 4, -4, 0, 4};

constexpr int kWhite = 0xFFFFFF;
constexpr int kInkDark = 3;
constexpr int kCandPlain = 0x505053;
constexpr int kCandNoSpot = 0x08000000;  // state colour: red digit, no spot
constexpr int kSpotPressed = 0x20000000;
constexpr int kSpotRaised = 0x10000000;
// Digit filter fills are light, so that the dark candidate ink (kCandPlain),
// the values and the logic spots stay readable on them: a tint of the digit's
// colour, or grey for several digits. The low bits tag them as tinted, like
// the cell marks, so Shift on the "Logic Visibility" slider sets their strength.
constexpr int kFilterPaper = 0xE0DDD4;
constexpr int kFilterTintWeight = 200;  // of 256 for the paper
constexpr int kAllDigits = 0xBABAB9;     // several digits, all in the cell
constexpr int kSomeDigits = 0xD4D4D5;    // several digits, some in the cell
constexpr int kBoxGray = 0x777777;
constexpr int kCrossInk = 0x0000A3;
constexpr int kAurBar = 0xFF0003;
constexpr int kSelectFrame = 0x2080F3;
constexpr int kErrorFrame = 0xE00003;

// Cell corners on the canvas.
int cell_x(const Engine& e, const Canvas& cv, int c) { return cv.XO + 4 * e.gx.CHX * c; }
int cell_y(const Engine& e, const Canvas& cv, int r) { return cv.YO + 4 * e.gx.CHX * r; }

int box_background(const Canvas& cv, int c, int r) {
  return ((c / 3 + r / 3) & 1) ? cv.bgcol2 : cv.bgcol;
}

// Live candidates of a cell as a nine-bit mask (bit d-1 for digit d).
int live_mask(const Engine& e, int c, int r) {
  const uint8_t* g = e.cube.G99 + 81 * r + 9 * c;
  int m = 0;
  for (int d = 0; d < 9; ++d)
    if (g[d] & CUBE_LIVE) m |= 1 << d;
  return m;
}

// Digit placed in the cell (1..9), 0 when open.
int cell_value(const Engine& e, int c, int r) {
  const uint8_t* g = e.cube.G99 + 81 * r + 9 * c;
  for (int d = 0; d < 9; ++d)
    if ((g[d] & CUBE_STATE) == CUBE_TRUE) return d + 1;
  return 0;
}

// _spot colour of a state; states outside the table have none.
int spot_colour(const Engine& e, int state) {
  return state > 0 && state < 14 ? e.gx._spot[state] : 0;
}

int any_cmark(const Engine& e) {
  for (uint8_t m : e.cube.cmark)
    if (m & 15) return 1;
  return 0;
}

// Cell marks: the light digit colours lightened once more, so that candidates
// stay readable on every mark at every highlight intensity.
constexpr int kMarkWhite = 104;  // of 256

int mark_colour(const Engine& e, int m) {
  return m >= 1 && m <= 8 ? blend(kWhite, e.gx.wwcolor[m], kMarkWhite) : e.gx.hlcolor[10];
}

int tinted(int colour) { return (colour & ~3) | 1; }

// The light tint of digit d's colour.
int digit_tint(const Engine& e, int d) {
  return tinted(blend(kFilterPaper, e.gx.twcolor[d], kFilterTintWeight));
}

}  // namespace

int filter_colour(const Engine& e, int c, int r) {
  const uint32_t f = e.cs.g_filter;
  const int digits = int(f >> 6) & 0x1FF;
  if (!digits) return 0;
  const int mode = int(f & 7);
  if (mode == 0) {
    const int held = live_mask(e, c, r) & digits;
    if (!held) return 0;
    if (__bits[held] == 1) return digit_tint(e, __posx[held]);
    return tinted(held == digits ? kAllDigits : kSomeDigits);
  }
  if (mode == 1) {
    // Hatch: cells seen by a placed filtered digit.
    for (int d = 1; d <= 9; ++d) {
      if (!(digits >> (d - 1) & 1)) continue;
      for (int k = 0; k < 81; ++k) {
        const int kr = k / 9, kc = k % 9;
        if (cell_value(e, kc, kr) != d) continue;
        if (kr == r || kc == c || (kr / 3 == r / 3 && kc / 3 == c / 3)) return digit_tint(e, d);
      }
    }
  }
  return 0;
}

namespace {

bool candidate_hidden(const Engine& e, int d) {
  const uint32_t f = e.cs.g_filter;
  const int digits = int(f >> 6) & 0x1FF;
  return (f & 7) == 2 && digits && !(digits >> (d - 1) & 1);
}

// The glyph of a candidate drawn on a spot, box or plain by its colour.
void draw_candidate(const Engine& e, Canvas& cv, int code, int x, int y, int colour, uint8_t cube) {
  const GridState& G = e.grid;
  const int font = G.basefont;
  if (colour == kCandNoSpot) {
    GxChroo(cv, code, x, y, 0xCC0003, GX_TRANSPARENT, font);
    return;
  }
  if (colour == e.gx.CL_CAND) {
    int ink = kCandPlain;
    if (e.cs.g_dispmode & DM_HIDE_CANDIDATES)
      ink = (cube & CUBE_BLUE) ? 0x0000F3 : (cube & CUBE_RED) ? 0xF30003 : kWhite;
    GxChroo(cv, code, x, y, ink, GX_TRANSPARENT, font);
    return;
  }
  const bool small = e.gx.CHX <= 12;
  auto spot = [&](int ink, int fill) {
    if (small)
      GxChrCirSip(cv, code, x, y, ink, fill, 0, font);
    else
      GxChrCirS(cv, code, x, y, ink, fill, 0, font);
  };
  switch (colour) {
    case 0x007703:
      spot(kWhite, kBoxGray);
      return;
    case 0xA880E3:
      spot(kInkDark, 0xA880E3);
      return;
    case 0xE06063:
      GxChrShad(cv, code, x, y, 0xE06063, kInkDark, GX_TRANSPARENT, font);
      return;
    default:
      break;
  }
  const int fill = colour & 0xFFFFFF;
  const int ink = spot_ink(fill);
  if (colour & kSpotPressed)
    GxChrBoxS(cv, code, x, y, ink, fill, 0, font);
  else if (colour & kSpotRaised)
    GxChrBoxP(cv, code, x, y, ink, fill, 0, font);
  else
    spot(ink, fill);
}

}  // namespace

int spot_ink(int colour) {
  const int red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
  return (red & 0x3F) + green + (blue & 0x3F) < 205 ? kWhite : kInkDark;
}

void cand_anchor(const Engine& e, int c, int r, int d, int& x, int& y) {
  const int chx = e.gx.CHX;
  d = std::clamp(d, 0, 9);
  x = 4 * chx * c + (chx + 2) * _xo[d] + chx / 2 + 1 + (chx == 14 ? 1 : 0);
  y = 4 * chx * r + (chx + 2) * _yo[d] + chx / 2 - 3;
  if (d > 0 && (e.grid.g_moveit || e.grid.g_setlap)) {
    x += xxoff[d - 1];
    y -= yyoff[d - 1];
  }
}

void clearsquare(const Engine& e, Canvas& cv, int c, int r, int colour) {
  const int x = cell_x(e, cv, c), y = cell_y(e, cv, r), s = 4 * e.gx.CHX;
  GxFilledBox(cv, x + 1, y + 1, x + s - 1, y + s - 1, colour);
}

void show_filter(const Engine& e, Canvas& cv, int c, int r, int colour, int inset) {
  const int x = cell_x(e, cv, c), y = cell_y(e, cv, r), s = 4 * e.gx.CHX;
  GxFilledBox(cv, x + inset, y + inset, x + s - inset, y + s - inset, colour);
}

void marksquare(const Engine& e, Canvas& cv, int c, int r, int colour, int filtered) {
  const int x = cell_x(e, cv, c), y = cell_y(e, cv, r), s = 4 * e.gx.CHX;
  const int tint = (colour & ~3) | 1;
  if (filtered) {
    // The filter fill sits inside; the mark keeps to the rim around it.
    const int rim = e.gx.CHX == 9 ? 4 : e.gx.CHX == 11 ? 5 : 6;
    for (int i = 1; i <= rim; ++i) GxBox(cv, x + i, y + i, x + s - i, y + s - i, tint);
    return;
  }
  GxFilledBox(cv, x + 2, y + 2, x + s - 2, y + s - 2, tint);
  // Sunken: dark upper-left edges, light lower-right edges.
  const int dark = blend(0, tint, 96) | 1, light = 0xFFFFFD;
  mline(cv, cv.__buf, x + 2, y + 2, x + s - 2, y + 2, cv.__bdx, dark);
  mline(cv, cv.__buf, x + 2, y + 2, x + 2, y + s - 2, cv.__bdx, dark);
  mline(cv, cv.__buf, x + 3, y + s - 2, x + s - 2, y + s - 2, cv.__bdx, light);
  mline(cv, cv.__buf, x + s - 2, y + 3, x + s - 2, y + s - 2, cv.__bdx, light);
}

void popsquare(const Engine& e, Canvas& cv, int c, int r, int colour) {
  const int x = cell_x(e, cv, c), y = cell_y(e, cv, r), s = 4 * e.gx.CHX;
  GxBox(cv, x + 1, y + 1, x + s - 1, y + s - 1, colour);
  GxBox(cv, x + 2, y + 2, x + s - 2, y + s - 2, colour);
}

void candy_box(const Engine& e, Canvas& cv, int c, int r, int d) {
  int x, y;
  cand_anchor(e, c, r, d, x, y);
  x += cv.XO;
  y += cv.YO;
  GxBox(cv, x - 4, y, x + 10, y + 14, kBoxGray);
  if (e.gx.CHX == 14) GxBox(cv, x - 5, y - 1, x + 11, y + 15, kBoxGray);
}

void hlcand_box(const Engine& e, Canvas& cv, int c, int r, int d, int colour) {
  int x, y;
  cand_anchor(e, c, r, d, x, y);
  x += cv.XO;
  y += cv.YO;
  GxFilledBox(cv, x - 3, y + 1, x + 9, y + 13, colour | 3);
  GxBox(cv, x - 4, y, x + 10, y + 14, kWhite);
}

void candy_mark(const Engine& e, Canvas& cv, int c, int r, int d, int flags) {
  int x, y;
  cand_anchor(e, c, r, d, x, y);
  x += cv.XO;
  y += cv.YO;
  if (flags & CUBE_CMARK) {
    GxChroo(cv, 'X', x, y, kCrossInk, GX_TRANSPARENT, e.grid.basefont);
    GxChroo(cv, 'X', x + 1, y, kCrossInk, GX_TRANSPARENT, e.grid.basefont);
  }
  if (flags & CUBE_AUR) GxFilledBox(cv, x + 6, y + 1, x + 9, y + 2, kAurBar);
}

void wr(const Engine& e, Canvas& cv, int digit, int c, int r, int pos, int colour, int bg) {
  if (digit < 1 || digit > 9 || c < 0 || c > 8 || r < 0 || r > 8) return;
  if (colour == bg) return;
  int x, y;
  cand_anchor(e, c, r, pos, x, y);
  x += cv.XO;
  y += cv.YO;
  const int code = '0' + digit;
  if (pos == 0) {
    const GridState& G = e.grid;
    if (dfs_u16(e, DFS_DISPLAY) & DISP_SMALL_GRID) {
      x += 1;
      y += 5;
    }
    const uint8_t zone = e.cube.zone[9 * c + r];
    if ((dfs_u16(e, DFS_DISPLAY) & DISP_ZONES) && (zone & 0x40))
      GxChrShad(cv, code, x - 4, y - 7, colour, 0, GX_TRANSPARENT, G.BigFNT);
    else
      GxChroo(cv, code, x - 3, y - 7, colour, GX_TRANSPARENT, G.BigFNT);
    return;
  }
  if (!e.grid.usespot) {
    GxChroo(cv, code, x, y - 2, colour, GX_TRANSPARENT, 6);
    return;
  }
  draw_candidate(e, cv, code, x, y, colour, e.cube.G99[81 * r + 9 * c + pos - 1]);
}

void border_board(const Engine& e, Canvas& cv, int colour) {
  const int s = 36 * e.gx.CHX;
  GxBox(cv, cv.XO, cv.YO, cv.XO + s, cv.YO + s, colour);
}

void show_board(const Engine& e, Canvas& cv, int full) {
  const DisplayState& g = e.gx;
  const int s = 36 * g.CHX, step = 4 * g.CHX;
  if (full)
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) clearsquare(e, cv, c, r, box_background(cv, c, r));
  for (int i = 1; i <= 8; ++i) {
    const int colour = (i == 3 || i == 6) ? g.TOP_GRID2 : g.TOP_GRID;
    const int x = cv.XO + step * i, y = cv.YO + step * i;
    mline(cv, cv.__buf, x, cv.YO, x, cv.YO + s, cv.__bdx, colour);
    mline(cv, cv.__buf, cv.XO, y, cv.XO + s, y, cv.__bdx, colour);
  }
  if (g.g_editmode)
    border_board(e, cv, 0);
  else if (full)
    border_board(e, cv, cv.cube_bg);
}

void show_stateNN(const Engine& e, Canvas& cv) {
  const DisplayState& g = e.gx;
  const CubeState& cu = e.cube;
  const uint16_t opts = dfs_u16(e, DFS_DISPLAY);
  const int marks = any_cmark(e);
  const int inset = !marks ? 3 : g.CHX == 9 ? 5 : g.CHX == 11 ? 6 : 7;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int k = 9 * c + r;  // cell grids are column-major
      // 1. background, the cells of the ALS entries, zones
      int bg = box_background(cv, c, r);
      if ((e.cs.g_dispmode & DM_ALS) && e.grid.als_mark[k]) bg = mark_colour(e, e.grid.als_mark[k]);
      if ((opts & DISP_ZONES) && (cu.zone[k] & 15)) bg = g.hlcolor[cu.zone[k] & 15];
      clearsquare(e, cv, c, r, bg);
      // 2. digit filter
      const int fcol = filter_colour(e, c, r);
      if (fcol) show_filter(e, cv, c, r, fcol, inset);
      // 3. cell mark
      if (cu.cmark[k] & 15) marksquare(e, cv, c, r, mark_colour(e, cu.cmark[k] & 15), fcol != 0);
      if (cu.cur2d[k]) popsquare(e, cv, c, r, kSelectFrame);
      if (cu.hlflag[k])
        GxBox(cv, cell_x(e, cv, c) + 1, cell_y(e, cv, r) + 1, cell_x(e, cv, c) + 4 * g.CHX - 1,
              cell_y(e, cv, r) + 4 * g.CHX - 1, kErrorFrame);
      const int base = 81 * r + 9 * c;
      // The candidate editor's grey box under the pointer, present or not.
      const int hot = e.edit.e_hot - base;
      if (g.g_editmode && hot >= 0 && hot < 9) hlcand_box(e, cv, c, r, hot + 1, g.hlcolor[1]);
      // 4. value
      if (const int v = cell_value(e, c, r)) {
        int colour = (e.cs.g_dispmode & DM_LITE_VALUES) ? 0x606061 : g.CL_SET;
        if (const int s = logic_faded(e, spot_colour(e, cu.hbg[base + v - 1]), colour)) colour = s;
        wr(e, cv, v, c, r, 0, colour, bg);
        continue;
      }
      // 5., 6. candidates, highlighted ones on their box
      for (int d = 1; d <= 9; ++d) {
        const uint8_t b = cu.G99[base + d - 1];
        if (!(b & CUBE_LIVE) || candidate_hidden(e, d)) continue;
        if (cu.cur3d[base + d - 1])
          hlcand_box(e, cv, c, r, d, g.hlcolor[cu.cur3d[base + d - 1] & 15]);
        const int s = logic_faded(e, spot_colour(e, cu.hbg[base + d - 1]), bg);
        wr(e, cv, d, c, r, d, s ? s : g.CL_CAND, bg);
        if (b & 0x20) candy_box(e, cv, c, r, d);
        if (b & (CUBE_CMARK | CUBE_AUR)) candy_mark(e, cv, c, r, d, b);
      }
    }
  }
}

void draw_board_buf(const Engine& e, Canvas& cv, int full) {
  const DisplayState& g = e.gx;
  if (!cv.bbuf) return;
  // The board is drawn with its origin at (0, 0) of the board buffer; candidates
  // spread apart in the bottom row would reach below the board.
  Canvas board = cv;
  const size_t board_bytes = 3 * size_t(g.BBUFSIZE) * g.BBUFSIZE;
  GxSetContext(board, cv.bbuf, g.BBUFSIZE, std::min(board_bytes, cv.bbuf_size));
  board.XO = board.YO = 0;
  // "Use Custom Grid Color" and the sample library draw the board on the
  // image background.
  if ((dfs_u16(e, DFS_DISPLAY) & DISP_IMAGE_MODE) || e.files.g_library)
    use_image_backgrounds(e, board);
  show_board(e, board, full);
  show_stateNN(e, board);
  legend(e, cv);
}

}  // namespace kelvo
