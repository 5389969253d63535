// The cell moves of a morph and the translation of the logic that follows them.
#include "logic/morph.h"

#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

constexpr int kCells = 81;

// Cell index 9r + c of a candidate, and the column-major index of the cell grids.
inline int cell_of(int n) { return n / 9; }
inline int colmajor(int cell) { return 9 * (cell % 9) + cell / 9; }

void identity(MorphState& m) {
  for (int k = 0; k < kCells; ++k) m.cellmap[k] = static_cast<uint8_t>(k);
  for (int s = 0; s < NREAL; ++s) m._stn[s] = static_cast<int16_t>(s);
  m.pending = false;
}

void ensure_started(MorphState& m) {
  if (!m.pending) identity(m);
}

// Per candidate: the byte of old candidate n goes to new candidate map(n).
template <class T>
void move_per_candidate(T* a, const uint8_t* to) {
  T old[NCAND];
  std::memcpy(old, a, sizeof old);
  for (int n = 0; n < NCAND; ++n) a[9 * to[cell_of(n)] + n % 9] = old[n];
}

// The grids of the cube layer indexed 9r + c.
void move_rowmajor(uint8_t* a, const uint8_t* to) {
  uint8_t old[kCells];
  std::memcpy(old, a, sizeof old);
  for (int k = 0; k < kCells; ++k) a[to[k]] = old[k];
}

// The grids indexed 9c + r.
void move_colmajor(uint8_t* a, const uint8_t* to) {
  uint8_t old[kCells];
  std::memcpy(old, a, sizeof old);
  for (int k = 0; k < kCells; ++k) a[colmajor(to[k])] = old[colmajor(k)];
}

// The original givens kept with the case: one decimal word per row, the
// digit of column c at 10^c (a damaged, negative word holds none).
void move_givens(int32_t* rows, const uint8_t* to) {
  uint8_t cells[kCells] = {};
  for (int k = 0; k < kCells; ++k) {
    int32_t w = rows[k / 9];
    for (int c = 0; c < k % 9; ++c) w /= 10;
    cells[k] = rows[k / 9] < 0 ? 0 : static_cast<uint8_t>(w % 10);
  }
  move_rowmajor(cells, to);
  for (int r = 0; r < 9; ++r) {
    int32_t v = 0;
    for (int c = 8; c >= 0; --c) v = 10 * v + cells[9 * r + c];
    rows[r] = v;
  }
}

// Moves every cell k to to[k]: the cube and its highlights and selection,
// and (unless mor_solver) the solution, the original givens, the cell marks
// and the error flags.
void move_cells(Engine& e, const uint8_t* to) {
  MorphState& m = e.morph;
  ensure_started(m);
  CubeState& cu = e.cube;
  move_per_candidate(cu.G99, to);
  move_per_candidate(cu.hbg, to);
  move_per_candidate(cu.cur3d, to);
  move_colmajor(cu.cur2d, to);
  if (!m.mor_solver) {
    move_rowmajor(cu.SOL, to);
    move_givens(e.cs.puzzleo, to);
    move_colmajor(cu.cmark, to);
    move_colmajor(cu.hlflag, to);
  }
  for (int k = 0; k < kCells; ++k) m.cellmap[k] = to[m.cellmap[k]];
  m.pending = true;
}

int map_cand(const MorphState& m, int n) { return 9 * m.cellmap[cell_of(n)] + n % 9; }

// The set translation of the composed cell moves: a set goes to the set that
// holds the new places of its members 0 and 4. Those two share no other set:
// in a line they lie in different boxes, in a box in different lines, in a
// cell they are different digits.
void build_stn(MorphState& m) {
  for (int s = 0; s < NREAL; ++s) {
    const int a = map_cand(m, bu_member(s, 0)), b = map_cand(m, bu_member(s, 4));
    m._stn[s] = static_cast<int16_t>(s);
    for (int f = 0; f < 4; ++f)
      if (bu_candset(a, f) == bu_candset(b, f)) {
        m._stn[s] = static_cast<int16_t>(bu_candset(a, f));
        break;
      }
  }
}

int map_set(const MorphState& m, int id) { return id >= 0 && id < NREAL ? m._stn[id] : id; }

void translate_bitmap(const MorphState& m, uint8_t* bits) {
  uint8_t out[BUSIZE] = {};
  for (int s = 0; s < NSETID; ++s)
    if (bu_test(bits, s)) bu_set(out, map_set(m, s));
  std::memcpy(bits, out, BUSIZE);
}

void translate_canmap(const MorphState& m, uint32_t* map) {
  uint32_t out[CANWORDS] = {};
  for (int n = 0; n < NCAND; ++n)
    if (can_test(map, n)) can_set(out, map_cand(m, n));
  std::memcpy(map, out, sizeof out);
}

void translate_kill(const MorphState& m, uint8_t* kill) {
  uint8_t out[NCAND];
  for (int n = 0; n < NCAND; ++n) out[map_cand(m, n)] = kill[n];
  std::memcpy(kill, out, NCAND);
}

void translate_path(Engine& e, int pathno) {
  const MorphState& m = e.morph;
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];
  translate_bitmap(m, path_truths(b, pathno));
  translate_bitmap(m, path_links(b, pathno));
  const int ns = std::clamp<int>(p.nsaved, 0, MAXSAVED);
  for (int i = 0; i < ns; ++i) p.saved[i] = static_cast<int16_t>(map_set(m, p.saved[i]));
  translate_canmap(m, p.can);
  translate_kill(m, p.kill);
  // The lists and results are rebuilt from the bitmaps when the path is analysed.
  p.flags &= ~PF_ANALYSED;
  b.path_code[pathno] = path_signature(path_truths(b, pathno));
}

void translate_logic_slot(const MorphState& m, UdLogic& l) {
  translate_bitmap(m, l.UDL);
  translate_bitmap(m, l.UDL + BUSIZE);
  const int n = std::min<int>(l.udnt, 80);
  for (int i = 0; i < n; ++i) l.UDT[i] = static_cast<uint16_t>(map_set(m, l.UDT[i]));
}

// The solver navigator's stored steps: their cubes and first paths.
void translate_steps(Engine& e) {
  UndoState& u = e.undo;
  const MorphState& m = e.morph;
  const int top = std::min(std::max(u.mud_tops, u.mud_head) + 1, MUD_SLOTS);
  for (int s = 0; s < top; ++s) {
    uint8_t* cube = u.MUDB[s];
    uint8_t moved[NCAND];
    for (int n = 0; n < NCAND; ++n) moved[map_cand(m, n)] = cube[n];
    std::memcpy(cube, moved, NCAND);
    translate_logic_slot(m, u.MUDL[s]);
  }
}

void translate_assumptions(Engine& e) {
  PermState& s = e.perm;
  const MorphState& m = e.morph;
  for (int i = 0; i < s.nassume1; ++i)
    s.assumes1[i] = static_cast<int16_t>(map_cand(m, s.assumes1[i]));
  for (int i = 0; i < s.nassume0; ++i)
    s.assumes0[i] = static_cast<int16_t>(map_cand(m, s.assumes0[i]));
}

void swap_lines(Engine& e, int a, int b, bool rows) {
  if (a < 0 || a > 8 || b < 0 || b > 8 || a == b) return;
  uint8_t to[kCells];
  for (int k = 0; k < kCells; ++k) {
    int r = k / 9, c = k % 9;
    int& x = rows ? r : c;
    if (x == a)
      x = b;
    else if (x == b)
      x = a;
    to[k] = static_cast<uint8_t>(9 * r + c);
  }
  move_cells(e, to);
}

}  // namespace

void swap_row(Engine& e, int a, int b) { swap_lines(e, a, b, true); }

void swap_col(Engine& e, int a, int b) { swap_lines(e, a, b, false); }

void transpose_cells(Engine& e) {
  uint8_t to[kCells];
  for (int k = 0; k < kCells; ++k) to[k] = static_cast<uint8_t>(colmajor(k));
  move_cells(e, to);
}

void do_translate(Engine& e) {
  MorphState& m = e.morph;
  if (!m.pending) return;
  build_stn(m);
  EditBuffer& b = e.ebuf;
  const int n = std::clamp(e.loop.g_pathcount, 0, NPATHSLOT);
  for (int i = 0; i < n; ++i) translate_path(e, i);
  translate_bitmap(m, e.cs._buset);
  translate_bitmap(m, e.cs._buseto);
  translate_bitmap(m, e.cs._bubase);
  translate_bitmap(m, e.cs._bubaseo);
  uint16_t flags[NSETID];
  std::memcpy(flags, b.Lflag, sizeof flags);
  for (int s = 0; s < NSETID; ++s) b.Lflag[map_set(m, s)] = flags[s];
  translate_kill(m, e.grave.grave);
  translate_assumptions(e);
  if (e.undo.mud_tops > 0 || e.undo.mud_head > 0) translate_steps(e);
  e.perm.last_path = -1;  // the shown analysis belongs to the old places
  if (e.cs.g_pathno >= 0 && e.cs.g_pathno < n) b.g_can = b.sudpath[e.cs.g_pathno].can;
  // Keep _stn for whoever reads the morph just made; the cell moves start again.
  for (int k = 0; k < kCells; ++k) m.cellmap[k] = static_cast<uint8_t>(k);
  m.pending = false;
}

}  // namespace kelvo
