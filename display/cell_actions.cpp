// The cell pop-up menu's items and its actions on the selection (see cell_actions.h).
#include "display/cell_actions.h"

#include <cstdio>

#include "display/pointer.h"
#include "model/edit.h"
#include "control/engine.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Item k of the cell marks (first five names) and of the hatches (all eight) is passed on as
// colour k + 1 in run.
constexpr const char* kColourNames[8] = {"Red",  "Green",   "Purple",  "Yellow",
                                         "Blue", "Color 6", "Color 7", "Color 8"};
// Labels of the items CM_SET_FIRST + 20..23, which run hands to ped_add_set as 20..23.
constexpr const char* kPlaneNames[4] = {"RC Plane", "RCB Plane", "RN Plane", "CNPlane"};

bool is_live(uint8_t v) { return v & CUBE_LIVE; }
// Column-major index 9 * col + row, the order cur2d and cmark use; G99 is addressed row-major, as
// 81 * row + 9 * col.
int cell_of(const Engine& e) { return 9 * e.edit.g_col + e.edit.g_row; }  // cur2d / cmark order
// The nine state bytes of the cursor's cell, digit d at offset d - 1.
const uint8_t* cell_cands(const Engine& e) {
  return e.cube.G99 + 81 * e.edit.g_row + 9 * e.edit.g_col;
}
// The first digit whose state is CUBE_TRUE, one-based: a true byte at offset 4 gives 5; 0 when
// none is.
int cell_value(const Engine& e) {
  const uint8_t* g = cell_cands(e);
  for (int d = 0; d < 9; ++d)
    if ((g[d] & CUBE_STATE) == CUBE_TRUE) return d + 1;
  return 0;
}
// The 2D candidate editor view: candidate actions are off there.
bool editor_view(const Engine& e) {
  return (e.cs.board_mode & BOARD_2D) && (e.cs.g_dispmode & DM_HIDE_CANDIDATES);
}
// Both build_cell_menu and run gate the candidate actions on this, so they need the G99 byte at
// cursor_cand to be live outside the editor view.
bool on_candidate(const Engine& e) {
  return !editor_view(e) && is_live(e.cube.G99[cursor_cand(e)]);
}
bool editing_logic(const Engine& e) { return e.cs.a_options & (OPT_TRUTHS | OPT_CANDS); }
// run checks these conditions again before clearing, so the command id alone does not act unless
// they still hold.
bool offers_clear_elims(Engine& e) {
  return e.cube.have_solution == 1 && on_candidate(e) && is_elimination(e, cursor_cand(e));
}

// Candidate actions on "the selection" take the pointed candidate when nothing is selected.
void select_pointed_candidate(Engine& e) {
  // A non-empty selection is kept as it is; the pointed candidate is not added to it.
  if (count_cursor3d(e) == 0) e.cube.cur3d[cursor_cand(e)] = 1;
}
void select_pointed_cell(Engine& e) {
  // Same rule for cells: with cells already selected, the pointed cell is not added.
  if (count_cursor2d(e) == 0) e.cube.cur2d[cell_of(e)] = 1;
}

// Appends to m.items in order; a submenu's items are those between its Sub and the next EndSub.
struct Builder {
  CellMenuModel& m;
  void item(int id, std::string label, bool enabled = true) {
    m.items.push_back({CmKind::Item, id, std::move(label), enabled});
  }
  void sep() {
    // A separator is never first and never follows another, so a section that adds nothing leaves
    // no extra line.
    if (!m.items.empty() && m.items.back().kind != CmKind::Sep)
      m.items.push_back({CmKind::Sep, 0, "", true});
  }
  void sub(std::string label) { m.items.push_back({CmKind::Sub, 0, std::move(label), true}); }
  void end() { m.items.push_back({CmKind::EndSub, 0, "", true}); }
};

// One logic submenu: the candidate's four sets and "Clear All" (kind: 0 truth, 1 link, 2 mark).
void set_submenu(Builder& b, const Engine& e, const char* title, int kind) {
  // Ids are CM_SET_FIRST + 5 * kind + f; a link (kind 1) in family 2 gives 248 + 5 + 2 = 255, and
  // its "Clear All" 248 + 5 + 4 = 257.
  const int n = cursor_cand(e);
  b.sub(title);
  for (int f = 0; f < 4; ++f) {
    const int set = bu_candset(n, f);
    b.item(CM_SET_FIRST + 5 * kind + f, kind == 1 ? s2xsl(set) : s2xs(set));
  }
  b.item(CM_SET_FIRST + 5 * kind + 4, "Clear All");
  b.end();
}

void candidate_items(Builder& b, Engine& e) {
  // More than one selected candidate only switches labels to the plural; the ids stay the same.
  const bool several = count_cursor3d(e) > 1;
  b.item(CM_SET_CAND, "Set Candidate");
  if (several)
    b.item(CM_CLEAR_CANDS, "Clear Candidates");
  else
    b.item(CM_CLEAR_CAND, "Clear Candidate");
  if (offers_clear_elims(e)) b.item(CM_CLEAR_ELIMS, "Clear Eliminations");
  b.item(CM_TOGGLE_CMARK, several ? "Toggle Candidate Marks" : "Toggle Candidate Mark");
  b.sep();
  // Truths, links and planes need OPT_TRUTHS or OPT_CANDS in a_options; the analysis marks below
  // are always offered.
  if (editing_logic(e)) {
    set_submenu(b, e, several ? "Add/Sub Multiple Truths" : "Add/Sub Truth", 0);
    set_submenu(b, e, several ? "Add/Sub Multiple Links" : "Add/Sub Link", 1);
    b.sub("Add/Sub Plane of Truths");
    // Plane ids 268..271 lie inside CM_SET_FIRST..CM_SET_LAST, so run routes them to ped_add_set
    // too.
    for (int p = 0; p < 4; ++p) b.item(CM_SET_FIRST + 20 + p, kPlaneNames[p]);
    b.end();
  }
  set_submenu(b, e, "Mark Set for Analysis", 2);
  b.sep();
  b.item(CM_BUILD_VIRTUAL, "Build Virtual Set");
  b.item(CM_CLEAR_VIRTUAL, "Clear the Virtual Set");
  b.item(CM_TOGGLE_VIRTUAL, "Toggle in Virtual Set");
  b.item(CM_TOGGLE_AUR, several ? "Toggle AUR Corners" : "Toggle AUR Corner");
  b.item(CM_CLEAR_AURS, "Clear AUR Corners");
  b.sep();
  b.item(CM_ASSUME_TRUE, "Assume True Candidate(s)");
  b.item(CM_ASSUME_FALSE, "Assume False Candidate(s)");
  b.item(CM_ASSUME_NONE, "Don't Assume Candidate(s)");
  b.item(CM_ASSUME_CLEAR, "Remove All Assumptions");
  b.sep();
  b.item(CM_CLEAR_LOGIC, "Clear All Logic");
}

void cell_items(Builder& b, const Engine& e) {
  const uint8_t* g = cell_cands(e);
  const int value = cell_value(e);
  // On an open cell, a digit can be set only where it is live and outside the editor view, and
  // added only where it is not live; a solved cell offers "Remove Given" instead.
  if (!value) {
    b.sub("Set Digit");
    for (int d = 0; d < 9; ++d)
      b.item(CM_SET_DIGIT + d, std::to_string(d + 1), is_live(g[d]) && !editor_view(e));
    b.end();
    b.sub("Add Candidate");
    for (int d = 0; d < 9; ++d) b.item(CM_ADD_CAND + d, std::to_string(d + 1), !is_live(g[d]));
    b.end();
  } else {
    b.item(CM_REMOVE_GIVEN, "Remove Given");
  }
  b.sep();
  for (int k = 0; k < 5; ++k) b.item(CM_MARK_CELL + k, std::string("Mark Cell ") + kColourNames[k]);
  const bool several = count_cursor2d(e) > 1;
  b.sub(several ? "Mark Hatchs" : "Mark Hatch");
  for (int k = 0; k < 8; ++k) b.item(CM_HATCH + k, kColourNames[k]);
  b.end();
  b.item(CM_UNMARK_CELLS, several ? "Unmark Cells" : "Unmark Cell");
  // Enabled only when the cursor's cell carries a mark in its low four bits.
  b.item(CM_UNMARK_COLOR, several ? "Unmark Color" : "Unmark This Color",
         (e.cube.cmark[cell_of(e)] & 0x0f) != 0);
}

// Runs one command; false when it does not apply here.
void run(Engine& e, int id) {
  // Taken once before any action, so candidate commands are judged on the state at entry.
  const bool cand = on_candidate(e);
  // The whole set range, truths, links, marks and planes, is dropped silently when the pointer is
  // not on a live candidate.
  if (id >= CM_SET_FIRST && id <= CM_SET_LAST) {
    if (cand) ped_add_set(e, id - CM_SET_FIRST);
    return;
  }
  if (id >= CM_MARK_CELL && id < CM_MARK_CELL + 5) {
    select_pointed_cell(e);
    mark_cell(e, id - CM_MARK_CELL + 1);
    return;
  }
  if (id >= CM_HATCH && id < CM_HATCH + 8) {
    select_pointed_cell(e);
    hatch_cell(e, id - CM_HATCH + 1);
    return;
  }
  if (id >= CM_SET_DIGIT && id < CM_SET_DIGIT + 9) {
    // Mirrors the disabled "Set Digit" items; g_cand is the zero-based digit index, so id 537 sets
    // 1.
    if (cell_value(e) || editor_view(e)) return;
    e.edit.g_cand = id - CM_SET_DIGIT;
    set_value(e);
    return;
  }
  if (id >= CM_ADD_CAND && id < CM_ADD_CAND + 9) {
    // A cell with a value keeps it: a live candidate beside it would be a broken grid.
    if (cell_value(e)) return;
    e.edit.g_cand = id - CM_ADD_CAND;
    put_candy(e);
    return;
  }
  // These act without a candidate under the pointer.
  switch (id) {
    case CM_UNMARK_CELLS:
      select_pointed_cell(e);
      unmark_cell(e);
      return;
    case CM_UNMARK_COLOR:
      remove_marks(e);
      return;
    case CM_REMOVE_GIVEN:
      remove_given(e);
      return;
    case CM_CLEAR_LOGIC:
      sim_log(e, "Clear All Logic\n", LOG_PLAIN);
      clr_set_log(e, 1);
      return;
    // Nothing here: the clearing and redraw come from cell_menu_command after run.
    case CM_REDRAW:
      return;
    case CM_ASSUME_CLEAR:
      set_assume_values(e, 9);
      return;
    default:
      break;
  }
  // Everything below needs a live candidate under the pointer.
  if (!cand) return;
  switch (id) {
    case CM_SET_CAND:
      set_value(e);
      break;
    case CM_CLEAR_CAND:
      // Unlike "Clear Candidates", this does not call select_pointed_candidate first.
      remove_candidate(e, 0);
      break;
    case CM_CLEAR_CANDS:
      select_pointed_candidate(e);
      erase_cursor3d(e, 0);
      break;
    case CM_CLEAR_ELIMS:
      if (offers_clear_elims(e)) remove_candidates(e, 1);
      break;
    case CM_TOGGLE_CMARK:
      select_pointed_candidate(e);
      erase_cursor3d(e, 1);
      break;
    case CM_TOGGLE_AUR:
      select_pointed_candidate(e);
      erase_cursor3d(e, 2);
      break;
    case CM_TOGGLE_VIRTUAL:
      // Toggle, Clear and Clear AUR Corners use the selection as it is; only Build fills an empty
      // selection from the pointer. erase_virtual takes modes 0 to 3.
      erase_virtual(e, 0);
      break;
    case CM_BUILD_VIRTUAL:
      select_pointed_candidate(e);
      erase_virtual(e, 1);
      break;
    case CM_CLEAR_VIRTUAL:
      erase_virtual(e, 2);
      break;
    case CM_CLEAR_AURS:
      erase_virtual(e, 3);
      break;
    case CM_ASSUME_TRUE:
      select_pointed_candidate(e);
      set_assume_values(e, 1);
      break;
    case CM_ASSUME_FALSE:
      select_pointed_candidate(e);
      set_assume_values(e, -1);
      break;
    case CM_ASSUME_NONE:
      // Mode 0 is not forwarded: the selection is dropped, the assumptions stay.
      set_assume_values(e, 0);
      break;
    default:
      break;
  }
}

}  // namespace

// Disabled items are included; separators and submenu markers are skipped.
std::vector<int> CellMenuModel::commands() const {
  std::vector<int> out;
  for (const CellMenuItem& i : items)
    if (i.kind == CmKind::Item) out.push_back(i.id);
  return out;
}

// The first Item with this id, nullptr when none; the pointer is into items and lasts until items
// changes.
const CellMenuItem* CellMenuModel::find(int id) const {
  for (const CellMenuItem& i : items)
    if (i.kind == CmKind::Item && i.id == id) return &i;
  return nullptr;
}

// Cleared first so rebuilding does not append; candidate items appear only when the pointer is on
// a live candidate.
void build_cell_menu(Engine& e, CellMenuModel& m) {
  m.items.clear();
  Builder b{m};
  const int last = e.ptr.last_cell_cmd;
  if (last) b.item(CM_REPEAT, "Repeat Last Command");
  if (on_candidate(e)) candidate_items(b, e);
  b.sep();
  cell_items(b, e);
}

void cell_menu_command(Engine& e, int id) {
  PointerState& p = e.ptr;
  // Repeat runs the stored id and does nothing when none is stored; neither Repeat nor Redraw is
  // stored, so Repeat always replays a real command.
  if (id == CM_REPEAT) {
    id = p.last_cell_cmd;
    if (!id) return;
  } else if (id != CM_REDRAW) {
    p.last_cell_cmd = id;
  }
  // Whether or not run acted, the selection is cleared, gro reset to -1, O_ANALYSE ORed atomically
  // into o_command and a redraw asked for.
  run(e, id);
  clear_cursors(e);
  p.gro = -1;
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
}

// On an open cell it returns 0 at once, with no undo step and no change.
int remove_given(Engine& e) {
  const int value = cell_value(e);
  if (!value) return 0;
  const int r = e.edit.g_row, c = e.edit.g_col;
  // The undo snapshot comes before G99 is touched, so the whole restore is one step.
  ud_push(e);
  uint8_t* g = e.cube.G99 + 81 * r + 9 * c;
  for (int d = 0; d < 9; ++d) {
    bool seen = false;
    // For every digit but the value, scans the 81 cells for another cell in the same row, column
    // or box where that digit is true.
    for (int k = 0; k < 81 && !seen && d != value - 1; ++k) {
      const int rk = k / 9, ck = k % 9;
      if (rk == r && ck == c) continue;
      // Skips non-peers: for r0c0, r1c2 shares box 0 and is a peer, r4c4 is not.
      if (rk != r && ck != c && (rk / 3 != r / 3 || ck / 3 != c / 3)) continue;
      seen = (e.cube.G99[81 * rk + 9 * ck + d] & CUBE_STATE) == CUBE_TRUE;
    }
    // The value's digit becomes live again; another digit does so only if it was CUBE_FALSE and no
    // peer holds it, and other states are kept.
    if (d == value - 1 || ((g[d] & CUBE_STATE) == CUBE_FALSE && !seen))
      g[d] = static_cast<uint8_t>((g[d] & ~CUBE_STATE) | CUBE_LIVE);
  }
  // The log shows one-based row and column.
  sim_logf(e, LOG_NOTE, "Remove Given r%dc%d=%d\n", r + 1, c + 1, value);
  return 1;
}

}  // namespace kelvo
