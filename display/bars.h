// Truths and links drawn as bars, in the flat view and in the cube.
//
// prepare_bars lays out the sets of the shown path once per frame: each set
// gets its colour (family colour, highlighted, dimmed, or rainbow by position)
// and, with "Show Non-overlap Tracks", a track offset that keeps it off the
// bars laid before it. The drawing routines then only read that list.
//
// Shapes. A set whose candidates lie on one line (a row, a column, a digit
// column of a cell in 3D) is a bar through their centres, from the first to
// the last; a set spread over rows and columns (a box, a cell in 2D) is a
// ring through the corner candidates' centres; a set of one candidate is a
// small square ring around it. Truths are BD pixels thick, links thinner and
// drawn over them. In the cube the bars are boxes of the same reach, the
// spread sets glass plates edged in their colour.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;
struct Canvas;
struct Scene;

constexpr int MAXBARS = 700;  // truths and links of one path (326 ids each)

// Set colours by family (row, column, cell, box), those of the legend's bar
// samples; row and column links share one colour.
constexpr int32_t BAR_TRUTH_COLOUR[4] = {0x0381FF, 0x03B5D3, 0xE08003, 0x7F57E3};
constexpr int32_t BAR_LINK_COLOUR[4] = {0xFF5703, 0xFF5703, 0x30A043, 0xC03093};
constexpr int32_t BAR_HIGHLIGHT = 0x303030;
constexpr int32_t BAR_DIMMED = 0x202020;

struct Bar {
  int16_t set = 0;    // set id 0..323
  uint8_t link = 0;   // 1: a link
  int8_t track = 0;   // offset in sub-positions (a ninth of a cell)
  int32_t colour = 0;
};

struct BarList {
  Bar bar[MAXBARS];
  int n = 0;
};

// Family of a set id: 0 row, 1 column, 2 cell, 3 box.
constexpr int bar_family(int id) { return id / 81; }

// Lays out the sets of the shown path (GridState::shown_path) into list.
void prepare_bars(Engine& e, BarList& list);
// Centre of candidate n as the flat view draws it, in frame-buffer pixels.
void cand_centre_2d(const Engine& e, int n, int& x, int& y);
// The bars in the flat view (no depth test, links over truths).
void draw_bars_2d(const Engine& e, const BarList& list, Scene& s);
// The bars as boxes in the cube.
void draw_bars_3d(const Engine& e, const BarList& list, Scene& s);

}  // namespace kelvo
