// Control and menu identifiers of the solver window.
#pragma once

namespace kelvo {

enum : int {
  ID_OPEN_SOLVER = 68,  // menu item and tool button that open the window
  // Fixed by the window's menus and buttons.
  ID_POP_PATH_PREV = 3335,
  ID_POP_PATH_NEXT = 3336,
  ID_POP_STEP_PREV = 3337,
  ID_POP_STEP_NEXT = 3338,
  ID_POP_TEST = 3341,
  ID_POP_LAST_RESORT = 3342,
  ID_POP_DONT_FIND = 3343,
  ID_POP_PRINT = 3344,
  ID_POP_NOTATION = 4444,
  ID_POP_SKIP_BOXLINE = 4445,
  ID_POP_MULTI = 4447,
  ID_POP_PANE = 4449,
  ID_POP_TREE_SEL = 4460,  // 4460..4462
  ID_POP_EXPAND = 4465,
  ID_POP_COLLAPSE = 4466,
  ID_POP_TOGGLE = 4467,
  ID_POP_SMALLER = 4469,
  // The window's own controls.
  ID_POP_AUTO = 5100,
  ID_POP_MODE = 5110,       // 4 radio buttons
  ID_POP_MODEBOX = 5120,    // 6 mode-dependent check boxes (option bits 2..7)
  ID_POP_RANK0 = 5130,
  ID_POP_TRUTHTYPE = 5140,  // 4 radio buttons
  ID_POP_TRUTHBOX = 5150,   // Rows, Columns, Cells, Boxes
  ID_POP_CANDBOX = 5160,    // 1..8 candidate truths
  ID_POP_FIELD = 5170,      // 8 text fields
  ID_POP_FIND = 5201,
  ID_POP_APPLY = 5202,
  ID_POP_SOLVE = 5203,
  ID_POP_EXIT = 5204,
  ID_POP_SAVE = 5205,
  ID_POP_RESTORE = 5206,
  ID_POP_LIST = 5207,
};

}  // namespace kelvo
