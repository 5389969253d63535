// The 2D grid: the board image (cells, candidates, marks, filters), the legend
// and status texts beside it, the track map that keeps 2D set bars apart, and
// the placement of the board into the frame buffer for the flat view.
//
// The board is drawn into the board buffer bbuf with its origin at (0, 0)
// (stride BBUFSIZE = S3DSIZE + 1); the legend, axis labels, mini grid and path
// label are drawn straight into the frame buffer. Drawing reads the engine and
// writes only through the canvas; what it shows is settled beforehand
// (display/render.h prepare_frame).
#pragma once

#include <cstdint>
#include <mutex>

namespace kelvo {

struct Engine;
struct Canvas;

constexpr int STATUS_LEN = 512;

// Status-bar texts handed to the GUI. The engine fills its working copies in
// GridState; publish_status copies them here under the mutex and the GUI takes
// them with take_status. Nothing else touches this block.
struct StatusTexts {
  std::mutex mutex;
  char text[3][STATUS_LEN] = {};
  bool fresh = false;      // not yet taken by the GUI
  bool published = false;  // text holds a published copy
};

// The path a frame shows: the current path, or a visualiser trial drawn like
// one (a scratch path past the buffer's paths, the tried set marked).
struct ShownPath {
  int pathno = -1;     // -1: none
  int count = 0;       // paths counted in the status text
  int trial_set = -1;  // the set a trial tries, -1 none
};

struct GridState {
  GridState() = default;
  GridState(const GridState&) = delete;
  GridState& operator=(const GridState&) = delete;

  // Sizes derived from CHX by scale_grid.
  int S3DSIZE = 432;  // grid size, 36 * CHX
  int S3DX = 48;      // cell size, 4 * CHX
  int S3D2 = 24;      // half a cell
  int BOARD_ZOFF = 219;
  int BigFNT = 4;                // font of cell values
  int basefont = 2;              // font of candidates on spots
  int usespot = 1;               // candidates on round spots (0: plain glyphs in font 6)
  int LEDGX = 866, LEDGY = 380;  // legend origin in the frame buffer

  // Spread candidates apart while the pointer hovers sets.
  int g_moveit = 0;
  int g_setlap = 0;
  int g_library = 0;    // the case comes from the sample library
  int g_pick_cand = 0;  // a candidate is to be picked
  int g_chain_rec = 0;  // a chain is being recorded
  int g_vmode = 0;      // virtual-set mode: cursor candidate colour

  int8_t tracks[81 * 81] = {};  // 2 under a bar, lowered by one just beyond its ends

  // Working copies of the status texts: path, rank, truths and links.
  char status_text[3][STATUS_LEN] = {};
  char path_label[224] = {};
  // The class name of the shown path, written by the classifier after the
  // analysis (path_name_of: the path it belongs to, -1 none).
  char path_name[200] = {};
  int path_name_of = -1;
  // ALS cell marks of the shown path, set by the classifier when "Highlight
  // ALS and AHS" is on: the cells of the k-th ALS/AHS entry of the best ALS
  // cover are marked k (from 1), a cell of two different entries 9; 0 none.
  // Indexed like the cube's cell grids, 9 * column + row.
  uint8_t als_mark[81] = {};
  ShownPath shown_path;  // what the frame being drawn shows
  StatusTexts shown;
};

// ---- sizes (scene2d.cpp) ----
// Takes CHX from the layout (scale_board) and sets the derived sizes.
void set_grid_sizes(Engine& e);
// set_grid_sizes, then asks for a redraw.
void scale_grid(Engine& e);

// ---- the board (board.cpp) ----
// Anchor point of candidate d (1..9) or the value (d = 0) of cell (c, r),
// relative to the board's top-left corner.
void cand_anchor(const Engine& e, int c, int r, int d, int& x, int& y);
// The board image in the board buffer, then the legend on the frame buffer.
void draw_board_buf(const Engine& e, Canvas& cv, int full);
// The rest draw on the canvas's context, the board's corner at (XO, YO).
void show_board(const Engine& e, Canvas& cv, int full);
void border_board(const Engine& e, Canvas& cv, int colour);
void show_stateNN(const Engine& e, Canvas& cv);
void wr(const Engine& e, Canvas& cv, int digit, int c, int r, int pos, int colour, int bg);
void clearsquare(const Engine& e, Canvas& cv, int c, int r, int colour);
void show_filter(const Engine& e, Canvas& cv, int c, int r, int colour, int inset);
void marksquare(const Engine& e, Canvas& cv, int c, int r, int colour, int filtered);
void popsquare(const Engine& e, Canvas& cv, int c, int r, int colour);
void candy_box(const Engine& e, Canvas& cv, int c, int r, int d);
void hlcand_box(const Engine& e, Canvas& cv, int c, int r, int d, int colour);
void candy_mark(const Engine& e, Canvas& cv, int c, int r, int d, int flags);
// Ink for a glyph on a spot of this colour: white on dark colours, colour 3 otherwise.
int spot_ink(int colour);
// The fill a digit filter gives cell (c, r), or 0: a light tint of the
// digit's colour (one digit), light grey (several), always tagged as tinted.
int filter_colour(const Engine& e, int c, int r);

// ---- legend and status texts (legend.cpp) ----
void legend(const Engine& e, Canvas& cv);
// The status texts of path a of count paths (the second form counts g_pathcount).
void write_path_to_screen(Engine& e, int a, int count);
void write_path_to_screen(Engine& e, int a);
void write_nof_paths(Engine& e);
// Copies the status texts for the GUI and marks them fresh.
void publish_status(Engine& e);
// GUI side: copies the texts published since the last call; false when none is new.
bool take_status(Engine& e, char out[3][STATUS_LEN]);

// ---- tracks (tracks.cpp) ----
// Marks the sub-positions of a bar from sub-position (x0, y0) to (x1, y1), 0..80
// at sub-position offset off; dir 256 runs along a row, 512 along a column.
void put_track(Engine& e, int x0, int y0, int x1, int y1, int off, int dir);
int get_track(const Engine& e, int x0, int y0, int x1, int y1, int off, int dir);
void clear_tracks(Engine& e);

// ---- the flat view in the frame buffer (scene2d.cpp) ----
// Maps the board image into the frame buffer centred on (625, 475).
void map_board_2d(const Engine& e, Canvas& cv);
void draw_axis_labels(const Engine& e, Canvas& cv);
void draw_solution_grid(const Engine& e, Canvas& cv);
void draw_frame_texts(const Engine& e, Canvas& cv);
// The sets of the shown path as bars, laid out by prepare_scene (display/bars.h).
void plot_spath(const Engine& e, Canvas& cv);

// ---- the logic diagram beside the grid (diagram_draw.cpp) ----
// Settles what the diagram shows: its cell size for the scale, a drag at the
// pointer, and the stored-order mark (compare_mat).
void prepare_spanning(Engine& e);
// Draws the diagram with its scale button at panel position (x, y).
void show_spanning(const Engine& e, Canvas& cv, int x, int y);

}  // namespace kelvo
