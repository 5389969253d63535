// Frame buffer, drawing context, fonts and colours.
//
// Everything the engine shows is drawn in software into 24-bit buffers (bytes
// blue, green, red) and handed to the GUI as the window image obuf (bytes red,
// green, blue, 839 x 670). Only the engine thread draws; the GUI takes finished
// frames, with the layout they were drawn for, with take_frame.
//
// This module owns the buffers (allocated once by GxInit), the canvas the
// primitives draw through, the primitives, the bitmap fonts and the colour
// tables. Drawing reads the engine and writes only through a Canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "display/layout.h"
#include "model/zero_store.h"

namespace kelvo {

struct Engine;

constexpr int PRB_W = 1250;
constexpr int PRB_H = 950;
constexpr int OBUF_W = 839;
constexpr int OBUF_H = 670;
constexpr int OBUF_ROW = 2517;

constexpr size_t PRB_BYTES = 3562600;   // 1250 x 950 pixels plus a little slack
constexpr size_t BBUF_BYTES = 765184;   // board buffer, big enough for the 504-pixel grid
constexpr size_t BBUFA_BYTES = 255128;  // candidate editor's companion buffer
constexpr size_t BBUFA_FILL = 255125;   // bytes of bbufa set to 0xFF at start-up
// Each obuf row is written 840 pixels wide; the last row's extra pixel needs room.
constexpr size_t OBUF_BYTES = size_t(OBUF_ROW) * OBUF_H + 16;
constexpr size_t SHOWN_BYTES = size_t(OBUF_ROW) * OBUF_H;

constexpr int32_t GX_TRANSPARENT = int32_t(0x80000000u);  // background that leaves paper alone
constexpr int GX_NFONTS = 7;
constexpr size_t GX_FONTPOOL = 0x6FFFF;  // all glyphs of all fonts together

// Font descriptor as stored: 40 bytes. The table ends with a record whose numbers are -1.
struct SFont {
  char name[32];
  int16_t width;
  int16_t height;
  int16_t count;
  int16_t zero;
};
static_assert(sizeof(SFont) == 40);

extern const SFont sfont[GX_NFONTS + 1];

struct DisplayState {
  DisplayState() = default;
  DisplayState(const DisplayState&) = delete;
  DisplayState& operator=(const DisplayState&) = delete;

  // Buffers drawn whole (or filled at start-up) are plain vectors; the others
  // take their pages as they are drawn into (zero_store.h).
  std::vector<uint8_t> prb;    // frame buffer, 1250 x 950, stride 1250
  ZeroStore<uint8_t> bbuf;     // board buffer, stride BBUFSIZE
  std::vector<uint8_t> bbufa;  // editor companion buffer
  ZeroStore<float> zbuf;       // depth buffer of the frame buffer (the 3D view)
  std::vector<uint8_t> obuf;   // window image, RGB

  int CHX = 12;  // cell size unit: a cell is 4 * CHX pixels, the grid 36 * CHX
  int BBUFSIZE = 433;
  int BBXOFF = 0, BBYOFF = 40;
  int g_frame = 0;
  int g_flash = 0;
  int g_board_2d = 1;  // the view shown is the 2D grid
  int g_editmode = 0;  // the candidate editor is active (its own grid colours)

  // Fonts: one pointer per font into the single glyph pool.
  ZeroStore<uint8_t> fontpool;
  uint8_t* fontp[GX_NFONTS + 1] = {};
  SFont fontd[GX_NFONTS + 1] = {};  // descriptor each loaded font was read with

  // Colours.
  int32_t g_cube_bg = 0xECEAD8;
  int32_t g_cube_bg2 = 0xE4E2D0;
  int32_t g_cube_bg_r = 0xD9EAEC;
  int32_t g_board_bg = 0xCCCCC8;
  int32_t g_image_bg = 0xECEAE0;  // the image background last used
  int32_t g_clfloor = 0xB3B0AC;
  int32_t bgcol = 0xECEAD8, bgcol2 = 0xE4E2D0;
  int32_t TOP_GRID = 0xD0D0D0, TOP_GRID2 = 0x909090, TOP_BASE = 0x100800;
  int32_t CL_CAND = 3, CL_SET = 0x606063;
  int32_t semi_trans = 205;
  int32_t twcolor[10] = {0x000000, 0xFF3939, 0x39FF39, 0x3939FD, 0xFFFF39,
                         0x39FFFD, 0xFF39FD, 0xFF9C39, 0xBD7BFD, 0x393939};
  int32_t wwcolor[9] = {};
  int32_t uucolor[9] = {};
  int32_t hlcolor[20] = {0x000000, 0xA0A0A0, 0x709070, 0x7088A0, 0xFFA093, 0xFFFF93, 0xE0A0A3,
                         0xE0E0A3, 0x8080A0, 0x80A080, 0x909091, 0xA89091, 0x90A891, 0x9090A9,
                         0xA8A891, 0x90A89D, 0x9C90A9, 0x9CA891, 0xA8909D, 0xA89C91};
  // 0x10000000 in a state colour asks for a shaded spot.
  int32_t _spotb[14] = {0x000000,   0x0381FF, 0xFF5703, 0xFF0303,   0x03D503, 0xFF5703, 0x575757,
                        0x10C060F3, 0xFF03FF, 0x505053, 0x10DFDF03, 0xFFDDBF, 0x666666, 0xEE9943};
  int32_t* _spot = _spotb;
  int32_t _spectrum[9] = {0xFFAB57, 0xAB8183, 0xFF57AB, 0x81AB57, 0x578183,
                          0xAB57FF, 0x57AB83, 0x8181FF, 0x57ABFF};
  int32_t _spectrum2[9] = {0xFFFF01, 0x80FF01, 0x00FFFD, 0x5555FD, 0xFF8001,
                           0x00FF81, 0xD555D5, 0x0080FD, 0xFF2B29};
  int32_t _spectrum2a[9] = {0xDCDC01, 0x6EDC01, 0x00DCDD, 0x4A4ADD, 0xDC6E01,
                            0x00DC6D, 0xB84AB9, 0x006EDD, 0xDC4A49};
  int32_t _spectrum3[9] = {0xFF5555, 0x55FF55, 0x5555FD, 0xD5D555, 0x55D5D5,
                           0xD555D5, 0xFFAA55, 0x55AAFD, 0x00FFFD};
  int32_t hls_2d[6] = {};

  // Frame hand-off: to_windows copies obuf and the frame's layout into `shown`
  // and `shown_layout` under frame_mutex; the GUI copies them out with
  // take_frame. The engine never writes them elsewhere.
  std::mutex frame_mutex;
  std::vector<uint8_t> shown;  // 839 x 670 RGB, rows of 2517 bytes
  FrameLayout shown_layout;
  bool frame_ready = false;
};

// What the primitives draw on: a pixel buffer (the drawing context) and the
// fonts. Pixels are written only at byte offsets __lo <= off < __hi from
// __buf: the allocation the context lies in (unbounded for foreign memory
// given without a size). The renderer draws through a canvas and only reads
// the engine, so drawing changes nothing but the pixels.
struct Canvas {
  const DisplayState* gx = nullptr;  // fonts, cell size and the buffers' bounds
  uint8_t* prb = nullptr;            // the frame buffer, PRB_W x PRB_H
  uint8_t* bbuf = nullptr;           // the board buffer, stride BBUFSIZE
  size_t prb_size = 0, bbuf_size = 0;
  uint8_t* __buf = nullptr;
  int __bdx = PRB_W;
  ptrdiff_t __lo = 0, __hi = 0;
  int XO = 0, YO = 0;  // origin of the grid being drawn
  // Box backgrounds and border colour of the board being drawn: the engine's,
  // or the image background when the board is drawn for an image.
  int32_t bgcol = 0, bgcol2 = 0, cube_bg = 0;
};

// ---- buffers, canvas and start-up (gx_init.cpp) ----
void gx_alloc(Engine& e);  // allocates every buffer once; later calls do nothing
void GxInit(Engine& e);
// A canvas on the engine's buffers, its context on the frame buffer and its
// backgrounds the engine's.
Canvas frame_canvas(Engine& e);
void GxSetContext(Canvas& c, uint8_t* buf, int stride);
// Same for memory the engine does not own: nothing is drawn outside [buf, buf + size).
void GxSetContext(Canvas& c, uint8_t* buf, int stride, size_t size);

// ---- primitives (primitives.cpp, spots.cpp) ----
void GxPlot(Canvas& c, int x, int y, int colour);
void mline(Canvas& c, uint8_t* buf, int x0, int y0, int x1, int y1, int stride, int colour);
void GxBox(Canvas& c, int x0, int y0, int x1, int y1, int colour);
void GxFilledBox(Canvas& c, int x0, int y0, int x1, int y1, int colour);
void GxSpot13S(Canvas& c, int x0, int y0, int x1, int y1, int colour);
void GxSpot(Canvas& c, int x0, int y0, int x1, int y1, int colour);
void GxFlatSpot(Canvas& c, int x0, int y0, int x1, int y1, int colour);

// ---- text (glyphs.cpp); results are advances in pixels ----
// The bitmap of glyph `code` of a loaded font (w x h bytes), or null.
const uint8_t* glyph_of(const DisplayState& g, int code, int font, int& w, int& h);
int GxChroo(Canvas& c, int code, int x, int y, int fg, int bg, int font);
int GxString(Canvas& c, int x, int y, const char* text, int fg, int bg, int font);
int GxStringV(Canvas& c, int x, int y, const char* text, int fg, int bg, int font);
int GxChrShad(Canvas& c, int code, int x, int y, int fg, int shadow, int bg, int font);
int GxChrBoxP(Canvas& c, int code, int x, int y, int fg, int fill, int unused, int font);
int GxChrBoxS(Canvas& c, int code, int x, int y, int fg, int fill, int unused, int font);
int GxChrCirS(Canvas& c, int code, int x, int y, int fg, int fill, int unused, int font);
int GxChrCirSip(Canvas& c, int code, int x, int y, int fg, int fill, int unused, int font);

// ---- fonts (fonts.cpp) ----
void GxLoadFonts(Engine& e);
// Loads `table` (ended by a -1 record, at most GX_NFONTS entries) from dir, with a
// glyph budget of at most `limit` bytes (<= GX_FONTPOOL). GxLoadFonts uses sfont.
void gx_load_font_table(Engine& e, const SFont* table, const char* dir, size_t limit);

// ---- colours (colours.cpp) ----
int32_t blend(int32_t a, int32_t b, int t);
int32_t subcolor(int32_t a, int32_t b);
void init_colors(Engine& e);
// Takes a cell highlight intensity set with Shift on the "Logic Visibility"
// slider (semi_trans, 130..230) and derives the colours again.
void take_highlight_intensity(Engine& e);
// A logic colour (candidate state spot or placed digit) faded towards base by
// the "Logic Visibility" slider: 100 full, 0 gone (returns base). Keeps the
// spot kind bits and marks the result opaque.
int32_t logic_faded(const Engine& e, int32_t colour, int32_t base);

// The chosen image background ("Light Cream", "Bright White", "Forum Light
// Gray", "Forum Dark Gray", or the custom grid colour g_board_bg); any other
// choice keeps the colour last used, g_image_bg.
constexpr uint16_t IMAGE_BG_CUSTOM = 4;
int32_t image_background(const Engine& e);
// Remembers the image background of the current choice in g_image_bg.
void keep_image_background(Engine& e);
// "Set Custom Grid Color": the grid is drawn on rgb from now on (the choice
// and "Use Custom Grid Color" are set; both are kept in the defaults).
void set_custom_grid_color(Engine& e, int32_t rgb);
// Draws the board on the image background from now on: the box backgrounds
// and border become it, the second box colour 0x080808 darker.
void use_image_backgrounds(const Engine& e, Canvas& c);

// ---- window image (to_windows.cpp) ----
// Makes the window image of the frame buffer and hands it to the GUI with the
// layout and colours it was drawn for (callback 101).
void to_windows(Engine& e);
// Where the window's view starts in the frame buffer: the board's offsets,
// kept so that the window and the sharpening's neighbour pixels one to the
// left and right stay inside the buffer.
void window_origin(const Engine& e, int& sx, int& sy);
// GUI side: copies the frame finished since the last call (839 x 670 RGB, rows of
// 2517 bytes) into out and clears frame_ready. False, out untouched, when none is new.
bool take_frame(Engine& e, std::vector<uint8_t>& out);
// The same with the layout the frame was drawn for.
bool take_frame(Engine& e, std::vector<uint8_t>& out, FrameLayout& layout);

}  // namespace kelvo
