// The cell pop-up menu ("  KELVO"): which items it offers for the clicked cell
// or candidate, the selection, the editing mode and the options, and what each
// command does to the selection (values, candidates, candidate marks, AUR
// corners, the virtual set, assumptions, sets of the logic, cell colours and
// hatches).
//
// The GUI builds its menu from build_cell_menu and hands the chosen command to
// cell_menu_command; both want the engine lock held. Every command ends by
// clearing the selection and asking for a redraw with re-analysis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

inline constexpr const char* CELL_MENU_TITLE = "  KELVO";

// Command identifiers of the pop-up.
enum : int {
  CM_ASSUME_CLEAR = 180,  // "Remove All Assumptions"
  CM_ASSUME_TRUE = 182,
  CM_ASSUME_FALSE = 183,
  CM_ASSUME_NONE = 184,
  CM_SET_FIRST = 248,  // 248 + item: set item/5 kind, item%5 family (logic/edit_buffer.h)
  CM_SET_LAST = 272,
  CM_CLEAR_CAND = 280,
  CM_CLEAR_CANDS = 281,
  CM_CLEAR_ELIMS = 282,
  CM_TOGGLE_VIRTUAL = 284,
  CM_CLEAR_VIRTUAL = 285,
  CM_TOGGLE_CMARK = 286,
  CM_TOGGLE_AUR = 287,
  CM_CLEAR_AURS = 288,
  CM_BUILD_VIRTUAL = 289,
  CM_SET_CAND = 290,
  CM_UNMARK_CELLS = 291,
  CM_UNMARK_COLOR = 292,
  CM_REMOVE_GIVEN = 293,
  CM_REPEAT = 301,
  CM_REDRAW = 302,
  CM_CLEAR_LOGIC = 303,
  CM_MARK_CELL = 304,  // 304..308: red, green, purple, yellow, blue
  CM_HATCH = 405,      // 405..412: hatch colours 1..8
  CM_SET_DIGIT = 537,  // 537..545: digits 1..9
  CM_ADD_CAND = 558,   // 558..566: digits 1..9
};

enum class CmKind : uint8_t { Item, Sep, Sub, EndSub };

struct CellMenuItem {
  CmKind kind;
  int id;  // command (Item) or 0
  std::string label;
  bool enabled;
};

struct CellMenuModel {
  std::vector<CellMenuItem> items;
  // Items with a command, in menu order (for the GUI and the tests).
  std::vector<int> commands() const;
  const CellMenuItem* find(int id) const;
};

// The pop-up for the hit at the cursor (e.edit g_row, g_col, g_cand).
void build_cell_menu(Engine& e, CellMenuModel& m);
// Runs one pop-up command (SxMenu::CellMenu), then clears the selection.
void cell_menu_command(Engine& e, int id);

// The "Remove Given" action: the cell at the cursor loses its value and gets
// back every digit its row, column and box do not hold. 1 when it had a value.
int remove_given(Engine& e);

}  // namespace kelvo
