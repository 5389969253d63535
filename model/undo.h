// The two undo histories: the main 256-slot ring behind Undo/Redo, and the
// solver's linear step stack used while the solver window steps through a
// solution.
//
// A ring slot keeps everything a user edit can change: the cube, SOL, the
// error and colour grids, and the current logic path (through the logic
// hooks below, which the edit buffer owns). The ring never allocates; its big
// tables cost only the slots in use (zero_store.h).
#pragma once

#include <cstdint>

#include "model/zero_store.h"

namespace kelvo {

struct Engine;

constexpr int UD_SLOTS = 256;
constexpr int MUD_SLOTS = 256;
constexpr int SSTEP_BYTES = 2136;  // the solver's step record
constexpr int UD_SETREC = 84;      // a path's truth and link bitmaps, 42 bytes each

// The current path's logic as one undo slot keeps it.
struct UdLogic {
  uint32_t pflag;          // the path's flag word
  uint8_t UDL[UD_SETREC];  // its truth and link set record (path number below 5000)
  uint16_t udnt;           // entries in UDT, at most 80
  uint16_t UDT[80];        // the path's list entries
};

// The logic part of an undo slot, supplied by the logic edit buffer (which
// sits above this layer) when the engine is built: save and restore the
// current path's flag word, list and (path number below 5000) set record;
// restoring also rebuilds the path's candidates. The mud_ pair does the same
// for the first path and selects it (path count 1, path 0). A hook left empty
// saves nothing.
struct UndoLogicHooks {
  void (*ud_save)(Engine& e, UdLogic& out) = nullptr;
  void (*ud_restore)(Engine& e, const UdLogic& in) = nullptr;
  void (*mud_save)(Engine& e, UdLogic& out) = nullptr;
  void (*mud_restore)(Engine& e, const UdLogic& in) = nullptr;
};

using UdCube = uint8_t[729];
using UdStep = uint8_t[SSTEP_BYTES];

struct UndoState {
  UndoLogicHooks logic;
  // Main ring, one entry per slot.
  ZeroStore<UdCube> UDB{UD_SLOTS};
  uint8_t UDS[UD_SLOTS][81] = {};
  uint8_t UDH[UD_SLOTS][81] = {};
  uint8_t UDM[UD_SLOTS][81] = {};
  ZeroStore<UdLogic> UDLG{UD_SLOTS};
  uint32_t ud_error[UD_SLOTS] = {};  // g_row << 28 | g_col << 24 | g_cand << 20 | g_error
  int ud_head = 0;                   // next slot to write
  int ud_tail = 0;                   // oldest slot
  int ud_tops = 0;                   // newest slot redo can reach
  int ud_size = 0, ud_tsize = 0;
  int ud_save_size = 0;  // ud_size at the last save
  // The state at the last load or save (ud_unsaved compares with it).
  uint8_t saved_cube[729] = {};
  uint8_t saved_cmark[81] = {};
  UdLogic saved_logic = {};
  int saved_pathcount = 0, saved_pathno = 0;
  int _lasthead = 0, _lasttail = 0, _lasttops = 0;
  // Tool-bar arrows the GUI shows: 1 undo enabled, 2 redo enabled.
  int ud_arrows = 0;
  // Packed cursor and error word of the last restored slot (the game grid status).
  uint32_t g_gridstat = 0;

  // Solver step stack.
  ZeroStore<UdCube> MUDB{MUD_SLOTS};
  ZeroStore<UdStep> SSTEP{MUD_SLOTS};
  ZeroStore<UdLogic> MUDL{MUD_SLOTS};  // first path: mpflag, set record, mudnt, MUDT
  int mud_head = 0, mud_tops = 0, mud_size = 0, mud_tsize = 0;
  bool mud_enabled = false;  // the navigator flag: set while the solver window steps
  // The solver's record of the step the next push stores (and the last one read back).
  uint8_t sstep_cur[SSTEP_BYTES] = {};
};

enum : int { UD_ARROW_UNDO = 1, UD_ARROW_REDO = 2 };

// Main ring.
void _ud_push(Engine& e, int arrows, int advance);
void _ud_pop(Engine& e, int arrows, int back);
void ud_push(Engine& e);  // _ud_push with arrows, advancing
void ud_undo(Engine& e);
void ud_redo(Engine& e);
void _ud_clear(Engine& e, int arrows);
void ud_unwind(Engine& e);
// Returns to the newest slot and forgets it (no redo): cancels the last push.
void ud_drop_last(Engine& e);
// True when the present state equals the newest slot (cube on bits 0xb3 and the set record).
bool _ud_cmp(Engine& e);
// The present state is the one loaded or saved: nothing unsaved now.
void ud_mark_saved(Engine& e);
// Unsaved changes: the present state differs from the one at the last load or
// save (the cube on bits 0xb3, the cell colours, the number of logic paths, the
// current path's number, set record and list). The undo history does not
// decide: a change whose undo step was never pushed still counts, and undoing
// back to the loaded state leaves nothing unsaved.
bool ud_unsaved(Engine& e);
// The maker's lean checkpoint: cube and SOL only, in the same ring.
void udo_push(Engine& e);
void udo_get(Engine& e);

// Solver step stack. mud_push refuses a push when the stack is full and returns 0.
int mud_push(Engine& e, int advance);
void mud_pop(Engine& e, int back);
void mud_goto(Engine& e, int step);
void mud_undo(Engine& e);
void mud_redo(Engine& e);
void mud_clear(Engine& e, int n);

// The step record of a slot: copies of sstep_cur, which the solver fills.
void sstep_save(Engine& e, uint8_t* out);
void sstep_restore(Engine& e, const uint8_t* in);

}  // namespace kelvo
