// The cell pop-up menu's set editing: add or remove the row, column, cell or
// box set through the cursor as a truth or a link, mark it for analysis, or
// toggle a whole plane of truths.
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// True in truth-editing or candidate-editing mode; set placement and plane toggles do nothing
// outside these two modes.
bool editing_logic(const Engine& e) { return e.cs.a_options & (OPT_TRUTHS | OPT_CANDS); }

// Set ids are 9*row+digit for rows, 81+9*col+digit for columns, 162+9*row+col for cells and
// 243+9*box+digit for boxes. The direction comes from two probe sets through the cursor: when both
// are truths the whole plane goes off, otherwise on.
void toggle_plane(Engine& e, int c, int row, int col, int dig) {
  EditBuffer& b = e.ebuf;
  const int rn = 9 * row + dig, cn = 81 + 9 * col + dig, cell = 162 + 9 * row + col;
  bool on = false;
  switch (c) {
    case 0:
    case 1:
      on = bu_test(b.buset, rn) && bu_test(b.buset, cn);
      break;
    case 2:
      on = bu_test(b.buset, rn) && bu_test(b.buset, cell);
      break;
    default:
      on = bu_test(b.buset, cn) && bu_test(b.buset, cell);
      break;
  }
  int sets[27];
  int ns = 0;
  // c 0 takes the row and column sets of digit dig (18 sets). c 1 adds its box sets (27). c 2
  // takes every digit's row set of the cursor row plus that row's cells. Any other c takes the
  // cursor column's digit sets plus that column's cells.
  for (int k = 0; k < 9; ++k) switch (c) {
      case 0:
        sets[ns++] = 9 * k + dig;
        sets[ns++] = 81 + 9 * k + dig;
        break;
      case 1:
        sets[ns++] = 9 * k + dig;
        sets[ns++] = 81 + 9 * k + dig;
        sets[ns++] = 243 + 9 * k + dig;
        break;
      case 2:
        sets[ns++] = 9 * row + k;
        sets[ns++] = 162 + 9 * row + k;
        break;
      default:
        sets[ns++] = 81 + 9 * col + k;
        sets[ns++] = 162 + 9 * k + col;
        break;
    }
  ud_push(e);
  for (int i = 0; i < ns; ++i) {
    if (set_live(e, sets[i], nullptr) == 0) continue;
    bu_clr(b.buseto, sets[i]);
    if (on)
      bu_clr(b.buset, sets[i]);
    else
      bu_set(b.buset, sets[i]);
  }
  static constexpr const char* kName[4] = {"RC", "RCB", "RN", "CN"};
  sim_logf(e, LOG_PLAIN, "Set %s plane %d %s", kName[c], dig + 1, on ? "off\n" : "on\n");
}

}  // namespace

void ped_add_set_at(Engine& e, int item, int row, int col, int dig) {
  EditBuffer& b = e.ebuf;
  if (item < 0 || item > 24 || row < 0 || row > 8 || col < 0 || col > 8 || dig < 0 || dig > 8)
    return;
  // item picks both role and house. kind = item/5 (0 truth, 1 link, 2 analysis mark, 4 plane) and
  // c = item%5 (0 row, 1 column, 2 cell, 3 box, 4 clear). Example: item 7 is a link on the cell
  // set.
  const int kind = item / 5, c = item % 5;
  if (c == 4) {
    if (kind == 2) {
      clear_Lflags(e, LF_USER);
    } else if (kind <= 1 && editing_logic(e)) {
      ud_push(e);
      clear_buset(e, kind == 1 ? 2 : 3);
    }
    e.loop.o_command.fetch_or(O_ANALYSE);
    e.loop.g_redraw = 1;
    return;
  }
  const int box = 3 * (row / 3) + col / 3;
  const int set = c == 0   ? 9 * row + dig
                  : c == 1 ? 81 + 9 * col + dig
                  : c == 2 ? 162 + 9 * row + col
                           : 243 + 9 * box + dig;
  // With no path yet, a first path is created and selected so that a truth or link has somewhere
  // to be stored.
  if (e.loop.g_pathcount == 0 && kind <= 1) {
    std::memset(e.cs._buset, 0, BUSIZE);
    std::memset(e.cs._buseto, 0, BUSIZE);
    clear_kill_flags(e, -1);
    reinsert_path(e, 0, 1);
    e.cs.g_pathno = 0;
    b.g_can = b.sudpath[0].can;
    select_path(e, 0);
  }
  int marked = 0;
  for (uint8_t m : e.cube.cur3d) marked += m != 0;
  // With exactly one marked candidate, the set through the cursor is edited. With several, each
  // marked candidate's family-c set is placed instead. With none, only re-analysis is requested.
  if (marked == 1) {
    if (kind <= 1 && editing_logic(e)) place_one_set(e, set, kind);
    if (kind == 2) b.Lflag[set] ^= LF_USER;
    if (kind == 4 && editing_logic(e)) toggle_plane(e, c, row, col, dig);
  } else if (marked > 1 && kind <= 1) {
    place_all_sets(e, c, kind);
  }
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
}

void ped_add_set(Engine& e, int item) {
  ped_add_set_at(e, item, e.edit.g_row, e.edit.g_col, e.edit.g_cand);
}

}  // namespace kelvo
