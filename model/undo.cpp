// The main undo ring and the solver step stack (see undo.h).
#include "model/undo.h"

#include <algorithm>
#include <cstring>

#include "model/edit.h"
#include "control/engine.h"

namespace kelvo {

namespace {

// An empty hook leaves the logic part as it was: zero in a fresh slot or in a value-initialised
// UdLogic.
void hook_ud_save_logic(Engine& e, UdLogic& out) {
  if (e.undo.logic.ud_save) e.undo.logic.ud_save(e, out);
}
void hook_ud_restore_logic(Engine& e, const UdLogic& in) {
  if (e.undo.logic.ud_restore) e.undo.logic.ud_restore(e, in);
}
void hook_mud_save_logic(Engine& e, UdLogic& out) {
  if (e.undo.logic.mud_save) e.undo.logic.mud_save(e, out);
}
void hook_mud_restore_logic(Engine& e, const UdLogic& in) {
  if (e.undo.logic.mud_restore) e.undo.logic.mud_restore(e, in);
}

}  // namespace

namespace {

// Maps any index from -256 to 511 into the ring: wrap(-1) = 255, wrap(256) = 0.
constexpr int wrap(int i) { return (i + UD_SLOTS) % UD_SLOTS; }

// With tail 250 and head 4 the ring holds wrap(4 - 250) = 10 undo steps.
void update_sizes(UndoState& u) {
  u.ud_size = wrap(u.ud_head - u.ud_tail);
  u.ud_tsize = wrap(u.ud_tops - u.ud_tail);
}

void set_arrows(UndoState& u, int undo, int redo) {
  u.ud_arrows = (undo ? UD_ARROW_UNDO : 0) | (redo ? UD_ARROW_REDO : 0);
}

// Row 3, column 7, candidate 2 and error 0 pack as 0x37200000; bits of g_error above the low 20
// are dropped.
uint32_t packed_cursor(const Engine& e) {
  const EditState& ed = e.edit;
  return uint32_t(ed.g_row & 0xf) << 28 | uint32_t(ed.g_col & 0xf) << 24 |
         uint32_t(ed.g_cand & 0xf) << 20 | (uint32_t(e.loop.g_error) & 0xfffff);
}

// read_slot copies the same fields back, but the packed cursor returns into g_gridstat, not into
// the cursor fields.
void write_slot(Engine& e, int s) {
  UndoState& u = e.undo;
  const CubeState& c = e.cube;
  std::memcpy(u.UDB[s], c.G99, 729);
  std::memcpy(u.UDS[s], c.SOL, 81);
  std::memcpy(u.UDH[s], c.hlflag, 81);
  std::memcpy(u.UDM[s], c.cmark, 81);
  hook_ud_save_logic(e, u.UDLG[s]);
  u.ud_error[s] = packed_cursor(e);
}

void read_slot(Engine& e, int s) {
  UndoState& u = e.undo;
  CubeState& c = e.cube;
  std::memcpy(c.SOL, u.UDS[s], 81);
  std::memcpy(c.cmark, u.UDM[s], 81);
  std::memcpy(c.hlflag, u.UDH[s], 81);
  std::memcpy(c.G99, u.UDB[s], 729);
  hook_ud_restore_logic(e, u.UDLG[s]);
  u.g_gridstat = u.ud_error[s];
}

bool same_cube(const uint8_t* a, const uint8_t* b) {
  // User marks 0x04/0x08 and the candidate mark 0x40 do not make a new step.
  for (int n = 0; n < NCAND; n++)
    if ((a[n] ^ b[n]) & 0xb3) return false;
  return true;
}

}  // namespace

// Needs a non-empty ring, as _ud_push ensures. Of the logic part only the set record is compared,
// so a change to the path's flag word or list alone still counts as the same step.
bool _ud_cmp(Engine& e) {
  const UndoState& u = e.undo;
  const int newest = wrap(u.ud_head - 1);
  if (!same_cube(e.cube.G99, u.UDB[newest])) return false;
  UdLogic now{};
  hook_ud_save_logic(e, now);
  return std::memcmp(now.UDL, u.UDLG[newest].UDL, UD_SETREC) == 0;
}

void ud_mark_saved(Engine& e) {
  UndoState& u = e.undo;
  u.ud_save_size = u.ud_size;
  std::memcpy(u.saved_cube, e.cube.G99, sizeof u.saved_cube);
  std::memcpy(u.saved_cmark, e.cube.cmark, sizeof u.saved_cmark);
  u.saved_logic = UdLogic{};
  hook_ud_save_logic(e, u.saved_logic);
  u.saved_pathcount = e.loop.g_pathcount;
  u.saved_pathno = e.cs.g_pathno;
}

namespace {

// Bits 0xb3 of every cube byte, with the live candidates that a placed digit
// of the same house removes taken as removed: the singles sweep does that on
// every pass, and a grid restored from before a sweep is no change.
void settled_cube(const uint8_t* g, uint8_t* out) {
  // Candidate n is row n / 81, column n / 9 % 9, digit index n % 9: n = 100 is row 1, column 2,
  // digit index 1.
  uint16_t row[9] = {}, col[9] = {}, box[9] = {};  // placed digits, bit d
  bool placed[81] = {};
  for (int n = 0; n < NCAND; n++) {
    if ((g[n] & CUBE_STATE) != CUBE_TRUE) continue;
    const int r = n / 81, c = n / 9 % 9, d = n % 9;
    row[r] |= 1 << d;
    col[c] |= 1 << d;
    box[r / 3 * 3 + c / 3] |= 1 << d;
    placed[n / 9] = true;
  }
  for (int n = 0; n < NCAND; n++) {
    const int r = n / 81, c = n / 9 % 9, d = n % 9;
    uint8_t b = g[n] & 0xb3;
    // A live candidate counts as removed when its own cell is placed or the same digit index is
    // placed in its row, column or box.
    const bool seen = placed[n / 9] || ((row[r] | col[c] | box[r / 3 * 3 + c / 3]) >> d & 1);
    if ((b & CUBE_STATE) == CUBE_LIVE && seen) b &= static_cast<uint8_t>(~CUBE_STATE);
    out[n] = b;
  }
}

}  // namespace

// Cheapest comparisons first; once the counts agree, the list is compared over min(udnt, 80)
// entries, the size of UDT.
bool ud_unsaved(Engine& e) {
  const UndoState& u = e.undo;
  uint8_t now_cube[NCAND], saved[NCAND];
  settled_cube(e.cube.G99, now_cube);
  settled_cube(u.saved_cube, saved);
  if (std::memcmp(now_cube, saved, NCAND) != 0) return true;
  if (std::memcmp(e.cube.cmark, u.saved_cmark, sizeof u.saved_cmark) != 0) return true;
  if (e.loop.g_pathcount != u.saved_pathcount || e.cs.g_pathno != u.saved_pathno) return true;
  UdLogic now{};
  hook_ud_save_logic(e, now);
  const UdLogic& was = u.saved_logic;
  return std::memcmp(now.UDL, was.UDL, UD_SETREC) != 0 || now.udnt != was.udnt ||
         std::memcmp(now.UDT, was.UDT, sizeof now.UDT[0] * std::min<int>(now.udnt, 80)) != 0;
}

// Advance 0 overwrites the head slot in place, which ud_undo uses to keep the present state; the
// old indices are saved so ud_unwind can cancel this push.
void _ud_push(Engine& e, int arrows, int advance) {
  UndoState& u = e.undo;
  if (advance && u.ud_head != u.ud_tail && _ud_cmp(e)) return;
  u._lasthead = u.ud_head;
  u._lasttail = u.ud_tail;
  u._lasttops = u.ud_tops;
  write_slot(e, u.ud_head);
  if (advance) {
    u.ud_head = wrap(u.ud_head + 1);
    // Head equal to tail means empty, so the ring holds at most 255 steps; a new step also drops
    // all redo steps.
    if (u.ud_head == u.ud_tail) u.ud_tail = wrap(u.ud_tail + 1);  // full: the oldest step goes
    u.ud_tops = u.ud_head;
  }
  if (arrows) set_arrows(u, 1, 0);
  update_sizes(u);
}

void ud_push(Engine& e) { _ud_push(e, 1, 1); }

// Back 0 rereads the head slot, as ud_redo needs after moving the head itself; redo is shown
// enabled after any pop with arrows.
void _ud_pop(Engine& e, int arrows, int back) {
  UndoState& u = e.undo;
  if (u.ud_head == u.ud_tail && back) return;
  if (back) u.ud_head = wrap(u.ud_head - 1);
  read_slot(e, u.ud_head);
  update_sizes(u);
  if (arrows) set_arrows(u, u.ud_size != 0, 1);
}

void ud_undo(Engine& e) {
  UndoState& u = e.undo;
  if (u.ud_head == u.ud_tail) return;
  // Example: head 5 at top 5: slot 5 takes the present state, then the head becomes 4 and slot 4
  // is restored, so redo can return to slot 5.
  if (u.ud_head == u.ud_tops) _ud_push(e, 0, 0);  // keep the present state for redo
  _ud_pop(e, 1, 1);
}

void ud_redo(Engine& e) {
  UndoState& u = e.undo;
  if (u.ud_head == u.ud_tops) return;
  u.ud_head = wrap(u.ud_head + 1);
  _ud_pop(e, 0, 0);
  set_arrows(u, 1, u.ud_head != u.ud_tops);
}

void _ud_clear(Engine& e, int arrows) {
  UndoState& u = e.undo;
  u.ud_head = u.ud_tail = u.ud_tops = 0;
  u._lasthead = u._lasttail = u._lasttops = 0;
  u.ud_size = u.ud_tsize = u.ud_save_size = 0;
  if (arrows) set_arrows(u, 0, 0);
}

void ud_unwind(Engine& e) {
  UndoState& u = e.undo;
  u.ud_head = u._lasthead;
  u.ud_tail = u._lasttail;
  u.ud_tops = u._lasttops;
  update_sizes(u);
  set_arrows(u, u.ud_size != 0, u.ud_head != u.ud_tops);
}

void ud_drop_last(Engine& e) {
  UndoState& u = e.undo;
  if (u.ud_head == u.ud_tail) return;
  _ud_pop(e, 0, 1);
  u.ud_tops = u.ud_head;
  update_sizes(u);
  set_arrows(u, u.ud_size != 0, 0);
}

// Only cube and SOL are written; the slot's other fields keep their earlier contents. There is no
// duplicate test and no arrow update.
void udo_push(Engine& e) {
  UndoState& u = e.undo;
  std::memcpy(u.UDB[u.ud_head], e.cube.G99, 729);
  std::memcpy(u.UDS[u.ud_head], e.cube.SOL, 81);
  u.ud_head = wrap(u.ud_head + 1);
  if (u.ud_head == u.ud_tail) u.ud_tail = wrap(u.ud_tail + 1);
  u.ud_tops = u.ud_head;
  update_sizes(u);
}

void udo_get(Engine& e) {
  UndoState& u = e.undo;
  if (u.ud_head == u.ud_tail) return;
  const int s = wrap(u.ud_head - 1);
  std::memcpy(e.cube.G99, u.UDB[s], 729);
  std::memcpy(e.cube.SOL, u.UDS[s], 81);
}

// ---- solver step stack ----

namespace {

void mud_sizes(UndoState& u) {
  u.mud_size = u.mud_head;
  u.mud_tsize = u.mud_tops;
}

void mud_read(Engine& e, int s) {
  UndoState& u = e.undo;
  sstep_restore(e, u.SSTEP[s]);
  std::memcpy(e.cube.G99, u.MUDB[s], 729);
  hook_mud_restore_logic(e, u.MUDL[s]);
}

}  // namespace

// With advance 0 the head slot is overwritten and neither index moves.
int mud_push(Engine& e, int advance) {
  UndoState& u = e.undo;
  if (!u.mud_enabled) return 0;
  // The stack is linear: a step past its last slot is refused rather than written.
  if (u.mud_head >= MUD_SLOTS) return 0;
  const int s = u.mud_head;
  std::memcpy(u.MUDB[s], e.cube.G99, 729);
  sstep_save(e, u.SSTEP[s]);
  hook_mud_save_logic(e, u.MUDL[s]);
  if (advance) {
    u.mud_head++;
    u.mud_tops = u.mud_head;
  }
  mud_sizes(u);
  return 1;
}

void mud_pop(Engine& e, int back) {
  UndoState& u = e.undo;
  if (back && u.mud_head == 0) return;
  if (back) u.mud_head--;
  // After a full stack the head can equal MUD_SLOTS, which has no slot to read.
  if (u.mud_head >= MUD_SLOTS) return;
  mud_read(e, u.mud_head);
  mud_sizes(u);
}

// A step at or past the top shows the last written slot's cube and logic with its set record
// zeroed and an empty step record, then reports the clamped step through CB_SOLVER_STEP.
void mud_goto(Engine& e, int step) {
  UndoState& u = e.undo;
  if (step < 0) step = 0;
  if (step < u.mud_tops) {
    u.mud_head = step;
    mud_read(e, step);
    mud_sizes(u);
    return;
  }
  if (u.mud_tops == 0) return;
  const int s = u.mud_tops - 1;
  std::memcpy(e.cube.G99, u.MUDB[s], 729);
  UdLogic l = u.MUDL[s];
  std::memset(l.UDL, 0, sizeof l.UDL);
  hook_mud_restore_logic(e, l);
  uint8_t empty[SSTEP_BYTES] = {};
  sstep_restore(e, empty);
  u.mud_head = u.mud_tops;
  mud_sizes(u);
  callbackn(e, CB_SOLVER_STEP, step);
}

void mud_undo(Engine& e) {
  UndoState& u = e.undo;
  if (u.mud_head == 0) return;
  // Keeps the present state for redo as ud_undo does, unless the head equals MUD_SLOTS.
  if (u.mud_head == u.mud_tops && u.mud_head < MUD_SLOTS) mud_push(e, 0);
  mud_pop(e, 1);
}

void mud_redo(Engine& e) {
  UndoState& u = e.undo;
  if (u.mud_head + 1 > u.mud_tops || u.mud_head + 1 >= MUD_SLOTS) return;
  u.mud_head++;
  mud_pop(e, 0);
}

// The head and top only move down, so n at or above them changes nothing.
void mud_clear(Engine& e, int n) {
  UndoState& u = e.undo;
  if (n < 0) n = 0;
  if (n < u.mud_head) u.mud_head = n;
  if (n < u.mud_tops) u.mud_tops = n;
  mud_sizes(u);
}

// The solver step's own part of a slot: the record the solver left in sstep_cur.
void sstep_save(Engine& e, uint8_t* out) { std::memcpy(out, e.undo.sstep_cur, SSTEP_BYTES); }
void sstep_restore(Engine& e, const uint8_t* in) { std::memcpy(e.undo.sstep_cur, in, SSTEP_BYTES); }

}  // namespace kelvo
