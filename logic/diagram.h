// The logic diagram of a path: truths down the side, links across, and in
// every crossing the candidates the truth and the link share.
//
// The module owns the diagram matrix, its row and column orders, the
// candidate labels, the line bits, the view size of one cell and the drag
// state. The stored orders live with the case (e.cs.m_oss / m_ols / m_orsets /
// m_orlets / m_orflag); "stored since the last save" is e.files.m_orsave.
//
//   logic/diagram.cpp          make_spanning, getset, getbsetset, make_vs_can, load_links
//   logic/diagram_order.cpp    store, retrieve and compare the order; drag reorder;
//                              get_pera_mouse and the scale button
//   display/diagram_draw.cpp   prepare_spanning, show_spanning (declared in display/grid.h)
//
// Everything runs on the engine thread or under the engine lock; dragflag is
// also read by the GUI's motion handler to ask for redraws while dragging.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "logic/perm.h"  // Mask320

namespace kelvo {

struct Engine;
struct SudPath;

constexpr int MD_MAX = 162;         // rows and columns the matrix holds
constexpr int MD_LIMIT = 161;       // more truths or columns: no diagram
constexpr int MD_DEPTH = 3;         // entries of one cell
constexpr int MD_STORE = 100;       // rows or columns a stored order holds
constexpr int MD_CANDCOL = 0x1000;  // column id of an unlinked truth candidate: + index
constexpr int MD_ELIMSET = 325;     // row id of the eliminations

// Panel geometry of the diagram.
constexpr int MD_BUTTON_X0 = 163, MD_BUTTON_X1 = 214, MD_BUTTON_Y0 = 37, MD_BUTTON_Y1 = 65;
constexpr int MD_CELL_X = 215, MD_CELL_Y = 66;
constexpr int MD_LAST_ROW_Y = 930;  // rows starting below this are not drawn

// g_dispmode bit: "Hide Diagram Eliminations".
constexpr uint32_t DM_HIDE_DIAG_ELIMS = 0x40;

struct DiagramState {
  DiagramState();
  DiagramState(const DiagramState&) = delete;
  DiagramState& operator=(const DiagramState&) = delete;

  // MD_MAX x MD_MAX cells of MD_DEPTH entries: candidate index + 1, 0 empty.
  std::vector<uint16_t> matrix;
  int16_t m_set[MD_MAX] = {};  // row set ids
  int m_sets = 0;
  int16_t m_let[MD_MAX] = {};  // column ids: link set id or MD_CANDCOL + candidate
  int m_lets = 0;
  uint8_t nonod[730] = {};  // label of candidate index + 1; entry 0 a blank
  // Line bits per cell: 0x01 inside the row's span, 0x04 its first, 0x10 its
  // last occupied column; 0x02 inside the column's span, 0x08 first, 0x20 last row.
  std::vector<uint8_t> linkmat;
  int MDx = 8, MDy = 8;  // cell size in pixels for the current scale
  int pathno = -1;       // path the diagram was built for, -1 none
  int after_load = 0;    // a case was just loaded: put the stored order back
  int cmp_said = 0;      // "Cmp diagram too big" logged for this diagram
  uint64_t inputs = 0;   // fingerprint of what the last build read

  // Building: the eliminations of the analysis (compact numbering), the truth
  // list rows are picked from, and which of them are placed.
  Mask320 elim = {};
  int16_t list[MD_MAX] = {};
  int nlist = 0;
  uint8_t placed[MD_MAX] = {};

  // Drag: row and column under the pointer, row and column pressed, and the
  // matrix and orders as they were when the button went down.
  std::atomic<int> dragflag{0};
  int dragm = -1, dragx = -1;
  int perselm = -1, perselx = -1;
  std::vector<uint16_t> matrixo;
  int16_t m_seto[MD_MAX] = {};
  int16_t m_leto[MD_MAX] = {};

  uint16_t* cell(int row, int col) { return &matrix[(size_t(row) * MD_MAX + col) * MD_DEPTH]; }
  const uint16_t* cell(int row, int col) const {
    return &matrix[(size_t(row) * MD_MAX + col) * MD_DEPTH];
  }
  uint8_t& links(int row, int col) { return linkmat[size_t(row) * MD_MAX + col]; }
  uint8_t links(int row, int col) const { return linkmat[size_t(row) * MD_MAX + col]; }
};

// The program's user level: 0 simple, 3 expert (from the defaults record).
int diagram_level(const Engine& e);

// ---- building (diagram.cpp) ----
// Builds the diagram of path p (nullptr: no diagram).
void make_spanning(Engine& e, const SudPath* p);
// The same for a path shown without a new analysis: rebuilds only when the
// path, its sets or the eliminations changed since the last build.
void make_spanning_kept(Engine& e, const SudPath* p);
// Enters one row; -1 when the columns overflow.
int getset(Engine& e, int set, int row, int rows);
// Index in list of the truth for row `row` (-1 when none is left).
int getbsetset(Engine& e, const int16_t* list, int count, int row);
// The union of the masks of those of the candidate's four houses that are analysed links.
void make_vs_can(const Engine& e, Mask320& out, int cand);
void load_links(Engine& e);
// No diagram: every count 0 (also the stored counts, as a diagram that cannot be built
// cannot match a stored one).
void clear_spanning(Engine& e);

// ---- order (diagram_order.cpp) ----
int save_file_matrix(Engine& e);
void load_file_matrix(Engine& e);
int compare_mat(Engine& e);
// 2 on the scale button (button down), 1 when a drag starts, 0 otherwise;
// button up (up != 0) ends a drag. Reads the pointer position wox, woy.
int get_pera_mouse(Engine& e, int up);
// A double click: on the scale button it cycles the scale; inside the diagram it
// does nothing. 1 when the diagram took it.
int diagram_dclick(Engine& e);
// Moves the pressed row and column of a drag to panel position (x, y), starting
// from the copy taken when the button went down.
void diagram_apply_drag(Engine& e, int x, int y);
// Cycles bf_scale 0, 1, 2.
void diagram_cycle_scale(Engine& e);

// ---- for the text export: the shown diagram of a path ----
// True when the diagram is built for pathno. rows (the path's truths) take the
// diagram's row order when they are exactly its rows; cols (the path's links)
// take its column order, the links it does not show following in their order.
bool diagram_orders(const Engine& e, int pathno, std::vector<int>& rows, std::vector<int>& cols);
// The diagram letter of a candidate shared by several cells, else 0.
char diagram_letter(const Engine& e, int cand);

}  // namespace kelvo
